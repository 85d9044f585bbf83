/*
 * Runs real books through the writer for three export types and counts the structural tags in each
 * chapter's page. It looks only at the frame of the page, not at its wording. A missing data file
 * skips the whole test at that point, including the books that would come after it.
 */
#include "rizezivor/tests/page_frame/FrameTestWriter.h"
#include "rizezivor/tests/pagesupport/WebBible.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace rizezivor::pagetest {
namespace {

using common::String;

// Moves on by one unit after each hit, so overlapping matches would count too. The tags searched
// for cannot overlap themselves.
int occurrences(const String& text, const char16_t* piece) {
    int count = 0;
    for (int i = text.indexOf(piece); i >= 0; i = text.indexOf(piece, i + 1)) ++count;
    return count;
}

// Real books of different shapes (prose with notes, poetry, a short letter): every chapter
// page of every export type is one whole document whose divisions all close.
TEST(FrameWebCorpus, EveryChapterPageIsWholeAndBalanced) {
    for (const char* name : {"70-MATeng-web.usfm", "20-PSAeng-web.usfm", "95-JUDeng-web.usfm"}) {
        common::StringList lines = readWebBook(name);
        if (lines.empty()) GTEST_SKIP() << "WEB data not found";
        PageFixture fixture = PageFixture::make();
        auto book = fixture.addBook(lines);
        for (auto type : {common::ExportType::APP, common::ExportType::EPUB, common::ExportType::HTML}) {
            auto writer = frameWriter(fixture, type);
            for (const auto& chapter : book->getChapters()) {
                String page = writer->getHtmlForChapter(fixture.collection, book, chapter);
                SCOPED_TRACE(std::string(name) + " chapter " + std::to_string(chapter->getChapterNumber()) +
                             " type " + std::to_string(type.ordinal()));
                EXPECT_EQ(occurrences(page, u"<head>"), 1);
                EXPECT_EQ(occurrences(page, u"</head>"), 1);
                EXPECT_EQ(occurrences(page, u"<body "), 1);
                EXPECT_EQ(occurrences(page, u"</body>"), 1);
                // The opening piece has no closing bracket, so divisions with attributes are
                // counted as well. Equal totals show that every division closes, but not that the
                // order of nesting is right.
                EXPECT_EQ(occurrences(page, u"<div"), occurrences(page, u"</div>"));
                EXPECT_TRUE(page.endsWith((u"</html>" + common::BaseWriter::NEWLINE).view()));
            }
        }
    }
}

} // namespace
} // namespace rizezivor::pagetest
