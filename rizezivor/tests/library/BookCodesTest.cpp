/*
 * Checks the BookCodes table through its lookups by book code, group position, Codexa number, OSIS
 * code and Aquifer number, and through the lists built from it. Most tests use fixed examples and
 * the values returned when nothing is found. One walks the whole table to prove that its keys are
 * unique, and one reads it from several threads at once. The last two compare the table with data
 * files that sharedData locates and readFile loads, and they are skipped if those files are
 * absent.
 */
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/BookSelectionItem.h"
#include "rizezivor/library/BookSelectionItems.h"

#include "common/text/String.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
namespace fs = std::filesystem;

// The shared test data lies beside the source tree (or the clone's folder in CI).
fs::path sharedData(const char* name) {
    // Candidates are tried in order: paths relative to the configured source directory, if there
    // is one, then the working directory, then a fixed folder.
    std::vector<fs::path> candidates;
    if (const auto source = testenv::sourceDirIfSet()) {
        candidates.push_back(*source / ".." / "shared" / "data");
        candidates.push_back(*source / ".." / ".." / "shared" / "data");
    }
    candidates.push_back(fs::current_path() / ".." / "shared" / "data");
    candidates.push_back("/work/shared/data");
    for (const auto& candidate : candidates) {
        // Tests for the wanted entry itself and not just its parent folder, so a data folder that
        // lacks it does not stop the search.
        if (fs::exists(candidate / name)) return candidate / name;
    }
    // An empty path means not found. Callers that append a file name must do more than test for
    // emptiness, because an empty path joined with a name is no longer empty.
    return {};
}

// Reads the bytes unchanged, without newline translation. A file that cannot be opened gives an
// empty string and no exception.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BookCodesTest, LookupsByBookCode) {
    EXPECT_EQ(BookCodes::getSortIndexFromBookCode(u"GEN"), 11);
    EXPECT_EQ(BookCodes::getGroupFromBookCode(u"GEN"), u"OT");
    EXPECT_EQ(BookCodes::getSubGroupFromBookCode(u"GEN"), u"Pentateuch");
    EXPECT_EQ(BookCodes::getCodexaNumberFromBookCode(u"GEN"), u"01");
    EXPECT_EQ(BookCodes::getNumChaptersFromBookCode(u"GEN"), 50);
    EXPECT_EQ(BookCodes::getEnglishBookNameFromBookCode(u"HAB"), u"Habakkuk");
    EXPECT_EQ(BookCodes::getNumChaptersFromBookCode(u"PSA"), 150);
    EXPECT_EQ(BookCodes::getNumChaptersFromBookCode(u"OBA"), 1);
    // GLO is in the table but has no chapter count, so 0 does not by itself mean that the code is
    // unknown.
    EXPECT_EQ(BookCodes::getNumChaptersFromBookCode(u"GLO"), 0);
    EXPECT_EQ(BookCodes::getOsisBookCodeFromCodexaBookCode(u"GEN"), u"Gen");
    // A known row without an OSIS code gives empty text, whereas an unknown code gives null in the
    // loop below. Callers can tell the two apart with isNull.
    EXPECT_EQ(BookCodes::getOsisBookCodeFromCodexaBookCode(u"FRT"), u"");
    EXPECT_EQ(BookCodes::getOsisBookCodeFromCodexaBookCode(u"S3Y"), u"PrAzar");

    // Unknown codes, a lower-case code, the empty and the null text find nothing.
    for (const String& code : {String(u"gen"), String(u"XYZ"), String(u""), String::null()}) {
        SCOPED_TRACE(code);
        // The value for codes that are not found. It is far above the 11 of GEN, so an unknown
        // book sorts behind such a book and not in front of it.
        EXPECT_EQ(BookCodes::getSortIndexFromBookCode(code), 1000);
        EXPECT_EQ(BookCodes::getGroupFromBookCode(code), u"");
        EXPECT_EQ(BookCodes::getSubGroupFromBookCode(code), u"");
        EXPECT_EQ(BookCodes::getEnglishBookNameFromBookCode(code), u"");
        EXPECT_EQ(BookCodes::getCodexaNumberFromBookCode(code), u"");
        EXPECT_EQ(BookCodes::getNumChaptersFromBookCode(code), 0);
        EXPECT_TRUE(BookCodes::getOsisBookCodeFromCodexaBookCode(code).isNull());
        EXPECT_FALSE(BookCodes::isRecognisedBookId(code));
        EXPECT_FALSE(BookCodes::isBibleBook(code));
        EXPECT_FALSE(BookCodes::isFrontOrBackMatterBook(code));
        EXPECT_EQ(BookCodes::getBookNameFromBookCode(code, u"en"), u"");
    }
}

TEST(BookCodesTest, GroupTests) {
    struct Case {
        const char16_t* code;
        bool ot, nt, dc, bible, frontOrBack;
    };
    // In each row, bible is true exactly when one of ot, nt and dc is, and frontOrBack is its
    // opposite. The deuterocanonical TOB and PSS therefore count as Bible books.
    const Case cases[] = {
        {u"GEN", true, false, false, true, false},  {u"MAT", false, true, false, true, false},
        {u"TOB", false, false, true, true, false},  {u"PSS", false, false, true, true, false},
        {u"FRT", false, false, false, false, true}, {u"INT", false, false, false, false, true},
        {u"BAK", false, false, false, false, true}, {u"OTH", false, false, false, false, true},
        {u"NDX", false, false, false, false, true}, {u"REV", false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.code));
        EXPECT_EQ(BookCodes::isOldTestamentBook(c.code), c.ot);
        EXPECT_EQ(BookCodes::isNewTestamentBook(c.code), c.nt);
        EXPECT_EQ(BookCodes::isDeuterocanonicalBook(c.code), c.dc);
        EXPECT_EQ(BookCodes::isBibleBook(c.code), c.bible);
        EXPECT_EQ(BookCodes::isFrontOrBackMatterBook(c.code), c.frontOrBack);
        EXPECT_TRUE(BookCodes::isRecognisedBookId(c.code));
    }
    // Front matter has no interface-string name, whatever the string lookup holds.
    EXPECT_EQ(BookCodes::getBookNameFromBookCode(u"FRT", u"en"), u"");
}

TEST(BookCodesTest, NthBookOfAGroup) {
    // Positions count from 1 within the group. The New Testament has 27 books, so 28 finds
    // nothing, and neither do 0 and negative numbers.
    EXPECT_EQ(BookCodes::getBookIdFromNTBookNumber(1), u"MAT");
    EXPECT_EQ(BookCodes::getBookIdFromNTBookNumber(27), u"REV");
    EXPECT_EQ(BookCodes::getBookIdFromNTBookNumber(28), u"");
    EXPECT_EQ(BookCodes::getBookIdFromNTBookNumber(0), u"");
    EXPECT_EQ(BookCodes::getBookIdFromNTBookNumber(-1), u"");
    EXPECT_EQ(BookCodes::getBookIdFromOTBookNumber(1), u"GEN");
    EXPECT_EQ(BookCodes::getBookIdFromOTBookNumber(39), u"MAL");
    EXPECT_EQ(BookCodes::getBookIdFromOTBookNumber(40), u"");
    // The group is written "dc" in lower case, unlike the "OT" that GEN reports, and its twentieth
    // and last book is PSS.
    EXPECT_EQ(BookCodes::getBookIdFromGroupBookNumber(u"dc", 20), u"PSS");
    EXPECT_EQ(BookCodes::getBookIdFromGroupBookNumber(u"dc", 21), u"");
    EXPECT_EQ(BookCodes::getBookIdFromGroupBookNumber(u"XX", 1), u"");
}

TEST(BookCodesTest, CodexaOsisAndAquiferNumbers) {
    EXPECT_EQ(BookCodes::getBookCodeFromCodexaNumber(u"01"), u"GEN");
    EXPECT_EQ(BookCodes::getBookCodeFromCodexaNumber(u"41"), u"MAT");
    // Codexa numbers are text and not integers, as "A1" and "A2" show. They are also not running
    // positions: "40" has no row although MAT is "41".
    EXPECT_EQ(BookCodes::getBookCodeFromCodexaNumber(u"A1"), u"BAK");
    EXPECT_EQ(BookCodes::getBookCodeFromCodexaNumber(u"A2"), u"OTH");
    EXPECT_EQ(BookCodes::getBookCodeFromCodexaNumber(u"40"), u"");
    EXPECT_EQ(BookCodes::getBookCodeFromCodexaNumber(String::null()), u"");
    EXPECT_EQ(BookCodes::getCodexaBookCodeFromOsisBookCode(u"Matt"), u"MAT");
    EXPECT_EQ(BookCodes::getCodexaBookCodeFromOsisBookCode(u"PrAzar"), u"S3Y");
    EXPECT_EQ(BookCodes::getCodexaBookCodeFromOsisBookCode(u"matt"), u"");
    // The rows that are no books of scripture have no OSIS code to be found by.
    EXPECT_EQ(BookCodes::getCodexaBookCodeFromOsisBookCode(u""), u"");
    EXPECT_EQ(BookCodes::getCodexaBookCodeFromOsisBookCode(String::null()), u"");

    struct Case {
        const char16_t* number;
        const char16_t* code;
    };
    // Aquifer numbers are parsed as integers, so "1", "01" and "+1" all mean GEN, but a leading
    // blank is refused. They run on without a gap from MAL at 39 to MAT at 40, unlike the Codexa
    // numbers. The two large values guard against overflow, in the position arithmetic and in the
    // parsing itself.
    const Case cases[] = {
        {u"1", u"GEN"},  {u"01", u"GEN"}, {u"+1", u"GEN"},  {u"39", u"MAL"},        {u"40", u"MAT"},
        {u"66", u"REV"}, {u"67", u"TOB"}, {u"100", u""},    {u"0", u""},            {u"-1", u""},
        {u"abc", u""},   {u"", u""},      {u" 40", u""},    {u"2147483647", u""},   {u"99999999999", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BookCodes::getBookCodeFromAquiferBookNumber(c.number), c.code) << String(c.number);
    }
    EXPECT_EQ(BookCodes::getBookCodeFromAquiferBookNumber(String::null()), u"");
}

// Every row can be found back by each of its keys: no two rows share a Codexa number or an
// OSIS code, so no row hides another.
TEST(BookCodesTest, EveryRowIsFoundByItsKeys) {
    // The sets hold views into the table's own text, not copies, so they depend on the table
    // outliving them.
    std::set<std::u16string_view> codes, numbers, osisCodes;
    for (const BookCodes::Row& row : BookCodes::BOOK_CODES) {
        String code(row[BookCodes::COLUMN_BOOK_ID]);
        SCOPED_TRACE(code);
        // The second member of the insert result is false for a duplicate, so each of these lines
        // checks uniqueness while it collects.
        EXPECT_TRUE(codes.insert(row[BookCodes::COLUMN_BOOK_ID]).second);
        EXPECT_TRUE(numbers.insert(row[BookCodes::COLUMN_CODEXA_NUMBER]).second);
        EXPECT_EQ(BookCodes::getBookCodeFromCodexaNumber(String(row[BookCodes::COLUMN_CODEXA_NUMBER])), code);
        String osis(row[BookCodes::COLUMN_OSIS]);
        // A row has either both an OSIS code and a chapter count or neither of them. GEN has "Gen"
        // and 50, while FRT has neither.
        EXPECT_EQ(osis.isEmpty(), row[BookCodes::COLUMN_NUMBER_CHAPTERS].empty());
        if (!osis.isEmpty()) {
            EXPECT_TRUE(osisCodes.insert(row[BookCodes::COLUMN_OSIS]).second);
            EXPECT_EQ(BookCodes::getCodexaBookCodeFromOsisBookCode(osis), code);
        }
    }
    EXPECT_EQ(osisCodes.size(), 86u);
}

TEST(BookCodesTest, ListsInTableOrder) {
    common::StringList codes = BookCodes::getRecognisedBookCodes();
    // Must stop the test on failure, since front and back are undefined on an empty list.
    ASSERT_EQ(codes.size(), 94u);
    EXPECT_EQ(codes.front(), u"FRT");
    EXPECT_EQ(codes.back(), u"NDX");

    auto selections = BookCodes::getBibleBookSelections();
    // 39 Old Testament plus 27 New Testament books, so index 38 is MAL and 39 is MAT.
    // Deuterocanonical books are left out, although isBibleBook accepts them.
    ASSERT_EQ(selections->size(), 66);
    EXPECT_EQ(selections->get(0)->getBookId(), u"GEN");
    EXPECT_EQ(selections->get(0)->getBookName(), u"Genesis");
    EXPECT_EQ(selections->get(38)->getBookId(), u"MAL");
    EXPECT_EQ(selections->get(39)->getBookId(), u"MAT");
    EXPECT_EQ(selections->get(65)->getBookId(), u"REV");
    EXPECT_FALSE(selections->get(0)->isSelected());
    // Compares pointers: a second call makes a new list, so callers do not share one list object.
    EXPECT_NE(selections, BookCodes::getBibleBookSelections());
}

// Concurrent first use from several threads sees one consistent table.
TEST(BookCodesTest, ReadsFromSeveralThreads) {
    std::vector<std::thread> threads;
    // One slot per thread. The vector has its full size before the first thread starts and is not
    // resized later, so the threads need no lock to write their totals.
    std::vector<int> totals(4, 0);
    for (std::size_t t = 0; t < totals.size(); ++t) {
        // The slot number is captured by value because the loop goes on changing t while the
        // threads run.
        threads.emplace_back([&totals, t] {
            for (const String& code : BookCodes::getRecognisedBookCodes()) {
                totals[t] += BookCodes::getNumChaptersFromBookCode(code);
            }
        });
    }
    // Joining comes before the totals are read, and it is also required because destroying a
    // thread that is still joinable ends the program.
    for (auto& thread : threads) thread.join();
    for (int total : totals) EXPECT_EQ(total, totals.front());
}

// The book identifiers of the USX schema: every code of the table is a standard identifier,
// and the 66 Old and New Testament books stand in the schema's canonical order.
TEST(BookCodesTest, CodesAreTheSchemaBookIdentifiers) {
    fs::path schema = sharedData("usfm-schema") / "usx.rng";
    // The existence check is the one that catches a missing data folder: the joined path is then
    // just "usx.rng", which is not empty.
    if (schema.empty() || !fs::exists(schema)) GTEST_SKIP() << "needs the USX schema of the shared data";
    std::string text = readFile(schema);
    std::vector<std::string> schemaCodes;
    // The schema is searched as plain text and not parsed as XML, so this relies on the exact
    // spelling and spacing of its tags.
    const std::string defineStart = "<define name=\"";
    for (std::size_t at = text.find(defineStart); at != std::string::npos; at = text.find(defineStart, at + 1)) {
        std::size_t nameEnd = text.find('"', at + defineStart.size());
        std::string name = text.substr(at + defineStart.size(), nameEnd - at - defineStart.size());
        // Keeps definitions whose name ends in "book.code.enum", which is 14 characters long. The
        // length must be tested first, because the unsigned subtraction would wrap around for a
        // shorter name.
        if (name.size() < 14 || name.compare(name.size() - 14, 14, "book.code.enum") != 0) continue;
        std::size_t end = text.find("</define>", at);
        const std::string open = "<value>";
        // When no further value exists, find returns npos, the largest size, so the comparison
        // with end also finishes the loop.
        for (std::size_t v = text.find(open, at); v < end; v = text.find(open, v + 1)) {
            std::size_t close = text.find("</value>", v);
            // Cuts out the text between the tags: "<value>GEN</value>" gives "GEN".
            schemaCodes.push_back(text.substr(v + open.size(), close - v - open.size()));
        }
    }
    // Also fails if the text search matched nothing, and it keeps the indexing of the first 66
    // codes below within bounds.
    ASSERT_GT(schemaCodes.size(), 94u);
    for (const String& code : BookCodes::getRecognisedBookCodes()) {
        EXPECT_NE(std::find(schemaCodes.begin(), schemaCodes.end(), code.toUtf8()), schemaCodes.end()) << code;
    }
    auto bible = BookCodes::getBibleBookSelections();
    for (int i = 0; i < bible->size(); ++i) {
        // Compares position by position, so the schema's list has to begin with these 66 books in
        // the same order, with nothing in between.
        EXPECT_EQ(bible->get(i)->getBookId().toUtf8(), schemaCodes[static_cast<std::size_t>(i)]);
    }
}

// The book files of a published translation: their identifiers are recognised, and their
// chapter counts agree with the table, except where the table follows another common
// versification.
TEST(BookCodesTest, ChapterCountsAgreeWithAPublishedTranslation) {
    fs::path folder = sharedData("web-usfm");
    if (folder.empty()) GTEST_SKIP() << "needs the USFM books of the shared data";
    // Each number is the count of chapters found in the file, not the count in the table.
    const std::map<std::string, int> knownDifferences = {
        {"EST", 10}, // the table counts the additions of the Latin numbering (16)
        {"DAN", 12}, // the table counts Susanna and Bel as chapters 13 and 14
        {"JOL", 3},  // the table follows the Hebrew numbering (4)
        {"BAR", 5},  // the table counts the Letter of Jeremiah as chapter 6
        {"ESG", 7},  // the file holds only the additions (chapters 10 to 16); the table counts 10
    };
    int files = 0;
    std::set<std::string> differencesSeen;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".usfm") continue;
        std::istringstream lines(readFile(entry.path()));
        // Declared inside the loop so that each file starts with no code and a count of zero.
        std::string line, code;
        int chapters = 0;
        while (std::getline(lines, line)) {
            // Searching backwards from position 0 makes this a starts-with test. The marker and
            // its blank take four characters, so the next three are the book code, and the first
            // such line in a file decides.
            if (line.rfind("\\id ", 0) == 0 && code.empty()) code = line.substr(4, 3);
            // Counts the markers and ignores their numbers, which is why a file with chapters 10
            // to 16 gives 7.
            if (line.rfind("\\c ", 0) == 0) ++chapters;
        }
        ++files;
        SCOPED_TRACE(entry.path().filename().string());
        String bookCode = String::fromUtf8(code);
        ASSERT_TRUE(BookCodes::isRecognisedBookId(bookCode)) << code;
        int tableCount = BookCodes::getNumChaptersFromBookCode(bookCode);
        auto known = knownDifferences.find(code);
        if (known == knownDifferences.end()) {
            EXPECT_EQ(tableCount, chapters) << code;
        } else {
            // A listed exception is checked from both sides: the file must still have the recorded
            // count, and the table must still disagree with it.
            EXPECT_EQ(chapters, known->second) << code;
            EXPECT_NE(tableCount, chapters) << code << " no longer differs: drop it from the list";
            differencesSeen.insert(code);
        }
    }
    // Without this count an empty folder would pass, since the loop would check nothing.
    EXPECT_EQ(files, 86);
    // Each listed exception must have been met, so an entry whose book file is missing is noticed.
    EXPECT_EQ(differencesSeen.size(), knownDifferences.size());
    EXPECT_EQ(BookCodes::getNumChaptersFromBookCode(u"2SA"), 24);
    EXPECT_EQ(BookCodes::getNumChaptersFromBookCode(u"ECC"), 12);
}

} // namespace
} // namespace rizezivor
