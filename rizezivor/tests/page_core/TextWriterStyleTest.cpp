/*
 * Checks that style rules written by TextWriter carry the collection and book in their selector,
 * so that styles of different books can stand in one page. The writer collects the rules as they
 * are added, and the test reads them all at the end.
 */
#include "rizezivor/writer/TextWriter.h"

#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

// Inherits the constructors and gives the tests a way to read the HTML collected so far.
class PageProbe : public TextWriter {
public:
    using TextWriter::TextWriter;
    String page() const { return getHtml(); }
};

TEST(TextWriterStyleTest, RulesAreScopedToCollectionAndBook) {
    auto fixture = pagetest::PageFixture::make();
    auto book = std::make_shared<Book>();
    book->setBookId(u"GEN");
    StylesInfo& info = fixture.collection->getStylesInfo();
    info.setTextFontFamily(u"DejaVu Serif");
    // Only div.title is defined; div.x is left out on purpose to reach the fallback.
    info.getStyles().add(std::make_shared<common::Style>(String(u"div.title"), String(u"color: #112233;")));

    PageProbe writer(fixture.library, common::ExportType::APP);
    writer.addSpecificStyleDefinition(u"div.title", nullptr, u"Normal", *fixture.collection, book, info);
    // Without a book the selector ends after the collection, as in div.x-bcC01.
    writer.addSpecificStyleDefinition(u"div.x", nullptr, u"Normal", *fixture.collection, nullptr, info);
    info.setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    // The same selector is written again with the other direction. Rules are appended, so both
    // versions are found in the page.
    writer.addSpecificStyleDefinition(u"div.x", nullptr, u"Normal", *fixture.collection, nullptr, info);

    String page = writer.page();
    EXPECT_NE(page.indexOf(u"div.title-bcC01-bkGEN { color: #112233;"), -1) << page;
    // A style the collection lacks still gets its font and the alignment of its direction.
    EXPECT_NE(page.indexOf(u"div.x-bcC01 { font-family: DejaVu Serif; text-align: left; }"), -1) << page;
    EXPECT_NE(page.indexOf(u"div.x-bcC01 { font-family: DejaVu Serif; text-align: right; }"), -1) << page;
}

} // namespace
} // namespace rizezivor
