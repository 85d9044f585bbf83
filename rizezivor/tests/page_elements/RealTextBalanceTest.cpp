/*
 * Writes every chapter of three real books in four layouts and checks that the tags balance, which
 * catches combinations of markers that the small hand-made lists do not cover.
 */
#include "ElementsTestSupport.h"
#include "rizezivor/tests/pagesupport/WebBible.h"

#include "rizezivor/config/LayoutMode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rizezivor::pagetest {
namespace {

// Whole books of real text, every chapter written alone: each must close what it opens.
TEST(RealText, EveryChapterHasBalancedMarkup) {
    for (const char* file : {"20-PSAeng-web.usfm", "70-MATeng-web.usfm", "18-ESTeng-web.usfm"}) {
        const common::StringList lines = readWebBook(file);
        // Leaves the whole test, not just this book: the remaining files are not tried either.
        if (lines.empty()) GTEST_SKIP() << "no data " << file;
        struct Layout {
            const char16_t* position;
            const char16_t* verseLayout;
            bool verseByVerse;
        };
        for (const Layout& layout : {Layout{u"drop-cap", u"", false}, Layout{u"top", u"", false},
                                     Layout{u"drop-cap", u"one-per-line", false}, Layout{u"top", u"", true}}) {
            // The settings below change the library and the book, so each layout starts from a new
            // fixture.
            PageFixture fixture = PageFixture::make();
            auto book = fixture.addBook(lines);
            book->getFeatures().setValue(u"chapter-number-format", layout.position);
            fixture.library->getConfig().getFeatures().setValue(u"verse-layout", layout.verseLayout);
            if (layout.verseByVerse) fixture.library->getConfig().setLayoutMode(LayoutMode::VERSE_BY_VERSE);
            // One writer serves all chapters of the book, so state left over from one chapter
            // would show up in the next.
            ElementsWriter writer(fixture.library, common::ExportType::APP);
            auto& chapters = book->getChapters();
            for (int i = 0; i < chapters.size(); ++i) {
                const auto& chapter = chapters.get(i);
                Links links;
                common::String sb(u"");
                writer.writeElements(*chapter->getElements(), fixture.collection, book, chapter, sb, links);
                const std::string html = flat(sb);
                // The output is collected per chapter, so one chapter's stray tag cannot be
                // balanced by another's. The first fault ends the test and names the file and
                // chapter.
                ASSERT_EQ(tagBalanceFault(html), "") << file << " chapter " << chapter->getChapterNumberAsString().toUtf8();
                ASSERT_FALSE(html.empty());
            }
        }
    }
}

} // namespace
} // namespace rizezivor::pagetest
