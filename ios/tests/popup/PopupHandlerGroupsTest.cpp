// The book selector's group questions, the result object and the small text helpers.

#include "ios/tests/popup/PopupFixture.h"

#include "common/text/PercentEncoding.h"
#include "rizezivor/library/Book.h"

#include <gtest/gtest.h>

namespace {

using common::String;
using popuptest::PopupFixture;

// A null group leaves the field unset, which stands for a book outside any group.
std::shared_ptr<rizezivor::Book> bookInGroup(const char16_t* group) {
    auto book = std::make_shared<rizezivor::Book>();
    if (group) book->setGroup(group);
    return book;
}

// The handler remembers the current group between calls, so the answer for a book depends on the
// one asked about before it. With "" as the start, the book without a group is not new, the first
// "Law" is, the second is not, and "History" is again.
TEST(PopupHandlerGroups, NewGroupsAreSeenOnceInListOrder) {
    PopupFixture fixture;
    auto& handler = *fixture.handler;
    std::vector<std::shared_ptr<rizezivor::Book>> books{bookInGroup(nullptr), bookInGroup(u"Law"),
                                                        bookInGroup(u"Law"), bookInGroup(u"History")};
    // The empty start value makes the first real group count as new. Without this reset the result
    // would depend on earlier use of the handler.
    handler.setCurrentBookGroup(u"");
    std::vector<bool> answers;
    std::vector<std::string> headings;
    for (const auto& book : books) {
        // Both questions are asked for one book before moving to the next, and after them its
        // group must be the current one.
        answers.push_back(handler.isNewGroup(*book, true));
        headings.push_back(handler.getBookGroupString(*book, true).toUtf8());
    }
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    EXPECT_EQ(answers, (std::vector<bool>{false, true, false, true}));
    // Without a translation the heading is the group text itself.
    EXPECT_EQ(headings, (std::vector<std::string>{"", "Law", "Law", "History"}));

    // With the flag off, groups are not looked at: no heading is given, and the remembered group
    // is still "" after the whole list.
    handler.setCurrentBookGroup(u"");
    for (const auto& book : books) {
        EXPECT_FALSE(handler.isNewGroup(*book, false));
        EXPECT_EQ(handler.getBookGroupString(*book, false).toUtf8(), "");
    }
    EXPECT_EQ(handler.getCurrentBookGroup().toUtf8(), "");
}

// The id is a fixed prefix plus the group text with spaces turned into underscores. Blank or null
// text gives an empty id and not the bare prefix.
TEST(PopupHandlerGroups, GroupStringIds) {
    EXPECT_EQ(ios::PopupHandler::getBookGroupStringId(u"Old Testament").toUtf8(), "Book_Group_Old_Testament");
    EXPECT_EQ(ios::PopupHandler::getBookGroupStringId(u"  ").toUtf8(), "");
    EXPECT_EQ(ios::PopupHandler::getBookGroupStringId(String()).toUtf8(), "");
}

// Goes through the constructors one by one and checks that fields without an argument stay empty,
// so a caller can test a field without knowing how the result was made.
TEST(PopupHandlerResult, ConstructorsSetOnlyTheirFields) {
    auto reference = std::make_shared<rizezivor::Reference>(u"GEN", 1, u"1");
    auto annotation = std::make_shared<rizezivor::Annotation>();
    auto video = std::make_shared<common::Video>();

    ios::PopupHandlerResult text(u"12", u"quizAnswer");
    // The one text is read by several getters whatever the type says: the answer number, the file
    // name and the screen id all come from "12". The caller has to choose the getter by type.
    EXPECT_EQ(text.getQuizAnswer(), 12);
    EXPECT_EQ(text.getAudioFileName().toUtf8(), "12");
    EXPECT_EQ(text.getContentScreenID().toUtf8(), "12");
    EXPECT_EQ(text.getReference(), nullptr);
    EXPECT_FALSE(text.hasLayoutMode());

    ios::PopupHandlerResult onlyReference(reference, u"reference");
    EXPECT_EQ(onlyReference.getHtml().toUtf8(), "");
    EXPECT_EQ(onlyReference.getReference(), reference);

    ios::PopupHandlerResult subType(u"x", u"other", u"website");
    EXPECT_EQ(subType.getAnnotationSubType().toUtf8(), "website");

    ios::PopupHandlerResult withNote(u"<p>", u"noteAnnotation", annotation);
    EXPECT_EQ(withNote.getAnnotation(), annotation);
    EXPECT_EQ(withNote.getAnnotationSubType().toUtf8(), "");

    ios::PopupHandlerResult layout(rizezivor::LayoutMode::VERSE_BY_VERSE, reference, u"reference");
    EXPECT_EQ(layout.getLayoutMode(), rizezivor::LayoutMode::VERSE_BY_VERSE);
    // An absent layout is passed as an empty optional, so one constructor serves references with
    // and without a layout.
    ios::PopupHandlerResult noLayout(std::nullopt, reference, u"reference");
    EXPECT_FALSE(noLayout.hasLayoutMode());

    ios::PopupHandlerResult withVideo(video, u"mp4Video");
    // A video result gets the fixed text "Video" as html; the video object carries the data.
    EXPECT_EQ(withVideo.getHtml().toUtf8(), "Video");
    EXPECT_EQ(withVideo.getVideo(), video);

    // Null texts read as "", and an answer too large for 32 bits as 0.
    ios::PopupHandlerResult nulls{String(), String()};
    EXPECT_FALSE(nulls.getHtml().isNull());
    EXPECT_FALSE(nulls.getAnnotationType().isNull());
    // 99999999999 exceeds 2147483647, so it is read as 0 and cannot be told from a real answer 0.
    EXPECT_EQ(ios::PopupHandlerResult(u"99999999999", u"quizAnswer").getQuizAnswer(), 0);
}

// In "%2541" the escape %25 becomes a percent sign and the "41" after it is not read again, giving
// "%41". Short or non-hex escapes stay as they are. %FF is a proper escape, but its byte is not
// valid UTF-8, so it becomes the replacement character. The three bytes E5 88 9B join into one
// character, in either letter case.
TEST(PercentDecoding, DecodesOnceAndKeepsWhatIsNoEscape) {
    struct Case {
        const char16_t* in;
        const char16_t* out;
    };
    for (const Case& c : {Case{u"plain", u"plain"}, Case{u"a%20b", u"a b"}, Case{u"%2541", u"%41"},
                          Case{u"%E5%88%9B%e5%88%9b", u"\u521b\u521b"}, Case{u"100%", u"100%"},
                          Case{u"%4", u"%4"}, Case{u"%zz", u"%zz"}, Case{u"%FF", u"\uFFFD"},
                          Case{u"\u00e9%20\u00e9", u"\u00e9 \u00e9"}, Case{u"", u""}}) {
        EXPECT_EQ(common::PercentEncoding::decode(c.in).toUtf8(), String(c.out).toUtf8()) << String(c.in).toUtf8();
    }
    // Null stays null and does not become an empty text, so callers can still tell the two apart.
    EXPECT_TRUE(common::PercentEncoding::decode(String()).isNull());
}

TEST(PopupHandlerNames, PlainFileNamesAndMediaAddresses) {
    // "..mp3" is accepted because two dots are refused only as the whole name, not as its
    // beginning.
    for (const char16_t* name : {u"intro.mp3", u"a b.mp3", u"..mp3", u"\u521b.mp3"}) {
        EXPECT_TRUE(ios::PopupHandler::isPlainFileName(name)) << String(name).toUtf8();
    }
    // Both kinds of slash, the colon and control characters are refused, so a name cannot lead to
    // another folder or drive.
    for (const char16_t* name : {u"", u".", u"..", u"a/b.mp3", u"a\\b.mp3", u"/etc/passwd", u"c:x", u"a\tb"}) {
        EXPECT_FALSE(ios::PopupHandler::isPlainFileName(name)) << String(name).toUtf8();
    }
    // The length is given explicitly, because a plain literal would end at the zero character and
    // the test would see just "a".
    EXPECT_FALSE(ios::PopupHandler::isPlainFileName(String(std::u16string(u"a\0b", 3))));
    // The scheme is compared without regard to case, and a name without a scheme counts as a
    // relative asset.
    for (const char16_t* address : {u"pic.jpg", u"maps/pic.jpg", u"https://example.org/a.png", u"HTTPS://example.org/a"}) {
        EXPECT_TRUE(ios::PopupHandler::isAllowedMediaAddress(address)) << String(address).toUtf8();
    }
    // Plain http is refused along with absolute paths and steps to a parent folder. The tab inside
    // "java script" matters because browsers drop tabs from an address before they read its
    // scheme.
    for (const char16_t* address : {u"", u"http://example.org/a.png", u"javascript:alert(1)", u"data:image/png,x",
                                    u"/etc/passwd", u"../x.png", u"file:///x.png", u"https://a b/", u"java\tscript:x"}) {
        EXPECT_FALSE(ios::PopupHandler::isAllowedMediaAddress(address)) << String(address).toUtf8();
    }
}

TEST(PopupHandlerSmallOperations, AnnotationsFormattedReferenceAndColours) {
    PopupFixture fixture;
    // There are no annotations until the library has a current chapter, so this check must come
    // before one is set.
    EXPECT_EQ(fixture.handler->getAnnotations(), nullptr);
    auto chapter = fixture.genesis->getChapter(1);
    ASSERT_NE(chapter, nullptr);
    fixture.page.library->setCurrentChapter(chapter);
    // The pointers are compared, so the handler must hand out the chapter's own annotations, in
    // which changes are shared.
    EXPECT_EQ(fixture.handler->getAnnotations().get(), chapter->getAnnotations().get());
    EXPECT_NE(fixture.handler->getFormattedReference(rizezivor::Reference(u"GEN", 1, u"1")).toUtf8(), "");
    // Nothing is asserted about this call; it passes if it returns without throwing.
    fixture.handler->initBookPopup();
}

}  // namespace
