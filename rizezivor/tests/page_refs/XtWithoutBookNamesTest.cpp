// A "\xt" span whose target names a book of a collection whose books have no names (read from
// "\id" alone): the shown text stays whole whether or not a link can be made.

#include "RefsTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor::refstest {
namespace {

TEST(XtWithoutBookNames, ShownTextStaysWhole) {
    auto fixture = pagetest::PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning."}));
    RefWriter writer(fixture.library, common::ExportType::APP);
    writer.useDefaultSeparators();
    Links links;
    writer.setCurrentPage(fixture.collection, &links);
    common::String html = writer.processReferences(u"See \\xt the first verse|GEN 1:1\\xt* again.", &links,
                                                   fixture.collection, book);
    EXPECT_NE(html.indexOf(u"the first verse"), -1) << html.toUtf8();
    EXPECT_EQ(html.indexOf(u"Gthe"), -1) << html.toUtf8();
    EXPECT_TRUE(html.startsWith(u"See ")) << html.toUtf8();
    EXPECT_TRUE(html.endsWith(u" again.")) << html.toUtf8();
    // The target's book code is shown nowhere: the link (or the plain text) is the shown text.
    EXPECT_EQ(html.indexOf(u"GEN"), -1) << html.toUtf8();
}

} // namespace
} // namespace rizezivor::refstest
