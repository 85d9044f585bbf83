/*
 * Checks the conversion of USX into USFM lines at three depths: the converter alone on chapters
 * and books built in memory, the USX reader followed by the converter, and both followed by the
 * SFM parser, which builds a library book. Each depth has its own fixture, whose helper runs the
 * shared steps. The corpus test at the end sends a folder of paired files through reader and
 * converter and counts how many match. Outside that test, lines are compared exactly, so blanks
 * and line splits matter as much as words.
 */
#include "rizezivor/parser/usx/UsxToUsfmConverter.h"
#include "rizezivor/tests/parser/SfmParserTestSupport.h"

#include "common/text/String.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/usx/UsxBook.h"
#include "rizezivor/parser/usx/UsxParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using common::String;
using common::StringList;
using rizezivor::UsxBook;
using rizezivor::UsxChapter;
using rizezivor::UsxToUsfmConverter;

// gtest makes a new fixture object for each TEST_F, so no converter state passes from one test to
// the next.
class UsxToUsfmConverterTest : public ::testing::Test {
protected:
    // Adds one paragraph per pair, in list order, with the text taken as it stands. No XML is read
    // here, so tags in the text must already have the form that the converter matches.
    StringList chapterLines(const std::vector<std::pair<String, String>>& paras, int number = 1) {
        UsxChapter chapter(number);
        for (const auto& [style, text] : paras) chapter.getParas().add(style)->setText(text);
        return mConverter.getUsfmFromUsxChapter(chapter);
    }

    UsxToUsfmConverter mConverter;
};

// Inline conversions of a paragraph text, with the verse flag off so that each is one line.
TEST_F(UsxToUsfmConverterTest, InlineTags) {
    // The usx side is text as a paragraph would hold it, the usfm side the exact result, blanks
    // included.
    struct Case {
        const char16_t* usx;
        const char16_t* usfm;
    };
    // Some rules shown by the rows: nd inside nd is written \+nd, but nd inside add stays \nd. A
    // span with closed="false" gets no end marker, a stray end tag vanishes and an unclosed span
    // keeps just its opening marker. A note without a caller leaves that place empty, hence the
    // two blanks in \x  y. Both figure rows have six bars, with absent attributes as empty fields
    // between them. A ref with a style attribute stays a tag, unlike one with loc alone.
    const Case cases[] = {
        {u"In the <char style=\"nd\" >Lord</char> we", u"In the \\nd Lord\\nd* we"},
        {u"<char style=\"nd\" >a<char style=\"nd\" >b</char></char>", u"\\nd a\\+nd b\\+nd*\\nd*"},
        {u"<char style=\"add\" >a<char style=\"nd\" >b</char></char>", u"\\add a\\nd b\\nd*\\add*"},
        {u"<char style=\"w\" lemma=\"grace\" strong=\"H2580\" >grace</char>",
         u"\\w grace|lemma=\"grace\" strong=\"H2580\"\\w*"},
        {u"<char style=\"rb\" gloss=\"g\" >x</char>", u"\\rb x|gloss=\"g\"\\rb*"},
        {u"<char style=\"bd\" closed=\"false\" >x</char> y", u"\\bd x y"},
        {u"stray</char> end", u"stray end"},
        {u"<char style=\"it\" >open", u"\\it open"},
        {u"<note caller=\"+\" style=\"f\" category=\"study\" >x</note>", u"\\f + \\cat study\\cat* x\\f*"},
        {u"<note caller=\"+\" style=\"f\" ><char style=\"ft\" >Or when</char></note>", u"\\f + \\ft Or when\\ft*\\f*"},
        {u"<note style=\"x\" >y</note>", u"\\x  y\\x*"},
        {u"<note caller=\"+\" style=\"f\" >a\nb</note>", u"\\f + a\nb\\f*"},
        {u"<ref loc=\"GEN 1:1\" >Gen 1:1</ref>", u"[Gen 1:1](GEN 1:1)"},
        {u"<ref style=\"x\" loc=\"GEN 1:1\" >Gen</ref>", u"<ref style=\"x\" loc=\"GEN 1:1\" >Gen</ref>"},
        {u"<figure >Map</figure>", u"\\fig |||||Map|\\fig*"},
        {u"<figure file=\"a.jpg\" size=\"col\" ref=\"1.2\" >Cap</figure>", u"\\fig |a.jpg|col|||Cap|1.2\\fig*"},
        {u"a<optbreak />b<optbreak/>", u"a//b//"},
        {u"a<unmatched marker=\"*\" />b", u"ab"},
        {u"<verse number=\"1\" style=\"v\" sid=\"GEN 1:1\" />A<verse eid=\"GEN 1:1\" />", u"\\v 1 A"},
        {u"<verse number=\"1a\" style=\"v\" />", u"\\v 1a "},
        {u"<verse number=\"1-3\" style=\"v\" />", u"\\v 1-3 "},
        {u"<verse number=\"2,4\" style=\"v\" />", u"\\v 2,4 "},
        {u"<verse number=\"5\u200F-6\" style=\"v\" />", u"\\v 5\u200F-6 "},
        {u"<verse number=\"7\u20118\" style=\"v\" />", u"\\v 7\u20118 "},
        // A verse number of another form stays as text.
        {u"<verse number=\"7\u20138\" style=\"v\" />", u"<verse number=\"7\u20138\" style=\"v\" />"},
        // Attributes in another order than number, style.
        {u"<verse style=\"v\" number=\"3\" sid=\"GEN 1:3\" />C<verse sid=\"x\" eid=\"GEN 1:3\" />", u"\\v 3 C"},
        {u"<verse sid=\"GEN 1:3\" style=\"v\" />", u"<verse sid=\"GEN 1:3\" style=\"v\" />"},
        // Character data that looks like markup stays text, with its entities restored last.
        {u"&lt;verse number=&quot;2&quot; style=&quot;v&quot; /&gt; &amp;lt;note&amp;gt;",
         u"<verse number=\"2\" style=\"v\" /> &lt;note&gt;"},
        {u"<char style=\"w\" lemma=\"a&quot;b\" >x</char>", u"\\w x|lemma=\"a\"b\"\\w*"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run shows all failing rows. The rows
    // have no names, so the input is printed to identify them.
    for (const Case& c : cases) {
        EXPECT_EQ(mConverter.convertInlineTags(c.usx, false), String(c.usfm)) << String(c.usx).toUtf8();
    }
    // A default-made String, which read below would see as null, must come back equal to the empty
    // text.
    EXPECT_EQ(mConverter.convertOptbreakTags(String()), u"");
}

TEST_F(UsxToUsfmConverterTest, ParagraphsBecomeLines) {
    const String verse1 = u"<verse number=\"1\" style=\"v\" />";
    const String verse2 = u"<verse number=\"2\" style=\"v\" />";
    EXPECT_EQ(chapterLines({{u"q1", u"Praise him"}}), (StringList{u"\\c 1", u"\\q1 Praise him"}));
    // A verse at the start of the text leaves the paragraph marker alone on its line, and each
    // verse opens a new line. Text without a verse, as in the check above, stays on the marker's
    // line.
    EXPECT_EQ(chapterLines({{u"q1", verse1 + u"A" + verse2 + u"B"}}),
              (StringList{u"\\c 1", u"\\q1", u"\\v 1 A", u"\\v 2 B"}));
    // Blank text and null text both leave a bare marker with no blank after it, while the
    // paragraph of style e gives no line and its text goes with it. Chapter number 0 gives no \c
    // line when the chapter is converted by itself.
    EXPECT_EQ(chapterLines({{u"p", u"  "}, {u"b", String()}, {u"e", u"gone"}}, 0), (StringList{u"\\p", u"\\b"}));
    // Line breaks inside a paragraph become separate list entries. The doubled break leaves an
    // empty entry between them, so the list must not be compacted.
    EXPECT_EQ(chapterLines({{u"p", u"one\n\nthree"}}), (StringList{u"\\c 1", u"\\p one", u"", u"three"}));
}

TEST_F(UsxToUsfmConverterTest, WorkedExample) {
    // The verse goes to a line of its own, the nd span gets its end marker, the note writes its
    // caller before its content, and the closing verse tag, which has just an eid, leaves nothing
    // behind.
    auto lines = chapterLines({{u"p",
                                u"<verse number=\"1\" style=\"v\" sid=\"GEN 1:1\" />In the beginning <char style=\"nd\" "
                                u">God</char> created.<note caller=\"+\" style=\"f\" ><char style=\"ft\" >Or "
                                u"when</char></note><verse eid=\"GEN 1:1\" />"}});
    EXPECT_EQ(lines, (StringList{u"\\c 1", u"\\p", u"\\v 1 In the beginning \\nd God\\nd* created.\\f + \\ft Or when\\ft*\\f*"}));
}

TEST_F(UsxToUsfmConverterTest, TablesWriteARowLineAndOneLinePerCell) {
    UsxChapter chapter(2);
    auto table = chapter.getParas().addTable();
    auto row = table->addRow(u"tr");
    // A verse inside a cell does not start a new line as it would in a paragraph: the cell stays
    // one line, \tc1 \v 5 Five. The second argument, start here and null in the next cell, leaves
    // no trace in the lines.
    row->addCell(u"tc1", u"start")->setText(u"<verse number=\"5\" style=\"v\" />Five");
    // A cell with null text still gets its line, ending in the blank after the marker, so the row
    // keeps its number of columns.
    row->addCell(u"tc2", String());
    EXPECT_EQ(mConverter.getUsfmFromUsxChapter(chapter), (StringList{u"\\c 2", u"\\tr", u"\\tc1 \\v 5 Five", u"\\tc2 "}));
}

TEST_F(UsxToUsfmConverterTest, BookPutsFrontMatterGroupsInOrder) {
    UsxBook book;
    book.setBookCode(u"MRK");
    // The groups are filled as intro, title, header but expected as header, title, intro, so the
    // result can't come from the order of these calls.
    book.getIntroParas().add(u"ip")->setText(u"Intro");
    book.getTitleParas().add(u"mt1")->setText(u"Mark");
    book.getHeaderParas().add(u"h")->setText(u"Mark");
    // Within a book, chapter 0 does get its \c line, unlike the lone chapter in
    // ParagraphsBecomeLines.
    book.addChapter(0)->getParas().add(u"p")->setText(u"x");
    EXPECT_EQ(mConverter.getUsfmFromUsxBook(book),
              (StringList{u"\\id MRK", u"\\h Mark", u"\\mt1 Mark", u"\\ip Intro", u"\\c 0", u"\\p x"}));
}

// Reads a USX text or file into a new book with the default marker table.
class UsxReadAndConvertTest : public ::testing::Test {
protected:
    // Runs before each test body, so the marker table is filled before read hands it to a parser.
    void SetUp() override { mMarkers.addDefaultUsfmMarkers(); }

    // A path that is not null wins and the text is then ignored. The outcome goes to mParsed and
    // the book is returned even after a failed parse, because tests also check what was read up to
    // the failure. The parser holds the address of mMarkers, which outlives it since the parser is
    // local.
    std::shared_ptr<UsxBook> read(const String& text, const String& path = String()) {
        auto book = std::make_shared<UsxBook>();
        rizezivor::UsxParser parser;
        parser.setBook(book);
        parser.setMarkers(&mMarkers);
        mParsed = path.isNull() ? parser.parseString(text) : parser.parseFile(path);
        return book;
    }

    rizezivor::Markers mMarkers;
    UsxToUsfmConverter mConverter;
    // Outcome of the latest read. Each call overwrites it, so it must be looked at before the next
    // one.
    bool mParsed = false;
};

// Reader and converter together: text that looks like markup stays text, blanks between
// spans and text around unhandled milestones survive, and verse tags with their attributes
// in another order become verses.
TEST_F(UsxReadAndConvertTest, WholeBookKeepsTextAsText) {
    // The escaped verse and note are character data. If they reached the converter already
    // decoded, it would take them for real tags, giving a false verse 2 and a footnote.
    auto book = read(
        u"<usx version=\"3.0\"><book code=\"GEN\" style=\"id\"/><para style=\"h\">Genesis</para>"
        u"<chapter number=\"1\" style=\"c\"/><para style=\"p\">\n  <verse style=\"v\" number=\"1\"/>"
        u"&lt;verse number=\"2\" style=\"v\" /&gt; and &lt;note caller=\"+\" style=\"f\"&gt;x&lt;/note&gt; "
        u"<char style=\"nd\">Lord</char> <char style=\"add\">God</char> A <ms style=\"qt-s\"/>B</para></usx>");
    ASSERT_TRUE(mParsed);
    // The line break and indent before the verse are gone, but the single blank between the nd and
    // add spans stays. The ms tag vanishes while A and B on either side of it remain.
    EXPECT_EQ(mConverter.getUsfmFromUsxBook(*book),
              (StringList{u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\p",
                          u"\\v 1 <verse number=\"2\" style=\"v\" /> and <note caller=\"+\" style=\"f\">x</note> "
                          u"\\nd Lord\\nd* \\add God\\add* A B"}));
}

TEST_F(UsxReadAndConvertTest, MalformedTableKeepsWhatWasRead) {
    // The para end tag matches no open element, so the XML is broken at that point. Before it, a
    // second row opens inside the first.
    auto book = read(
        u"<usx><book code=\"GEN\"/><chapter number=\"1\"/><table><row style=\"tr\"><row style=\"tr\">"
        u"<cell style=\"tc1\">one</cell><cell style=\"v\"/>text</para></table></usx>");
    EXPECT_FALSE(mParsed);
    // Both rows appear, the nested one as a row of its own after the outer one, and so do both
    // cells, the second under its style v with no text. The loose word after the cells is not in
    // the result.
    EXPECT_EQ(mConverter.getUsfmFromUsxBook(*book),
              (StringList{u"\\id GEN", u"\\c 1", u"\\tr", u"\\tr", u"\\tc1 one", u"\\v "}));
}

// USX read, converted and loaded by the SFM reader, as a book imported from USX is.
class UsxToBookTest : public ::testing::Test {
protected:
    // The library made here supplies the markers for the USX reader and is also what the SFM
    // parser works with, so both stages share one setup.
    void SetUp() override { mLibrary = rizezivor::testing::makeLibraryWithMarkers(); }

    // Runs the stages in order: USX text to UsxBook, UsxBook to lines, lines to Book. The lines
    // are kept in mLines so that a test can tell a wrong conversion from a wrong load.
    std::shared_ptr<rizezivor::Book> load(const String& usx) {
        auto usxBook = std::make_shared<UsxBook>();
        rizezivor::UsxParser parser;
        parser.setBook(usxBook);
        parser.setMarkers(&mLibrary->getConfig().getMarkers());
        // EXPECT is needed here: the fatal ASSERT macros return without a value, which does not
        // compile in a function that returns one.
        EXPECT_TRUE(parser.parseString(usx)) << parser.getErrorMessage().toUtf8();
        mLines = UsxToUsfmConverter().getUsfmFromUsxBook(*usxBook);
        auto book = std::make_shared<rizezivor::Book>();
        rizezivor::SfmParser(*mLibrary).loadBookFromStringList(mLines, book);
        return book;
    }

    // Flattens each element to marker, index and content joined by bars, such as v|1|Blessed. An
    // empty index leaves two bars together, as in p||After. Comparing whole lists of such strings
    // makes a failure show every element at once.
    static std::vector<std::string> describe(rizezivor::Elements& elements) {
        std::vector<std::string> result;
        for (const auto& element : elements) {
            result.push_back(element->getMarker().toUtf8() + "|" + element->getIndex().toUtf8() + "|" +
                             element->getContent().toUtf8());
        }
        return result;
    }

    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    StringList mLines;
};

// A chapter label and peripheral text before the first chapter used to be dropped; they reach
// the SFM reader, which treats them as it treats the same USFM lines.
TEST_F(UsxToBookTest, ParagraphsBeforeTheFirstChapterReachTheBook) {
    auto book = load(
        u"<usx><book code=\"PSA\"/><para style=\"cl\">Psalm</para><periph id=\"title\">"
        u"<para style=\"p\">Title page text</para></periph><chapter number=\"1\"/>"
        u"<para style=\"p\"><verse number=\"1\" style=\"v\"/>Blessed</para></usx>");
    // The periph element adds no line itself; its paragraph stands as a plain \p line before the
    // first \c line.
    EXPECT_EQ(mLines, (StringList{u"\\id PSA", u"\\cl Psalm", u"\\p Title page text", u"\\c 1", u"\\p", u"\\v 1 Blessed"}));
    EXPECT_EQ(book->getChapterLabel(), u"Psalm");
    ASSERT_TRUE(book->getChapter(1));
    // The paragraph read before any \c line ends up in chapter 1 after a c element of its own, and
    // the real \c 1 line then adds a second one. The \cl line gives no element, since it became
    // the book's chapter label.
    EXPECT_EQ(describe(*book->getChapter(1)->getElements()),
              (std::vector<std::string>{"c|1|", "p||Title page text", "c|1|", "p||", "v|1|Blessed"}));
}

TEST_F(UsxToBookTest, SidebarKeepsItsParagraphsInOrder) {
    auto book = load(
        u"<usx><book code=\"GEN\"/><chapter number=\"1\"/><para style=\"p\"><verse number=\"1\" style=\"v\"/>One.</para>"
        u"<sidebar style=\"esb\" category=\"P\"><para style=\"ms\">T</para><para style=\"p\">Box para.</para>"
        u"<para style=\"q1\">Box poetry.</para></sidebar><para style=\"p\">After.</para></usx>");
    auto elements = book->getChapter(1)->getElements();
    // The five are c, p, v, the sidebar at index 3 and the closing p. The sidebar counts as one
    // because its paragraphs are in its own list.
    ASSERT_EQ(elements->size(), 5);
    // The cast gives null for an element of another type, and the ASSERT after it stops the test
    // before the pointer is used.
    auto sidebar = std::dynamic_pointer_cast<rizezivor::Sidebar>(elements->get(3));
    ASSERT_TRUE(sidebar);
    // The ms paragraph becomes the title and so is absent from the sidebar's own elements, which
    // start with Box para.
    EXPECT_EQ(sidebar->getTitle(), u"T");
    EXPECT_EQ(sidebar->getCategory(), u"P");
    EXPECT_EQ(describe(*sidebar->getElements()), (std::vector<std::string>{"p||Box para.", "q1||Box poetry."}));
    EXPECT_EQ(describe(*elements)[4], "p||After.");
}

TEST_F(UsxToBookTest, VersesInTableCellsAndRowsAreVersesOfTheChapter) {
    // Verse 9a stands inside a cell, verse 10 directly in the row before its first cell. Both must
    // become verses of the chapter.
    auto book = load(
        u"<usx><book code=\"NUM\"/><chapter number=\"2\"/><para style=\"p\"><verse number=\"9\" style=\"v\"/>Before.</para>"
        u"<table><row style=\"tr\"><cell style=\"tc1\"><verse number=\"9a\" style=\"v\"/>In a cell.</cell></row>"
        u"<row style=\"tr\"><verse number=\"10\" style=\"v\"/><cell style=\"tc1\">Next.</cell><cell style=\"tcr2\"/>"
        u"</row></table><para style=\"p\"><verse number=\"11\" style=\"v\"/>After.</para></usx>");
    auto chapter = book->getChapter(2);
    ASSERT_TRUE(chapter);
    EXPECT_EQ(chapter->getVerseNumbers(), (StringList{u"9", u"9a", u"10", u"11"}));
    // Each table verse shows up twice: as a v element without content before the row, and inside
    // the row's text. So 9a gives v|9a| and then a tr whose content starts with \tc1 \v 9a. Verse
    // 10, which stood outside the cells, is carried into the text of the first cell.
    EXPECT_EQ(describe(*chapter->getElements()),
              (std::vector<std::string>{"c|2|", "p||", "v|9|Before.", "v|9a|", "tr||\\tc1 \\v 9a In a cell.", "v|10|",
                                        "tr||\\tc1 \\v 10 Next. \\tcr2 ", "p||", "v|11|After."}));
}

// Corpus of USX and USFM pairs: every USX file goes through the reader and the converter;
// the figure of those that give the USFM of the pair (whitespace normalised) is reported.
std::filesystem::path casesFolder() {
    // Candidates are tried in order, the folder from the environment first, and the first that
    // contains usfm-cases wins. An empty path tells the caller that there is no data.
    std::vector<std::filesystem::path> candidates;
    if (const char* data = std::getenv("KAV_DATA_DIR")) candidates.emplace_back(data);
    candidates.emplace_back("/work/shared/data");
    for (const auto& dir : candidates) {
        if (std::filesystem::exists(dir / "usfm-cases")) return dir / "usfm-cases";
    }
    return {};
}

// Drops the four characters that normalise counts as blanks, so "a b" and "ab" are equal here but
// not there. Going byte by byte works for UTF-8, as none of the four can be part of a longer
// character.
std::string withoutWhitespace(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') out.push_back(c);
    }
    return out;
}

// A blank run is only remembered and written as one space when the next other character arrives.
// That is why leading and trailing runs vanish: "\n a \r\n b " gives "a b".
std::string normalise(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            blank = true;
            continue;
        }
        if (blank && !out.empty()) out.push_back(' ');
        blank = false;
        out.push_back(c);
    }
    return out;
}

// A file that cannot be opened gives an empty text and no error. Binary mode leaves line ends as
// they are, which is harmless because both comparisons treat \r as a blank.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    std::stringstream buffer;
    buffer << input.rdbuf();
    return buffer.str();
}

TEST_F(UsxReadAndConvertTest, EveryCaseConvertsAndMostGiveTheirUsfm) {
    const auto folder = casesFolder();
    // A skip shows in the report that nothing was checked, where a plain return would count as a
    // pass.
    if (folder.empty()) GTEST_SKIP() << "needs usfm-cases";
    int total = 0;
    int same = 0;
    int sameWithoutBlanks = 0;
    int unreadable = 0;
    std::vector<std::string> misses;
    // The iteration order is unspecified, so the list of misses may be ordered differently on
    // another machine.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const auto xml = entry.path() / "origin.xml";
        const auto usfm = entry.path() / "origin.usfm";
        // Entries lacking either file of the pair are left out of total too.
        if (!std::filesystem::exists(xml) || !std::filesystem::exists(usfm)) continue;
        ++total;
        auto book = read(String(), String::fromUtf8(xml.string()));
        // A case that fails to parse is counted but still converted and compared with whatever was
        // read.
        if (!mParsed) ++unreadable;
        std::string converted;
        for (const String& line : mConverter.getUsfmFromUsxBook(*book)) converted += line.toUtf8() + "\n";
        // The named folder must exist already, since ofstream does not create directories.
        if (const char* dump = std::getenv("KAV_USX_DUMP")) {
            std::ofstream(std::filesystem::path(dump) / (entry.path().filename().string() + ".usfm")) << converted;
        }
        const std::string expected = readFile(usfm);
        // Texts equal after normalise are also equal without blanks, so this count is never below
        // same. The gap between the two is the number of cases that differ in blanks alone.
        if (withoutWhitespace(converted) == withoutWhitespace(expected)) ++sameWithoutBlanks;
        if (normalise(converted) == normalise(expected)) {
            ++same;
        } else {
            misses.push_back(entry.path().filename().string());
        }
    }
    std::cout << "USX cases converting to their USFM: " << same << " of " << total << " (" << unreadable
              << " not readable as XML); ignoring all whitespace: " << sameWithoutBlanks << "\n";
    if (std::getenv("KAV_USX_MISSES")) {
        for (const auto& miss : misses) std::cout << "  miss: " << miss << "\n";
    }
    // Also puts the figures into gtest's XML or JSON report, where they can be followed from run
    // to run.
    RecordProperty("same", same);
    RecordProperty("total", total);
    EXPECT_GT(total, 0);
    EXPECT_EQ(unreadable, 0);
    EXPECT_GE(same, 40);  // the figure when this test was written; a drop is a regression
}

} // namespace
