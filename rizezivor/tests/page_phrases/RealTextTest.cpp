/*
 * Runs the writer's text selection and notification code over the whole book of John, to check the
 * results on real markup. Verses of chapter 2 are selected by id, and the text is searched for
 * words that must be present and for leftovers of notes or backslash markers. Counting curly
 * quotation marks shows whether they pair up.
 */
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/WebBible.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;

// Compares single UTF-16 units, which is enough for the curly quotation marks counted here.
int countOf(const String& text, char16_t ch) {
    int count = 0;
    for (char16_t c : text) count += c == ch ? 1 : 0;
    return count;
}

/// Selected text from a real book: notes and character markup gone, quotations balanced.
TEST(RealTextTest, SelectedVersesOfJohn) {
    common::StringList lines = pagetest::readWebBook("73-JHNeng-web.usfm");
    // Without the sample the test is skipped, not failed, so a run without failures may have
    // checked none of this.
    if (lines.empty()) GTEST_SKIP() << "sample text not present";
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(lines);
    auto writer = fixture.writer();
    auto chapter = book->getChapter(2);
    ASSERT_TRUE(chapter);

    SelectedTextItems items;
    items.add(u"16");
    items.add(u"17");
    const String text = writer->getSelectedText(fixture.collection, book, chapter, &items);
    EXPECT_TRUE(text.startsWith(u"To those who sold the doves, he said, “Take these things out of here!")) << text;
    EXPECT_TRUE(text.contains(u"“Zeal for your house will eat me")) << text;
    EXPECT_FALSE(text.contains(u"Psalm")) << text;
    EXPECT_FALSE(text.contains(u"\\")) << text;
    EXPECT_EQ(countOf(text, u'“'), countOf(text, u'”')) << text;

    // The first verse of a quotation that runs on gets its closing mark.
    SelectedTextItems first;
    first.add(u"19");
    const String opened = writer->getSelectedText(fixture.collection, book, chapter, &first);
    EXPECT_EQ(countOf(opened, u'“'), countOf(opened, u'”')) << opened;

    // No book is passed here; it has to be found in the collection by its id JHN.
    const String notification =
        writer->getNotificationVerseText(fixture.collection, Reference(u"C01", u"JHN", 3, u"16"));
    EXPECT_TRUE(notification.contains(u"For God so loved the world")) << notification;
    EXPECT_FALSE(notification.contains(u"\\")) << notification;
}

} // namespace
} // namespace rizezivor
