/*
 * Checks how the page writer derives text size and line height from the reader's setting and the
 * defaults of the collections. The reader's value is multiplied by the ratio of the shown
 * collection's or book's default to the first collection's default. The settings go into the
 * fixture's library, and the writer built over it is then asked for the results.
 */
#include "rizezivor/tests/page_frame/FrameTestWriter.h"

#include "rizezivor/config/StylesInfo.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

TEST(FrameTextSize, SizeAndLineHeightScaleByTheFirstCollection) {
    struct Case {
        int readerSize, collectionSize, readerLineHeight, collectionLineHeight;
        int expectedSize, expectedLineHeight;
    };
    // The expected numbers rest on first-collection defaults of 20 for size and 120 for line
    // height. In the last row, 10 x 30 / 20 = 15 and 100 x 60 / 120 = 50.
    const Case cases[] = {
        {20, 18, 120, 120, 18, 120},
        {25, 18, 120, 150, 22, 150}, // 25 x 0.9 = 22.5, truncated
        {20, 20, 140, 120, 20, 140},
        {10, 30, 100, 60, 15, 50},
    };
    for (const Case& c : cases) {
        PageFixture fixture = PageFixture::make();
        auto second = fixture.library->addBookCollection(u"C02");
        second->getStylesInfo().setDefaultTextSize(c.collectionSize);
        second->getStylesInfo().setDefaultLineHeight(c.collectionLineHeight);
        fixture.library->getConfig().setFontSize(c.readerSize);
        fixture.library->getConfig().setLineHeight(c.readerLineHeight);
        auto writer = frameWriter(fixture);
        EXPECT_EQ(writer->getCurrentFontSizeForBook(second, nullptr), c.expectedSize);
        EXPECT_EQ(writer->getCurrentFontSizeForBookCollection(second), c.expectedSize);
        EXPECT_EQ(writer->getCurrentLineHeightForBook(second, nullptr), c.expectedLineHeight);
        EXPECT_EQ(writer->getDefaultLineHeightForBook(second, nullptr), 120);
    }
}

TEST(FrameTextSize, ABookUsesItsOwnDefaultsUnlessItDefers) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One."}));
    fixture.library->getConfig().setFontSize(20);
    book->getStylesInfo().setDefaultTextSize(30);
    auto writer = frameWriter(fixture);

    book->getStylesInfo().setUseDefaults(true);
    EXPECT_EQ(writer->getCurrentFontSizeForBook(fixture.collection, book), 20);
    // The same writer is asked again, so the flag has to be read on each call. Now 20 x 30 / 20 =
    // 30.
    book->getStylesInfo().setUseDefaults(false);
    EXPECT_EQ(writer->getCurrentFontSizeForBook(fixture.collection, book), 30);
}

// A default of 0 cannot serve as a divisor, so no ratio is applied and 22 comes back unscaled.
TEST(FrameTextSize, AFirstCollectionWithoutADefaultLeavesTheReadersValue) {
    PageFixture fixture = PageFixture::make();
    fixture.collection->getStylesInfo().setDefaultTextSize(0);
    fixture.library->getConfig().setFontSize(22);
    auto writer = frameWriter(fixture);
    EXPECT_EQ(writer->getCurrentFontSizeForBook(fixture.collection, nullptr), 22);
}

} // namespace
} // namespace rizezivor::pagetest
