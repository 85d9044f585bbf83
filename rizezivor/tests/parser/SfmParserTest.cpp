/*
 * Tests reading a whole book: lines go in through a parser, and titles, headers, introduction,
 * chapters, sidebars, quiz data and damage come out on the Book. Most tests follow one path: the
 * fixture's load() fills the shared mBook, chapter() flattens one chapter into strings, and the
 * whole list is compared, so an extra, missing or misplaced element fails too. Two tests run over
 * real files from a data folder and are skipped when it cannot be found. The others build their
 * lines in place.
 */
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/tests/parser/SfmParserTestSupport.h"

#include "common/features/Features.h"
#include "common/lang/Create.h"
#include "common/media/ImageMotion.h"
#include "common/text/StringUtils.h"
#include "common/text/TextLines.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/parser/aquifer/AquiferHtmlContentConverter.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/quiz/Quiz.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

using testing::linesOf;

/// "marker|index|content" for each element, to compare whole element lists at once.
std::vector<std::string> describe(Elements& elements) {
    // An empty index leaves two bars side by side, as in "p||text". A sidebar appears only as
    // "esb||", so what it holds has to be described by a separate call on its own elements.
    std::vector<std::string> result;
    for (const auto& element : elements) {
        result.push_back(element->getMarker().toUtf8() + "|" + element->getIndex().toUtf8() + "|" +
                         element->getContent().toUtf8());
    }
    return result;
}

// Tries the environment variable first, then a path relative to the source folder, then a fixed
// one, and takes the first that contains web-usfm. An empty path tells the caller to skip its
// test. The usfm-cases folder is not looked for here but is expected beside web-usfm.
std::filesystem::path dataFolder() {
    std::vector<std::filesystem::path> candidates;
    if (const char* data = std::getenv("KAV_DATA_DIR")) candidates.emplace_back(data);
    if (const auto source = testenv::sourceDirIfSet()) {
        candidates.push_back(*source / ".." / ".." / "shared" / "data");
    }
    candidates.emplace_back("/work/shared/data");
    for (const auto& dir : candidates) {
        if (std::filesystem::is_directory(dir / "web-usfm")) return dir;
    }
    return {};
}

/// The file's lines, decoded from UTF-8, without line ends.
StringList readLines(const std::filesystem::path& path) {
    // A file that cannot be opened gives no lines, since the first getline already fails.
    std::ifstream input(path, std::ios::binary);
    StringList lines;
    std::string line;
    while (std::getline(input, line)) {
        // Binary mode leaves the carriage return of a Windows line end in place. Without this cut
        // "\p" would arrive as "\p" plus that character, which would become part of the marker.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(String::fromUtf8(line));
    }
    return lines;
}

// Holds one library and one book for each test. The book outlives a single load(), so tests that
// loop over cases either rely on a new load replacing the old chapters or put a new Book in mBook
// first.
class SfmParserTest : public ::testing::Test {
protected:
    void SetUp() override {
        mLibrary = testing::makeLibraryWithMarkers();
        mBook = std::make_shared<Book>();
    }

    void load(const StringList& lines) {
        // A new parser for every load keeps an unfinished element or sidebar of one text from
        // reaching the next.
        SfmParser parser(*mLibrary);
        parser.loadBookFromStringList(lines, mBook);
    }

    std::vector<std::string> chapter(int number) {
        auto found = mBook->getChapter(number);
        // A missing chapter becomes a readable mismatch in the comparison instead of a null
        // dereference.
        if (!found) return {"(no chapter)"};
        return describe(*found->getElements());
    }

    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<Book> mBook;
};

TEST_F(SfmParserTest, ReadsBookCodeTitleHeadingsAndFoldedContinuations) {
    // The \f line and the plain line after it start no element, so both are joined to verse 1 with
    // one space each. The heading stands before \c 1 and therefore comes ahead of the "c" element
    // inside chapter 1.
    load(linesOf({u"\\id GEN", u"\\mt Genesis", u"\\s Creation", u"\\c 1", u"\\p", u"\\v 1 In the beginning",
                  u"\\f + \\ft note\\f*", u"God created."}));
    EXPECT_EQ(mBook->getBookId(), u"GEN");
    EXPECT_EQ(describe(mBook->getTitles()), (std::vector<std::string>{"mt||Genesis"}));
    EXPECT_EQ(chapter(1), (std::vector<std::string>{"s||Creation", "c|1|", "p||",
                                                    "v|1|In the beginning \\f + \\ft note\\f* God created."}));
}

TEST_F(SfmParserTest, SplitsMarkerIndexAndContent) {
    struct Case {
        const char16_t* line;
        const char* expected;
    };
    // \v takes an index, so the runs of spaces around "3" are skipped, while later double spaces
    // stay in the content. \p takes none: exactly one space is removed and the second is kept. A
    // tab does not end a marker, so "\p", tab, "tab" is read as one long marker name.
    const Case cases[] = {
        {u"\\v 3 text", "v|3|text"},
        {u"\\v   3    text  more", "v|3|text  more"},
        {u"\\v 3", "v|3|"},
        {u"\\v", "v||"},
        {u"\\p  two spaces kept", "p|| two spaces kept"},
        {u"\\nd*", "nd*||"},
        {u"\\zunknown some text", "zunknown||some text"},
        {u"\\p\ttab", "p\ttab||"},
    };
    for (const auto& c : cases) {
        // The \c 1 line comes first so that every case lands in chapter 1; an unknown marker
        // before it would go to the book's headers. The loads share one book, and the exact lists
        // show that nothing is left from the case before.
        load(linesOf({u"\\c 1", c.line}));
        EXPECT_EQ(chapter(1), (std::vector<std::string>{"c|1|", c.expected})) << String(c.line).toUtf8();
    }
}

TEST_F(SfmParserTest, InlineLinesFoldIntoTheCurrentElementAndStrayTextIsDropped) {
    // Only a backslash in the first column starts an element, and \w and \nd* are inline even
    // there. The line with three leading spaces is therefore text: the joining space plus its own
    // three give four before "\v 9". Blank lines add nothing, not even a space.
    load(linesOf({u"stray text before any marker", u"\\w orphan\\w*", u"\\c 1", u"\\p one", u"two",
                  u"\\w word|lemma\\w*", u"\\nd* and more", u"   \\v 9 spaces first", u"", u"   "}));
    EXPECT_EQ(chapter(1), (std::vector<std::string>{
                              "c|1|", "p||one two \\w word|lemma\\w* \\nd* and more    \\v 9 spaces first"}));
}

TEST_F(SfmParserTest, ByteOrderMarkIsRemovedOnlyFromTheFirstLine) {
    // The empty \p takes the next line as its content without a joining space; the mark in front
    // of "text" is ordinary content by then.
    load(linesOf({u"\uFEFF\\id MAT", u"\\c 1", u"\\p", u"\uFEFFtext"}));
    EXPECT_EQ(mBook->getBookId(), u"MAT");
    EXPECT_EQ(chapter(1), (std::vector<std::string>{"c|1|", "p||\uFEFFtext"}));
}

TEST_F(SfmParserTest, IntroductionThenTextWithoutChapterMarkerStartsChapterOne) {
    // \p is the first body text and no \c has been seen, so chapter 1 is opened with a "c" element
    // of its own. \rem is kept here because the introduction is still open; inside a chapter it is
    // dropped.
    load(linesOf({u"\\id JUD", u"\\ip Intro text", u"\\rem kept in the introduction", u"\\p Body"}));
    ASSERT_TRUE(mBook->hasIntroduction());
    EXPECT_EQ(describe(*mBook->getIntroduction()->getElements()),
              (std::vector<std::string>{"ip||Intro text", "rem||kept in the introduction"}));
    EXPECT_EQ(chapter(1), (std::vector<std::string>{"c|1|", "p||Body"}));
}

TEST_F(SfmParserTest, HeadingsWaitForTheNextTextElementOrChapter) {
    // A heading is held back until it is known what it belongs to. "Before two" is followed by \c
    // 2, so it leaves chapter 1 and stands ahead of "c|2|"; "After two" is followed by \p b and
    // stays after it. The closing \mte must still come out although no text follows.
    load(linesOf({u"\\c 1", u"\\p a", u"\\s Before two", u"\\c 2", u"\\s After two", u"\\rem dropped", u"\\p b",
                  u"\\mte The end"}));
    EXPECT_EQ(chapter(1), (std::vector<std::string>{"c|1|", "p||a"}));
    EXPECT_EQ(chapter(2), (std::vector<std::string>{"s||Before two", "c|2|", "s||After two", "p||b", "mte||The end"}));
}

TEST_F(SfmParserTest, ChapterSelectionLabelsAndPublishedCharacters) {
    // \cl before the first \c labels the whole book, while after a \c it is an element of that
    // chapter. \cp gives no element, only the chapter's published character. A \c without a number
    // selects chapter 1 and keeps its empty index, and a second \c 5 goes on filling the existing
    // chapter 5.
    load(linesOf({u"\\cp X", u"\\cl Psalm", u"\\c 5", u"\\cp A", u"\\cl Psalm 5", u"\\p five", u"\\c", u"\\p one",
                  u"\\c 5", u"\\p again"}));
    EXPECT_EQ(mBook->getChapterLabel(), u"Psalm");
    EXPECT_EQ(mBook->getChapter(5)->getPublishedChapterCharacter(), u"A");
    EXPECT_EQ(chapter(5), (std::vector<std::string>{"c|5|", "cl||Psalm 5", "p||five", "c|5|", "p||again"}));
    EXPECT_EQ(chapter(1), (std::vector<std::string>{"c||", "p||one"}));
}

TEST_F(SfmParserTest, BookCodeIsTakenOnlyOnce) {
    // The code ends at the first space, and the second \id does not replace it.
    load(linesOf({u"\\id GEN something", u"\\id EXO", u"\\c 1"}));
    EXPECT_EQ(mBook->getBookId(), u"GEN");
}

// An unknown marker before the first chapter used to open chapter 1 early and hold the
// book's opening lines; it is kept with the book's headers instead.
TEST_F(SfmParserTest, UnknownMarkerBeforeFirstChapterDoesNotOpenAChapter) {
    // The same kind of marker is treated by position: \zhead before \c 1 is a header, \zz after it
    // is an element of the chapter.
    load(linesOf({u"\\id GEN", u"\\toca1 Genesis", u"\\zhead Gen", u"\\mt Genesis", u"\\c 1", u"\\p text", u"\\zz x"}));
    EXPECT_EQ(describe(mBook->getHeaders()), (std::vector<std::string>{"toca1||Genesis", "zhead||Gen"}));
    EXPECT_EQ(describe(mBook->getTitles()), (std::vector<std::string>{"mt||Genesis"}));
    EXPECT_EQ(chapter(1), (std::vector<std::string>{"c|1|", "p||text", "zz||x"}));
}

TEST_F(SfmParserTest, ChapterFileLinesGoIntoTheGivenChapter) {
    auto target = mBook->getOrAddChapter(String(u"3"));
    // The old paragraph is there to be replaced: loading a chapter clears what it held. No "c"
    // element is expected, because the given lines have no \c.
    target->addElement(String(u"p"), String(u""), String(u"old"));
    SfmParser parser(*mLibrary);
    parser.loadChapterFromStringList(linesOf({u"\\p new", u"\\v 1 verse"}), mBook, target);
    EXPECT_EQ(chapter(3), (std::vector<std::string>{"p||new", "v|1|verse"}));
}

// A cached chapter is read from views of one block of lines: it must fill the chapter exactly as
// the same lines as strings do, its first line's byte-order mark dropped, later ones kept.
TEST_F(SfmParserTest, ViewsOfALineBlockFillTheChapterAsTheirStringsDo) {
    // The block mixes three line ends, CR LF, LF and a lone CR, and has blank lines and a second
    // byte-order mark in the middle of a line. It splits into \c, \s, \p, \v 1 with its
    // continuation, \q1 and \v 2, which makes six elements.
    const std::string usfm = "\xEF\xBB\xBF\\c 2\r\n\\s Tsadhe \xD7\xA6\n\\p\n\\v 1 The first\nrunning on\n\n"
                             "\\q1 \xEF\xBB\xBFpoetry \\w word\\w*\r\\v 2 last\n\n";
    const common::TextLines block = common::TextLines::splitUtf8(usfm);
    SfmParser parser(*mLibrary);
    auto fromViews = mBook->getOrAddChapter(String(u"2"));
    fromViews->addElement(String(u"p"), String(u""), String(u"old"));
    parser.loadChapterFromLines(block.views(), mBook, fromViews);
    const std::vector<std::string> viewed = chapter(2);

    // The second reading goes into a separate book, so the two results share no elements.
    auto other = std::make_shared<Book>();
    auto fromStrings = other->getOrAddChapter(String(u"2"));
    SfmParser(*mLibrary).loadChapterFromStringList(block.toStringList(), other, fromStrings);
    EXPECT_EQ(viewed, describe(*fromStrings->getElements()));
    ASSERT_FALSE(viewed.empty());
    EXPECT_EQ(viewed.front(), "c|2|");
    // The comparison above would also pass if both readings lost the same line; the fixed count
    // rules that out. If the lone CR did not end a line, \v 2 would be swallowed by \q1 and only
    // five would remain.
    EXPECT_EQ(viewed.size(), 6u) << ::testing::PrintToString(viewed);
}

TEST_F(SfmParserTest, SidebarCollectsItsElementsUntilItsEnd) {
    // The first \esb comes before any chapter and is not carried into chapter 3, which holds just
    // its "c", the second box and the text after it. \ms gives the box its title and is not listed
    // among its elements, whereas \s is an ordinary element.
    load(linesOf({u"\\esb \\cat Outside\\cat*", u"\\c 3", u"\\esb \\cat Background\\cat*", u"\\ms Box title",
                  u"\\s Title", u"\\q line", u"\\w folded\\w*", u"\\p in the box", u"\\esbe", u"\\q after"}));
    auto elements = mBook->getChapter(3)->getElements();
    ASSERT_EQ(elements->size(), 3);
    // The cast gives null for an element of another kind, so it is asserted before the box is
    // used.
    auto sidebar = std::dynamic_pointer_cast<Sidebar>(elements->get(1));
    ASSERT_TRUE(sidebar);
    EXPECT_EQ(sidebar->getCategory(), u"Background");
    EXPECT_EQ(sidebar->getTitle(), u"Box title");
    EXPECT_EQ(describe(*sidebar->getElements()),
              (std::vector<std::string>{"s||Title", "q||line \\w folded\\w*", "p||in the box"}));
    EXPECT_EQ(describe(*elements)[2], "q||after");
}

// Paragraphs inside a sidebar used to go to the chapter after the box, ahead of the box's
// later lines; every line between the start and the end of the box belongs to it, in order.
TEST_F(SfmParserTest, SidebarKeepsItsParagraphsInOrder) {
    // The box opens after a verse and contains both an empty paragraph and a verse of its own.
    // Verse 2 must stay in the box, which leaves the chapter with four elements: "c", verse 1, the
    // box and the paragraph after it.
    load(linesOf({u"\\c 1", u"\\v 1 One.", u"\\esb \\cat P\\cat*", u"\\ms T", u"\\p Box para.", u"\\q1 Box poetry.",
                  u"\\p", u"\\v 2 Boxed verse.", u"\\esbe", u"\\p After."}));
    auto elements = mBook->getChapter(1)->getElements();
    ASSERT_EQ(elements->size(), 4);
    auto sidebar = std::dynamic_pointer_cast<Sidebar>(elements->get(2));
    ASSERT_TRUE(sidebar);
    EXPECT_EQ(sidebar->getTitle(), u"T");
    EXPECT_EQ(sidebar->getCategory(), u"P");
    EXPECT_EQ(describe(*sidebar->getElements()),
              (std::vector<std::string>{"p||Box para.", "q1||Box poetry.", "p||", "v|2|Boxed verse."}));
    EXPECT_EQ(describe(*elements)[1], "v|1|One.");
    EXPECT_EQ(describe(*elements)[3], "p||After.");
}

// A verse marker inside a table row used to give no verse: its text counted as the verse
// before. It now begins its verse with an empty verse element right before the row, while
// the marker and the text stay in the row's cell.
TEST_F(SfmParserTest, VerseMarkersInsideTableRowsBeginTheirVerses) {
    struct Case {
        const char* name;
        StringList lines;
        std::vector<std::string> expected;
    };
    // Each verse found in a row gives one empty element, in order, so two verses in one row stand
    // as "v|5|" and "v|6-7|" before their "tr". The right-to-left mark in "6-7" is removed from
    // the index but kept in the cell's text. Extra spaces before the "8" are skipped, and \vp and
    // \va do not match because the marker must be exactly "v".
    const Case cases[] = {
        {"a row on one line, a verse after the table",
         linesOf({u"\\c 1", u"\\p", u"\\v 9 Before.", u"\\tr \\tc1 \\v 9a In a cell.", u"\\tr \\tc1",
                  u"\\v 10 Next. \\tcr2"}),
         {"c|1|", "p||", "v|9|Before.", "v|9a|", "tr||\\tc1 \\v 9a In a cell.", "tr||\\tc1", "v|10|Next. \\tcr2"}},
        {"cells on lines of their own, two verses in one row",
         linesOf({u"\\c 1", u"\\s Tribes", u"\\tr", u"\\tc1 Judah", u"\\tc2 \\v 5 Nahshon \\v 6\u200F-7 Elizur",
                  u"\\tr \\tc1  \\v  8 x"}),
         {"c|1|", "s||Tribes", "v|5|", "v|6-7|", "tr||\\tc1 Judah \\tc2 \\v 5 Nahshon \\v 6\u200F-7 Elizur", "v|8|",
          "tr||\\tc1  \\v  8 x"}},
        {"other markers that start with v are no verses",
         linesOf({u"\\c 1", u"\\tr \\tc1 \\vp 1b\\vp* text \\va 2\\va*", u"\\v 3 text"}),
         {"c|1|", "tr||\\tc1 \\vp 1b\\vp* text \\va 2\\va*", "v|3|text"}},
    };
    for (const auto& c : cases) {
        mBook = std::make_shared<Book>();
        load(c.lines);
        EXPECT_EQ(chapter(1), c.expected) << c.name;
    }
    // Loads the first case again to show that the empty verse elements count as verses: 9a is
    // listed between 9 and 10.
    load(cases[0].lines);
    EXPECT_EQ(mBook->getChapter(1)->getVerseNumbers(), linesOf({u"9", u"9a", u"10"}));
}

TEST_F(SfmParserTest, VerseInsideATableRowOfASidebarBelongsToTheSidebar) {
    // The empty verse element goes wherever its row goes. Placed in the chapter instead, it would
    // make four elements here and leave the box with the row alone.
    load(linesOf({u"\\c 1", u"\\esb", u"\\tr \\tc1 \\v 3 boxed", u"\\esbe", u"\\p after"}));
    auto elements = mBook->getChapter(1)->getElements();
    ASSERT_EQ(elements->size(), 3);
    auto sidebar = std::dynamic_pointer_cast<Sidebar>(elements->get(1));
    ASSERT_TRUE(sidebar);
    EXPECT_EQ(describe(*sidebar->getElements()), (std::vector<std::string>{"v|3|", "tr||\\tc1 \\v 3 boxed"}));
    EXPECT_EQ(describe(*elements)[2], "p||after");
}

TEST_F(SfmParserTest, StoryPagesTakeTheirPictureAndMotion) {
    // An \img before the first \page has no page to go to and is ignored. On the page the first
    // picture wins and its trailing space is trimmed. A motion rectangle needs four numbers, so
    // \imgme with three leaves the start rectangle alone. None of these lines becomes an element
    // of the page.
    load(linesOf({u"\\img early.jpg", u"\\page 2", u"\\img pic.jpg ", u"\\img second.jpg", u"\\imgms 0 0 100 100",
                  u"\\imgme 10 10 50", u"\\p text"}));
    EXPECT_TRUE(mBook->isStoryBook());
    auto page = mBook->getChapter(2);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->getImageFilename(), u"pic.jpg");
    ASSERT_TRUE(page->hasImageMotion());
    ASSERT_TRUE(page->getImageMotion()->hasStartRect());
    EXPECT_EQ(page->getImageMotion()->getStartRect()->getWidth(), 100.0f);
    EXPECT_FALSE(page->getImageMotion()->hasEndRect()) << "three numbers are no rectangle";
    EXPECT_EQ(chapter(2), (std::vector<std::string>{"p||text"}));
}

// Quiz chapters used to merge into chapter 1 ("c" takes no index in a quiz book), and the
// quiz markers that the table also names as paragraph or inline markers never reached the
// quiz; both are read as quiz lines now.
TEST_F(SfmParserTest, QuizBookReadsItsOwnMarkersAndKeepsItsChapters) {
    // The first \pm wins, so the pass mark is 70, not 90. Here \c keeps its number as content,
    // which gives "c||2" instead of "c|2|", yet the number still has to select chapter 2.
    load(linesOf({u"\\quiz", u"\\qn Bible quiz", u"\\qs BQ", u"\\pm 70", u"\\pm 90", u"\\ra yes.mp3",
                  u"\\wa no.mp3", u"\\sb Before", u"\\sa After", u"\\c 1", u"\\c 2"}));
    EXPECT_TRUE(mBook->isQuizBook());
    EXPECT_EQ(mBook->getName(), u"Bible quiz");
    EXPECT_EQ(mBook->getAbbrevName(), u"BQ");
    Quiz& quiz = mBook->getQuiz();
    EXPECT_EQ(quiz.getFeatures().getValueOrDefault(String(Quiz::FEATURE_PASS_MARK), String(u"")), u"70");
    EXPECT_EQ(quiz.getRightAnswerAudioFilenames(), linesOf({u"yes.mp3"}));
    EXPECT_EQ(quiz.getWrongAnswerAudioFilenames(), linesOf({u"no.mp3"}));
    EXPECT_EQ(quiz.getFeatures().getValueOrDefault(String(Quiz::FEATURE_SCORE_PAGE_MESSAGE_BEFORE), String(u"")),
              u"Before");
    ASSERT_TRUE(mBook->getChapter(2));
    EXPECT_EQ(chapter(2), (std::vector<std::string>{"c||2"}));
}

// Counts markers in the raw lines without the parser, so the two results can check each other.
// Only a bare marker or one followed by a space counts, which keeps \cl, \cp and \vp out. The
// verse count is added to the caller's variable, so that must start at zero.
int countChapterMarkers(const StringList& lines, int& verses) {
    int chapters = 0;
    for (const auto& line : lines) {
        std::u16string_view view = line.view();
        if (view.starts_with(u"\uFEFF")) view.remove_prefix(1);
        if (view == u"\\c" || view.starts_with(u"\\c ")) ++chapters;
        if (view == u"\\v" || view.starts_with(u"\\v ")) ++verses;
    }
    return chapters;
}

TEST_F(SfmParserTest, EveryWebBookParsesWithTheChaptersAndVersesOfItsFile) {
    const auto data = dataFolder();
    if (data.empty()) GTEST_SKIP() << "needs web-usfm";
    int books = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "web-usfm")) {
        if (entry.path().extension() != ".usfm") continue;
        StringList lines = readLines(entry.path());
        int expectedVerses = 0;
        int expectedChapters = countChapterMarkers(lines, expectedVerses);
        // A new book for each file keeps one file's names, headers and chapters out of the next
        // comparison.
        mBook = std::make_shared<Book>();
        load(lines);
        int verses = 0;
        for (const auto& chapterPtr : mBook->getChapters()) {
            // The comparison yields 0 or 1, so the sum is the number of verse elements.
            for (const auto& element : *chapterPtr->getElements()) verses += element->getMarker() == u"v";
        }
        const auto name = entry.path().filename().string();
        // A file whose block markers each start a line reads with the same verses re-flowed,
        // as the loader of files from outside the publication reads it.
        std::vector<StringList> verseNumbers;
        // Numbers are collected chapter by chapter, so a verse that moved to a neighbouring
        // chapter during the re-flow is noticed even when the total agrees.
        for (const auto& chapterPtr : mBook->getChapters()) verseNumbers.push_back(chapterPtr->getVerseNumbers());
        auto reflowed = std::make_shared<Book>();
        SfmParser(*mLibrary).loadBookFromStringList(
            SfmParser::reformatWithLineBreaks(lines, mLibrary->getConfig().getMarkers()), reflowed);
        std::vector<StringList> reflowedNumbers;
        for (const auto& chapterPtr : reflowed->getChapters()) reflowedNumbers.push_back(chapterPtr->getVerseNumbers());
        EXPECT_EQ(reflowedNumbers, verseNumbers) << name;
        const int chapters = static_cast<int>(mBook->getChapters().size());
        // A file without any \c may still hold body text, for which the parser opens chapter 1 by
        // itself; so either none or one is accepted.
        if (expectedChapters == 0) {
            EXPECT_LE(chapters, 1) << name << ": only the implicit chapter 1";
        } else {
            EXPECT_EQ(chapters, expectedChapters) << name;
        }
        EXPECT_EQ(verses, expectedVerses) << name;
        EXPECT_FALSE(mBook->getBookId().isEmpty()) << name;
        EXPECT_EQ(mBook->getDamage().describe().toUtf8(), "") << name << ": a sound file is not damaged";
        ++books;
    }
    // The exact number keeps the test from passing on an incomplete folder, where the loop would
    // simply check fewer files.
    EXPECT_EQ(books, 86);
}

// Compares no content: a case passes when loading neither throws nor crashes.
TEST_F(SfmParserTest, EveryUsfmCaseParsesWithoutFault) {
    const auto data = dataFolder();
    if (data.empty()) GTEST_SKIP() << "needs usfm-cases";
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "usfm-cases")) {
        if (entry.path().filename() != "origin.usfm") continue;
        mBook = std::make_shared<Book>();
        load(readLines(entry.path()));
        ++files;
    }
    // Guards against a run that found few or no origin.usfm files and so proved nothing.
    EXPECT_GT(files, 100);
}

// A damaged book is read as far as it goes and its damage is named: NUL characters are taken
// out, places that were not UTF-8 (decoded as U+FFFD) are kept and counted, and a text that ends
// inside a note or a sidebar, or with fewer chapters than its definition counts, was cut short.
TEST_F(SfmParserTest, ADamagedBookIsReadAsFarAsItGoesAndItsDamageIsNamed) {
    // Built by count because a plain literal holding just this character would be taken as empty
    // text, ending at its first NUL.
    const std::u16string nul(1, u'\0');
    // "\xC3(" is a broken sequence: its lead byte is decoded as U+FFFD, the "(" kept.
    const String broken = String::fromUtf8("\\v 2 Then Jonah \xC3(prayed)");
    struct Case {
        const char* what;
        StringList lines;
        // With -1 no shortfall is reported, although those rows hold one chapter; any other row
        // states the number the definition promises.
        std::int32_t chaptersCounted;
        std::vector<std::string> lastChapter;
        std::string damage;
    };
    // What was read before the cut is kept, including the unfinished note's text and the unclosed
    // box. Notes are judged over the joined text, not line by line: in the last row \x opens on
    // one line and \x* closes it on the next, so the book is sound. A definition of 4 chapters
    // against the 2 read gives "2 of the 4".
    const Case cases[] = {
        {"NUL characters",
         {u"\\c 1", String(u"\\v 1 Now the word" + nul + u" came" + nul + u".")},
         -1,
         {"c|1|", "v|1|Now the word came."},
         "2 NUL characters in it are left out"},
        {"a broken sequence",
         {u"\\c 1", u"\\v 1 One.", broken},
         -1,
         {"c|1|", "v|1|One.", "v|2|Then Jonah \uFFFD(prayed)"},
         "1 place in it is not UTF-8 text (shown as \u201C\uFFFD\u201D)"},
        {"cut inside a footnote",
         {u"\\c 1", u"\\v 1 One \\f + \\fr 1:1 \\ft a note\\f* done.", u"\\v 2 Two \\f + \\fr 1:2 \\ft the no"},
         -1,
         {"c|1|", "v|1|One \\f + \\fr 1:1 \\ft a note\\f* done.", "v|2|Two \\f + \\fr 1:2 \\ft the no"},
         "its text ends inside a footnote"},
        {"cut inside a cross reference on a continued line",
         {u"\\c 1", u"\\v 1 One \\x - \\xo 1:1", u"\\xt Gen"},
         -1,
         {"c|1|", "v|1|One \\x - \\xo 1:1 \\xt Gen"},
         "its text ends inside a cross reference"},
        {"cut inside a sidebar",
         {u"\\c 1", u"\\v 1 One.", u"\\esb", u"\\p In the b"},
         -1,
         {"c|1|", "v|1|One.", "esb||"},
         "its text ends inside a sidebar"},
        {"cut before its last chapters", {u"\\c 1", u"\\v 1 One.", u"\\c 2", u"\\v 1 Two."}, 4, {"c|2|", "v|1|Two."},
         "it holds 2 of the 4 chapters its definition counts"},
        {"sound: notes closed, a note closed on its next line, every chapter counted",
         {u"\\c 1", u"\\v 1 One \\f + \\ft a\\f* \\x - \\xt b", u"\\x* \\fe + \\ft e\\fe*", u"\\c 2", u"\\v 1 Two."},
         2,
         {"c|2|", "v|1|Two."},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs a new book, since the declared chapter count is set on the book and would
        // otherwise carry over.
        mBook = std::make_shared<Book>();
        mBook->setChapterCount(c.chaptersCounted);
        load(c.lines);
        // The last chapter in the list is asked for its number, because chapter() looks chapters
        // up by number and not by position.
        const int last = mBook->getChapters().get(mBook->getChapters().size() - 1)->getChapterNumber();
        EXPECT_EQ(chapter(last), c.lastChapter) << "what could be read is kept";
        EXPECT_EQ(mBook->getDamage().isDamaged(), !c.damage.empty());
        EXPECT_EQ(mBook->getDamage().describe().toUtf8(), c.damage);
    }
    // Every finding together, the cut first; a sound reload of the book forgets them.
    mBook = std::make_shared<Book>();
    // The findings come in a fixed order of kind, not in text order: the NUL stands in verse 1 but
    // is named last. Counts of one also take the singular wording.
    load({u"\\c 1", String(u"\\v 1 A" + nul), broken, u"\\v 3 \\f + cut"});
    EXPECT_EQ(mBook->getDamage().describe().toUtf8(),
              "its text ends inside a footnote; 1 place in it is not UTF-8 text (shown as \u201C\uFFFD\u201D); "
              "1 NUL character in it is left out");
    // Loaded into the same damaged book on purpose, with no new Book in between, to show that the
    // earlier findings are cleared.
    load({u"\\c 1", u"\\v 1 One."});
    EXPECT_FALSE(mBook->getDamage().isDamaged());
}

// Converted Aquifer articles are SFM lines this reader takes one element per line: the line's
// marker, no index, the rest of the line with its inline markers as the content.
TEST_F(SfmParserTest, ConvertedAquiferArticlesGiveOneElementPerLine) {
    // Between them the articles cover headings, references, footnotes, nested and plain list
    // items, quotations, tables and text outside any tag.
    const char16_t* const articles[] = {
        u"<h2><strong>Creation</strong></h2><p>In the <strong>beginning</strong> "
        u"<data class=\"bible-ref\" data-start-ref=\"01001001\" data-end-ref=\"01001005\">Gen 1:1-5</data>"
        u"<span data-bnType=\"footnote\"><span>Or <em>skies</em></span></span> &amp; more.</p>"
        u"<ul><li>One</li><li><p>Two</p></li></ul>",
        u"<blockquote><p>Quoted <sup>1</sup></p></blockquote><ol><li>First</li></ol>"
        u"<table><tr><th>Head</th><td>a <u>b</u></td></tr></table>Stray text",
    };
    for (const char16_t* article : articles) {
        const StringList lines = AquiferHtmlContentConverter().convert(String(article));
        ASSERT_FALSE(lines.empty());
        // The expected elements are derived from the converter's own lines, so the test fixes the
        // one line to one element relation and not the converter's wording.
        std::vector<std::string> expected;
        for (const String& line : lines) {
            // For a line "\p text" the space is at index 2: the part from 1 to 2 is the marker "p"
            // and the part from 3 on is the content. This relies on a space after the marker in
            // each converted line.
            const int space = line.indexOf(u' ');
            expected.push_back(line.substring(1, space).toUtf8() + "||" + line.substring(space + 1).toUtf8());
        }
        StringList book = linesOf({u"\\id GEN", u"\\c 1"});
        book.insert(book.end(), lines.begin(), lines.end());
        load(book);
        std::vector<std::string> read = chapter(1);
        ASSERT_FALSE(read.empty());
        EXPECT_EQ(read.front(), "c|1|");
        // The first element comes from the added \c 1 line and not from the article, so it is
        // removed before the lists are compared.
        read.erase(read.begin());
        EXPECT_EQ(read, expected) << String(article).toUtf8();
    }
}

} // namespace
} // namespace rizezivor
