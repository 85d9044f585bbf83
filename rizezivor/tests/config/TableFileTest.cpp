#include "rizezivor/config/TableFile.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace rizezivor {
namespace {

TEST(TableFileTest, ReadsDataRowsAfterTheHeaderSkippingNotes) {
    const std::string_view data = "# a note\n"
                                  "\n"
                                  "edition\tid\ttext\n"
                                  "both\tA\tfirst\r\n"
                                  "# another note\n"
                                  "reading\tB\t\n"
                                  "scripture\tC\tlast";
    const auto rows = TableFile::readRows(data, "T.tsv", 3);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].lineNumber, 4);
    EXPECT_EQ(rows[0].cells[2], "first"); // the carriage return of a CRLF line is dropped
    EXPECT_EQ(rows[1].cells[2], "");      // an empty last cell is a cell
    EXPECT_EQ(rows[2].lineNumber, 7);
    EXPECT_EQ(rows[2].cells[2], "last");
}

TEST(TableFileTest, MalformedRowsFailNamingFileAndLine) {
    try {
        TableFile::readRows("h1\th2\nonly-one-cell\n", "T.tsv", 2);
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "T.tsv line 2: expected 2 cells");
    }
    EXPECT_THROW(TableFile::readRows("h1\th2\na\tb\tc\n", "T.tsv", 2), std::logic_error);
    EXPECT_THROW(TableFile::readEditions("Both", "T.tsv", 3), std::logic_error);
}

TEST(TableFileTest, EditionMarksAndEscapes) {
    struct Case {
        std::string_view mark;
        bool scripture;
        bool reading;
    };
    for (const Case& c : {Case{"both", true, true}, Case{"scripture", true, false}, Case{"reading", false, true}}) {
        const auto editions = TableFile::readEditions(c.mark, "T.tsv", 1);
        EXPECT_EQ(editions.scripture, c.scripture) << c.mark;
        EXPECT_EQ(editions.reading, c.reading) << c.mark;
    }
    EXPECT_EQ(TableFile::unescape("a\\nb"), "a\nb");
    EXPECT_EQ(TableFile::unescape("a\\\\nb"), "a\\nb");
    EXPECT_EQ(TableFile::unescape("\\u0300 and \\"), "\\u0300 and \\"); // other backslashes stay
}

} // namespace
} // namespace rizezivor
