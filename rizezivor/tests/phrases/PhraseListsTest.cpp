// The four phrase-list forms, read back by independent readers: python's csv module for the
// CSV list, python-docx for the DOCX table, xmllint for the document part.
#include "rizezivor/phrases/PhraseListWriter.h"

#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/tests/writer/docx/DocxTestSupport.h"
#include "common/text/String.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/StoryBookAudioMode.h"
#include "rizezivor/phrases/PhrasesInfo.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

const String kListEnds = u". ? ! : ; ,";
// Verse 2 is one phrase holding a quotation mark, a tab, a vertical bar and markup characters;
// the invisible text after it counts as its second phrase (2a, then ".").
const String kVerseTwo = u"Say \"yes\"\tor | a<b> & c here.";

// The chapter has index 2 and number 3, so a title that ends in 3 comes from the number. Each test
// gets a new book and chapter, and may change them freely.
class PhraseListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The name and the id are different on purpose: the title uses the name as given, while
        // the line below it shows the English name that belongs to GEN.
        mBook->setName(u"Mwanzo");
        mBook->setBookId(u"GEN");
        mChapter->addElement(u"v", u"1", u"In the beginning, God created.");
        mChapter->addElement(u"v", u"2", kVerseTwo);
        mChapter->addElement(u"zs", u"", u"Hidden words.");
    }

    // Letters are off by default. That matters for the CSV and DOCX lists; the tab and alignment
    // lists below carry letters even so.
    PhraseListWriter writer(const PhrasesExportType& type, bool letters = false) {
        auto info = std::make_shared<PhrasesInfo>();
        info->setPhraseEndingChars(kListEnds);
        info->setExportType(type);
        info->setIncludeAbcInPhraseMarkers(letters);
        return PhraseListWriter(info, mConfig->getMarkers());
    }

    std::shared_ptr<Config> mConfig = common::create<Config>(common::TomewrightProgram::QELMO);
    std::shared_ptr<Book> mBook = std::make_shared<Book>();
    std::shared_ptr<Chapter> mChapter = std::make_shared<Chapter>(2, 3);
};

TEST_F(PhraseListsTest, TabAndAlignmentToolListsKeepOneFieldSeparator) {
    // The tab parts label and phrase, so a tab inside a phrase becomes a space, while the vertical
    // bar is left alone.
    EXPECT_EQ(writer(PhrasesExportType::TAB).getPhraseListForTabDelimited(mBook, mChapter),
              (StringList{u"1a\tIn the beginning,", u"1b\tGod created.", u"2a\tSay \"yes\" or | a<b> & c here.",
                          u".\tHidden words."}));
    // Here the bar is the separator, so it is the bar that becomes a space and the tab that stays.
    // Together with the spaces around it the bar leaves three spaces.
    EXPECT_EQ(writer(PhrasesExportType::ZUDURE).getPhraseListForZudure(mBook, mChapter),
              (StringList{u"1a|In the beginning,", u"1b|God created.", u"2a|Say \"yes\"\tor   a<b> & c here.",
                          u".|Hidden words."}));
    // A chapter without elements gives no lines at all, not even a heading line.
    EXPECT_TRUE(writer(PhrasesExportType::TAB).getPhraseListForTabDelimited(mBook, std::make_shared<Chapter>(0, 9)).empty());
}

TEST_F(PhraseListsTest, CsvListReadsBackWithAnIndependentReader) {
    struct Case {
        bool letters;
        std::vector<String> labels;
    };
    // Without letters the second phrase of verse 1 has an empty label, a case that the reader must
    // still see as a field.
    const Case cases[] = {{false, {u"1", u"", u"2", u"."}}, {true, {u"1a", u"1b", u"2a", u"."}}};
    const std::vector<String> phrases = {u"In the beginning,", u"God created.", kVerseTwo, u"Hidden words."};
    for (const Case& c : cases) {
        const StringList lines = writer(PhrasesExportType::CSV, c.letters).getPhraseListCsv(mBook, mChapter);
        ASSERT_EQ(lines.size(), 4u);
        // The exact line is checked as well as its reading, since a CSV reader would accept
        // several ways of quoting. Both fields are quoted, inner quotes are doubled, and the tab
        // and the bar stay.
        EXPECT_EQ(lines[2], u"\"" + c.labels[2] + u"\",\"Say \"\"yes\"\"\tor | a<b> & c here.\"");
        // Each field printed as hex UTF-8, so that no text can disturb the answer.
        const auto result = docxtest::runPythonOnLines(
            "import csv, sys\n"
            "for row in csv.reader(open(sys.argv[1], encoding='utf-8', newline='')):\n"
            "    print(len(row), *[f.encode('utf-8').hex() or '-' for f in row])\n",
            lines, "\r\n");
        if (result.status == -1) GTEST_SKIP() << "python3 is not installed";
        ASSERT_EQ(result.status, 0) << result.output;
        std::istringstream rows(result.output);
        // Each row is printed as three words: the number of fields, the label and the phrase. An
        // empty field is printed as a dash, because the stream operator skips blanks and would
        // otherwise take the phrase for the label.
        for (std::size_t i = 0; i < phrases.size(); ++i) {
            int fields = 0;
            std::string label;
            std::string phrase;
            rows >> fields >> label >> phrase;
            ASSERT_EQ(fields, 2) << result.output;
            EXPECT_EQ(docxtest::fromHex(label), c.labels[i]);
            EXPECT_EQ(docxtest::fromHex(phrase), phrases[i]);
        }
    }
}

TEST_F(PhraseListsTest, DocxTableReadsBackWithPythonDocx) {
    // The ampersand has to be escaped in the XML but must come back as a plain character from the
    // reader.
    mBook->setName(u"Ruth & Esther");
    const StringList document = writer(PhrasesExportType::DOCX, true).getPhraseListForDocx(mBook, mChapter);
    bool escapedTitle = false;
    bool escapedPhrase = false;
    for (const String& line : document) {
        // The title is the book's name followed by the chapter number. The search goes line by
        // line, so the whole title must stand in one line of the document.
        escapedTitle = escapedTitle || line.indexOf(u"Ruth &amp; Esther 3") >= 0;
        escapedPhrase = escapedPhrase || line.indexOf(u"a&lt;b&gt; &amp; c") >= 0;
    }
    EXPECT_TRUE(escapedTitle);
    EXPECT_TRUE(escapedPhrase);

    // The other parts of the package come from a writer that knows the list's paragraph style.
    common::DocxWriter package;
    package.addStyle(u"style0");
    package.startDocument();
    package.getDocumentXml() = document;
    docxtest::TemporaryFolder folder;
    // The parts are taken only after the list has replaced the package's own document, so they
    // hold the text under test.
    const auto parts = docxtest::packageParts(package);
    // The xmllint check is an extra that is left out when the tool is missing; the test goes on
    // with the reading by python-docx.
    if (docxtest::hasXmllint()) {
        xlsxtest::writeBytes(folder.path("document.xml"), docxtest::partBytes(document));
        const auto lint = docxtest::runProgram({"xmllint", "--noout", folder.path("document.xml").string()});
        EXPECT_EQ(lint.status, 0) << lint.output;
    }
    const std::string python = docxtest::pythonWithDocx();
    if (python.empty()) GTEST_SKIP() << "python3 with python-docx is not installed";
    xlsxtest::writePackage(folder.file("phrases.docx"), parts);
    const auto records = docxtest::readWithPythonDocx(python, folder.path("phrases.docx"));
    const auto paragraphs = docxtest::recordsOf(records, "para");
    // The three paragraphs read below must exist before they are indexed.
    ASSERT_GE(paragraphs.size(), 3u);
    EXPECT_EQ(paragraphs[0][2], u"Ruth & Esther 3");
    // The book id GEN and the chapter number give this line, whatever name the book has been
    // given.
    EXPECT_EQ(paragraphs[1][2], u"(Genesis 3)");
    EXPECT_EQ(paragraphs[2][2], u"");
    const auto runs = docxtest::recordsOf(records, "run");
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0][2], u"1") << "the title is bold";
    const auto cells = docxtest::recordsOf(records, "cell");
    const std::vector<std::pair<String, String>> rows = {
        {u"1a", u"In the beginning,"}, {u"1b", u"God created."}, {u"2a", kVerseTwo}, {u".", u"Hidden words."}};
    // Cells come row by row with the label first, so row r has its label at 2r and its phrase at
    // 2r + 1; four rows make eight cells.
    ASSERT_EQ(cells.size(), rows.size() * 2);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(cells[2 * r][3], rows[r].first);
        // Verse 2 must come back with its tab, quotes and markup characters unchanged.
        EXPECT_EQ(cells[2 * r + 1][3], rows[r].second);
    }
}

TEST_F(PhraseListsTest, DocxOfAStoryBookAndOfAnEmptyChapter) {
    auto story = std::make_shared<Book>();
    story->setName(u"Story");
    story->setBookType(BookType::PICTURE_STORY);
    story->setStoryBookAudioMode(StoryBookAudioMode::SINGLE_FILE);
    for (int number = 1; number <= 2; ++number) {
        auto page = std::make_shared<Chapter>(number - 1, number);
        // Two phrases on each page make 2b the last label, which appears only if both pages reach
        // the table.
        page->addElement(u"p", u"", u"One, two.");
        story->getChapters().add(page);
    }
    const StringList storyLines = writer(PhrasesExportType::DOCX, true).getPhraseListForDocx(story, nullptr);
    String joined(u"");
    // The lines are joined so that the searches do not depend on where the writer breaks them.
    for (const String& line : storyLines) joined.append(line);
    // The closing tag right after the name is what rules out a number behind it.
    EXPECT_NE(joined.indexOf(u">Story</w:t>"), -1) << "no chapter number after a story book's name";
    EXPECT_NE(joined.indexOf(u">2b</w:t>"), -1) << "the table holds every page";

    const StringList empty = writer(PhrasesExportType::DOCX).getPhraseListForDocx(mBook, std::make_shared<Chapter>(0, 9));
    String emptyJoined(u"");
    for (const String& line : empty) emptyJoined.append(line);
    EXPECT_NE(emptyJoined.indexOf(u"Mwanzo 9"), -1);
    EXPECT_NE(emptyJoined.indexOf(u"<w:tbl>"), -1);
    // An empty chapter keeps its title and its table, but the table has no row. The tag is
    // searched without its closing bracket, so that a row with attributes would be found too.
    EXPECT_EQ(emptyJoined.indexOf(u"<w:tr"), -1);
}

} // namespace
} // namespace rizezivor
