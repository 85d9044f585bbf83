// Deciding the link codes of chapter pages, popups and quiz pages: one table of codes and
// what they mean, then the steps that load, write or check something.

#include "ios/tests/popup/PopupFixture.h"

#include "common/json/JsonParser.h"
#include "ios/PopupLinkType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using common::String;
using popuptest::PopupFixture;

// Contains is for whole pages from the writer, where one telling fragment is checked and the rest
// of the markup may change. Exactly is for short values that the caller uses as they are.
enum class Html { Empty, Exactly, Contains };

// The text is not looked at for Html::Empty, so those cases leave it out. The pointers refer to
// string literals, which live as long as the program and so outlast the stored test parameters.
struct CodeCase {
    const char16_t* address;
    const char16_t* type;
    Html html;
    const char16_t* text = u"";
};

// GoogleTest finds this operator through the namespace of CodeCase and uses it to name the failing
// case. Without it the parameter would be printed as raw bytes.
std::ostream& operator<<(std::ostream& out, const CodeCase& c) {
    return out << String(c.address).toUtf8() << " -> " << String(c.type).toUtf8();
}

class ChapterCodes : public ::testing::TestWithParam<CodeCase> {};

// A new fixture is built for each case, so links or writer state left by one code cannot influence
// the next. The sub-type must stay empty throughout this table; contents items are what fill it.
TEST_P(ChapterCodes, DecideTheCodeLikeThePageMeantIt) {
    PopupFixture fixture;
    const CodeCase& c = GetParam();
    ios::PopupHandlerResult result = fixture.decide(c.address);
    EXPECT_EQ(result.getAnnotationType().toUtf8(), String(c.type).toUtf8());
    EXPECT_EQ(result.getAnnotationSubType().toUtf8(), "");
    switch (c.html) {
    case Html::Empty:
        EXPECT_EQ(result.getHtml().toUtf8(), "");
        break;
    case Html::Exactly:
        EXPECT_EQ(result.getHtml().toUtf8(), String(c.text).toUtf8());
        break;
    case Html::Contains:
        // The whole page is printed on failure, because a failed search alone would not show what
        // was written instead.
        EXPECT_NE(result.getHtml().toUtf8().find(String(c.text).toUtf8()), std::string::npos)
            << result.getHtml().toUtf8();
        break;
    }
}

// An empty type means the code was not understood; a type with empty html means it was, but there
// is nothing to show. F-7 is past the three footnotes and stays "footnote", while F-2147483648 is
// one above the 32-bit limit and loses its type. Positions past the end differ by kind: R-3, N-1
// and L-9 lose the type, I-9 gives a page with an empty src, and VIDEO-5 gives "ignore". Escapes
// are decoded after the last segment is cut out, so a%2Fb%20c survives as "a/b c", and before
// digits are tested, so A-%31%32 edits note 12.
INSTANTIATE_TEST_SUITE_P(
    Table, ChapterCodes,
    ::testing::Values(
        // Audio: digits mean "edit the note"; a plain name goes to the player.
        CodeCase{u"A-12", u"edit", Html::Exactly, u"12"},
        CodeCase{u"A-intro.mp3", u"audioclip", Html::Exactly, u"intro.mp3"},
        CodeCase{u"A-", u"audioclip", Html::Empty},
        CodeCase{u"A-%31%32", u"edit", Html::Exactly, u"12"},
        CodeCase{u"A-12a", u"audioclip", Html::Exactly, u"12a"},
        CodeCase{u"A-..", u"audioclip", Html::Empty},
        CodeCase{u"A-%2E%2E", u"audioclip", Html::Empty},
        CodeCase{u"A-..%2Fsecret.mp3", u"audioclip", Html::Empty},
        CodeCase{u"A-sub%2Fx.mp3", u"audioclip", Html::Empty},
        CodeCase{u"A-x%00.mp3", u"audioclip", Html::Empty},
        CodeCase{u"A-my%20song.mp3", u"audioclip", Html::Exactly, u"my song.mp3"},
        // Notes by position in the page links; folders in front of the code do not count.
        CodeCase{u"F-0", u"footnote", Html::Contains, u"First footnote text"},
        CodeCase{u"file:///data/pages/a/b/F-2", u"footnote", Html::Contains, u"Third footnote text"},
        CodeCase{u"F-7", u"footnote", Html::Empty},
        CodeCase{u"F-2147483647", u"footnote", Html::Empty},
        CodeCase{u"E-0", u"extended", Html::Contains, u"Extended footnote text"},
        CodeCase{u"E-1", u"extended", Html::Empty},
        CodeCase{u"X-0", u"crossRef", Html::Contains, u"Cross reference text"},
        CodeCase{u"X-1", u"crossRef", Html::Empty},
        // Numbers that are not a non-negative 32-bit decimal: not understood, never a crash.
        CodeCase{u"F--1", u"", Html::Empty},
        CodeCase{u"F-2147483648", u"", Html::Empty},
        CodeCase{u"F-99999999999999999999", u"", Html::Empty},
        CodeCase{u"F-", u"", Html::Empty},
        CodeCase{u"F-x", u"", Html::Empty},
        CodeCase{u"F-1x", u"", Html::Empty},
        CodeCase{u"F- 1", u"", Html::Empty},
        CodeCase{u"F-+1", u"", Html::Empty},
        CodeCase{u"F-\u0661", u"", Html::Empty},
        CodeCase{u"E--5", u"", Html::Empty},
        CodeCase{u"X-", u"", Html::Empty},
        CodeCase{u"I--1", u"", Html::Empty},
        CodeCase{u"I-4294967296", u"", Html::Empty},
        CodeCase{u"N--1", u"", Html::Empty},
        CodeCase{u"N-1", u"", Html::Empty},
        CodeCase{u"R-3", u"", Html::Empty},
        CodeCase{u"R--1", u"", Html::Empty},
        CodeCase{u"L-9", u"", Html::Empty},
        CodeCase{u"VIDEO-", u"", Html::Empty},
        CodeCase{u"VIDEO--1", u"", Html::Empty},
        CodeCase{u"VIDEO-abc", u"", Html::Empty},
        // Texts carried by the code, percent-decoded once.
        CodeCase{u"r-0", u"resourceLink", Html::Exactly, u"0"},
        CodeCase{u"r-study%20notes", u"resourceLink", Html::Exactly, u"study notes"},
        CodeCase{u"r-100%25", u"resourceLink", Html::Exactly, u"100%"},
        CodeCase{u"R-0", u"reference", Html::Exactly, u"reference"},
        CodeCase{u"V-3", u"verseLink", Html::Exactly, u"3"},
        CodeCase{u"V-%E5%88%9B", u"verseLink", Html::Exactly, u"\u521b"},
        // Glossary: collection position, then entry index, in the library's list.
        CodeCase{u"G-1-0", u"glossary", Html::Contains, u"<html"},
        CodeCase{u"G-1-1", u"glossary", Html::Contains, u"<html"},
        CodeCase{u"G-1", u"glossary", Html::Contains, u"<html"},
        CodeCase{u"G-0-0", u"glossary", Html::Empty},
        CodeCase{u"G-1-2", u"glossary", Html::Empty},
        CodeCase{u"G-7-0", u"glossary", Html::Empty},
        CodeCase{u"G-99999999999-1", u"glossary", Html::Empty},
        CodeCase{u"G-", u"glossary", Html::Empty},
        // Pictures: relative asset names and https only.
        CodeCase{u"I-0", u"illustration", Html::Contains, u"src=\"maps/canaan.jpg\""},
        CodeCase{u"I-1", u"illustration", Html::Contains, u"src=\"https://cdn.example.org/ark.png\""},
        CodeCase{u"I-2", u"illustration", Html::Empty},
        CodeCase{u"I-3", u"illustration", Html::Empty},
        CodeCase{u"I-4", u"illustration", Html::Empty},
        CodeCase{u"I-5", u"illustration", Html::Contains, u"src=\"a&quot; onerror=&quot;alert(1).png\""},
        CodeCase{u"I-9", u"illustration", Html::Contains, u"src=\"\""},
        CodeCase{u"N-0", u"noteAnnotation", Html::Contains, u"Remember &lt;this&gt; verse"},
        CodeCase{u"VIDEO-5", u"ignore", Html::Empty},
        // Quiz pages.
        CodeCase{u"Q-ANSWER-2", u"quizAnswer", Html::Exactly, u"2"},
        CodeCase{u"Q-ANSWER-", u"quizAnswer", Html::Empty},
        CodeCase{u"Q-TRY-AGAIN", u"quizTryAgain", Html::Exactly, u"quizTryAgain"},
        CodeCase{u"Q-CONTENTS", u"quizContents", Html::Exactly, u"quizContents"},
        CodeCase{u"Q-NEXT-QUIZ", u"quizNextQuiz", Html::Exactly, u"quizNextQuiz"},
        CodeCase{u"Q-NEXT", u"quizNextQuestion", Html::Exactly, u"quizNextQuestion"},
        CodeCase{u"Q-NEXT-QUESTION", u"quizNextQuestion", Html::Exactly, u"quizNextQuestion"},
        CodeCase{u"Q-UNLOCK-", u"quizUnlock", Html::Empty},
        CodeCase{u"Q-UNLOCK-AB12", u"quizUnlock", Html::Exactly, u"AB12"},
        CodeCase{u"Q-UNLOCK-%D8%B3%D9%84%D8%A7%D9%85", u"quizUnlock", Html::Exactly, u"\u0633\u0644\u0627\u0645"},
        CodeCase{u"Q-UNLOCK-a%2Fb%20c", u"quizUnlock", Html::Exactly, u"a/b c"},
        CodeCase{u"Q-UNLOCK-50%", u"quizUnlock", Html::Exactly, u"50%"},
        CodeCase{u"Q-UNLOCK-%E2%28", u"quizUnlock", Html::Exactly, u"\uFFFD("},
        CodeCase{u"Q-SOMETHING", u"", Html::Empty},
        // Not a code of this app; letters are compared case-sensitively.
        CodeCase{u"f-1", u"", Html::Empty},
        CodeCase{u"Z-1", u"", Html::Empty},
        CodeCase{u"", u"", Html::Empty},
        CodeCase{u"https://example.org/", u"", Html::Empty}));

// The html of this code is just the word "reference", so the place to go to has to travel as an
// object in the result.
TEST(PopupHandlerCodes, ReferenceCodeCarriesThePagesReference) {
    PopupFixture fixture;
    auto result = fixture.decide(u"R-0");
    ASSERT_NE(result.getReference(), nullptr);
    // Comparing pointers shows that the result shares the reference held by the page links; an
    // equal copy would fail here.
    EXPECT_EQ(result.getReference().get(), fixture.pageLinks.getRizezivorReference(0).get());
    EXPECT_FALSE(result.hasLayoutMode());
}

// Follows a note through two codes: the note code writes a page whose edit link is then fed back
// to the handler.
TEST(PopupHandlerCodes, NoteCodeCarriesTheAnnotation) {
    PopupFixture fixture;
    auto result = fixture.decide(u"N-0");
    EXPECT_EQ(result.getAnnotation().get(), fixture.note.get());
    // The edit link repeats the position of the note, so N-0 must lead to A-0. A different number
    // would open another note for editing.
    EXPECT_NE(result.getHtml().toUtf8().find("href=\"A-0\""), std::string::npos);
    // The edit button of the note page decides as "edit".
    EXPECT_EQ(fixture.decide(u"A-0").getAnnotationType().toUtf8(), "edit");
}

// The launch icon setting lives in the writer, not in the result, so it is read from the writer
// after each popup.
TEST(PopupHandlerCodes, VerseRangePopupLoadsFromTheHandlersCollectionAndSetsTheLaunchIcon) {
    PopupFixture fixture;
    // Position 0 is Genesis 1:1-2, so the text of verse 1 must appear in the popup.
    auto result = fixture.decide(u"L-0", false);
    EXPECT_EQ(result.getAnnotationType().toUtf8(), "linkRef");
    ASSERT_NE(result.getReference(), nullptr);
    EXPECT_EQ(result.getReference()->getBookId().toUtf8(), "GEN");
    EXPECT_NE(result.getHtml().toUtf8().find("In the beginning"), std::string::npos) << result.getHtml().toUtf8();
    EXPECT_FALSE(fixture.writer->isLaunchIconDisplayed());
    // Deciding the same code again with the opposite flag shows that each call overwrites the
    // setting, so an earlier popup does not fix it for later ones.
    fixture.decide(u"L-0", true);
    EXPECT_TRUE(fixture.writer->isLaunchIconDisplayed());

    // A book or chapter the collection does not hold: no popup, still the reference.
    for (const char16_t* code : {u"L-1", u"L-2"}) {
        // L-1 is Exodus 1:1 and L-2 is Genesis 9:1, neither of which is in the library. They keep
        // the "linkRef" type because the page links do hold a reference at that position; L-9 has
        // none and gives an empty type.
        auto missing = fixture.decide(code);
        EXPECT_EQ(missing.getAnnotationType().toUtf8(), "linkRef");
        EXPECT_EQ(missing.getHtml().toUtf8(), "");
        EXPECT_NE(missing.getReference(), nullptr);
    }
}

// Links met while a popup is written belong in the separate popup links. If they were added to the
// page links, the lists would grow and the codes already written into the page could point at
// other notes.
TEST(PopupHandlerCodes, PopupsLeaveThePageLinksAlone) {
    PopupFixture fixture;
    for (const char16_t* code : {u"F-0", u"E-0", u"X-0", u"L-0", u"G-1-0"}) fixture.decide(code);
    // The count is 3 and not 4, because the extended footnote "d" is kept in a list of its own.
    EXPECT_EQ(fixture.pageLinks.getFootnotes().size(), 3);
    EXPECT_EQ(fixture.pageLinks.getFootnoteText(0).toUtf8(), "First footnote text");
    EXPECT_EQ(fixture.pageLinks.getRizezivorRefs().size(), 3);
}

// The handler must use the new writer from the next popup on. The old writer is not asked to write
// anything in this test, so its icon flag still has its initial value, false.
TEST(PopupHandlerCodes, ReplacedWriterWritesLaterPopups) {
    PopupFixture fixture;
    auto other = std::make_shared<ios::DisplayWriterIOS>(fixture.page.library, common::ExportType::APP);
    fixture.handler->replaceDisplayWriter(other);
    fixture.decide(u"L-0", true);
    EXPECT_TRUE(other->isLaunchIconDisplayed());
    EXPECT_FALSE(fixture.writer->isLaunchIconDisplayed());
    // Null is refused here just as in the constructor, so the handler keeps a writer for its whole
    // life.
    EXPECT_THROW(fixture.handler->replaceDisplayWriter(nullptr), std::invalid_argument);
}

// The first hyphen ends the letter and a second one is a sign, so F--4 gives -4. The lowest 32-bit
// value, -2147483648, counts as unreadable and gives 0. A result of 0 can therefore mean position
// 0 or no number at all, unlike the chapter page decision, which rejects F- and F--1 outright.
TEST(PopupHandlerCodes, GetIndexReadsSigned32BitNumbersAndGivesZeroForAnythingElse) {
    struct Case {
        const char16_t* code;
        std::int32_t index;
    };
    for (const Case& c : {Case{u"F-3", 3}, Case{u"R-12", 12}, Case{u"F--4", -4}, Case{u"F-2147483647", 2147483647},
                          Case{u"F--2147483648", 0}, Case{u"F-2147483648", 0}, Case{u"F-", 0}, Case{u"F", 0},
                          Case{u"", 0}, Case{u"F-1.5", 0}, Case{u"F-x", 0}, Case{u"F--", 0}}) {
        EXPECT_EQ(ios::PopupHandler::getIndex(c.code), c.index) << String(c.code).toUtf8();
    }
    // The table holds only literals, so the null string needs a check of its own.
    EXPECT_EQ(ios::PopupHandler::getIndex(String()), 0);
}

TEST(PopupHandlerCodes, TheCodeIsTheLastSegmentOfTheAddress) {
    EXPECT_EQ(ios::PopupHandler::getCode(u"file:///a/b/F-2").toUtf8(), "F-2");
    EXPECT_EQ(ios::PopupHandler::getCode(u"F-2").toUtf8(), "F-2");
    EXPECT_EQ(ios::PopupHandler::getCode(u"a/").toUtf8(), "");
    EXPECT_EQ(ios::PopupHandler::getCode(String()).toUtf8(), "");
}

// The count is fixed on purpose, so adding or removing a type word must be matched here. Lookup is
// case-sensitive: "Footnote" is not the word "footnote".
TEST(PopupHandlerCodes, ResultTypeWordsAreTheSharedVocabulary) {
    EXPECT_EQ(ios::PopupLinkType::count(), 26);
    EXPECT_EQ(ios::PopupLinkType::fromString(u"quizNextQuestion"), ios::PopupLinkType::QUIZ_NEXT_QUESTION);
    EXPECT_EQ(ios::PopupLinkType::STREAMING_VIDEO.getText().toUtf8(), "streamingVideo");
    EXPECT_FALSE(ios::PopupLinkType::fromString(u"Footnote").has_value());
}

// The two calls differ in which argument is null, so each check is exercised alone. The factory is
// passed in both and its absence is not covered.
TEST(PopupHandlerCodes, ConstructionNeedsALibraryAndAWriter) {
    PopupFixture fixture;
    EXPECT_THROW(ios::PopupHandler(nullptr, fixture.writer, fixture.factory, u"C01"), std::invalid_argument);
    EXPECT_THROW(ios::PopupHandler(fixture.page.library, nullptr, fixture.factory, u"C01"), std::invalid_argument);
}

}  // namespace
