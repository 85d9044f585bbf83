// The resource chooser page: the offered collections in library order with their check-box
// pictures and escaped titles, and in the real web engine one "R-n" per tap on an entry (its
// picture, title or box) and changeCheckbox switching the picture.

#include "common/tests/writer/engine/EngineTestBase.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceConfig.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/ResourceDisplayWriter.h"

#include <gmock/gmock.h>

#include <optional>

namespace rizezivor {
namespace {

using common::String;
using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Collections A (offered, shown), B (not offered), C (offered, titled with markup), D (no setting).
struct ChooserFixture {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    // Declared after the fixture, so it is destroyed first, while the library it was made with
    // still exists.
    std::optional<pagetest::InstalledStrings> strings;

    ChooserFixture() {
        strings.emplace(*fixture.library);
        ResourceCollections& collections = fixture.library->getResourceCollections();
        // The collections belong to the library but these settings to one book collection; the
        // page is made from both.
        ResourceConfig& settings = fixture.collection->getResourceConfig();
        for (const char16_t* id : {u"A", u"B", u"C", u"D"}) collections.add(String(id))->setTitle(String(u"Notes ") + id);
        // Positions count from 0, so this is C. If its title were taken as markup, the broken
        // picture would run the handler and leave the page.
        collections.get(2)->setTitle(u"<img src=x onerror=\"location='X'\">Notes & more");
        settings.getOrAddResourceCollectionConfigFromId(u"A")->setDisplayed(true);
        settings.getOrAddResourceCollectionConfigFromId(u"B")->setAvailable(false);
        // Asking for the entry is enough to have C offered, with its box not ticked. D never gets
        // an entry and so stays off the page.
        settings.getOrAddResourceCollectionConfigFromId(u"C");
    }

    // Writes the page anew on each call, so a test can change the theme or the settings and call
    // it again.
    String page() { return ResourceDisplayWriter(fixture.library).getHtmlForResourceConfig(*fixture.collection); }
};

TEST(ResourceChooserPageTest, OfferedCollectionsAreNumberedAmongThemselvesWithTitlesAsText) {
    ChooserFixture f;
    const std::string html = f.page().toUtf8();
    EXPECT_NE(html.find("<body class=\"resource-config\">"), std::string::npos);
    EXPECT_NE(html.find("Choose the resources to display with this text"), std::string::npos);
    EXPECT_NE(html.find("id=\"R-0\""), std::string::npos);
    // Numbers go to offered entries only: A is R-0 and C is R-1, though B stands between them in
    // the library.
    EXPECT_NE(html.find("id=\"R-1\""), std::string::npos);
    EXPECT_EQ(html.find("id=\"R-2\""), std::string::npos);
    EXPECT_EQ(html.find("Notes B"), std::string::npos);
    EXPECT_EQ(html.find("Notes D"), std::string::npos);
    EXPECT_NE(html.find("<img id=\"I-0\" src=\"ic_checkbox_24_black.png\">"), std::string::npos);
    EXPECT_NE(html.find("<img id=\"I-1\" src=\"ic_checkbox_outline_24_black.png\">"), std::string::npos);
    // The search ends at the equals sign, so it does not depend on how the quotes after it are
    // written.
    EXPECT_NE(html.find("&lt;img src=x onerror="), std::string::npos) << html;
    EXPECT_NE(html.find("&gt;Notes &amp; more"), std::string::npos) << html;
    EXPECT_NE(html.find("resource-config-checkbox-left"), std::string::npos);

    f.fixture.library->getConfig().setCurrentColorTheme(u"Dark");
    const std::string dark = f.page().toUtf8();
    EXPECT_NE(dark.find("<img id=\"I-0\" src=\"ic_checkbox_24_white.png\">"), std::string::npos);
    // The page's script has its own pair of picture names. They must follow the theme too, or a
    // switched box would get a black picture on a dark page.
    EXPECT_NE(dark.find("'ic_checkbox_24_white.png' : 'ic_checkbox_outline_24_white.png'"), std::string::npos);

    f.fixture.collection->getResourceConfig().clear();
    const std::string none = f.page().toUtf8();
    EXPECT_NE(none.find("<div class=\"resource-config-items\">"), std::string::npos);
    // The closing quote matters: without it the search would find the "resource-config-items"
    // container, which is there even with no entries.
    EXPECT_EQ(none.find("resource-config-item\""), std::string::npos);
}

// Adds nothing, but TEST_F needs a fixture class to run the engine base's set-up.
class ResourceChooserEngineTest : public common::testing::EngineTestBase {};

TEST_F(ResourceChooserEngineTest, EachTapSendsOneEntryCodeAndTheHostSwitchesPictures) {
    ChooserFixture f;
    PageProbe probe;
    const int page = probe.load(f.page());
    // The tap lands on the title inside the entry, and the code must be the entry's own.
    probe.tap("#R-1 .resource-config-title");
    probe.waitForNavigations(1);
    probe.tap("#I-0");
    probe.waitForNavigations(2);
    probe.tap(".resource-config-heading"); // outside every entry: nothing
    // C starts unticked and A ticked, so both calls have to change a picture; a function that did
    // nothing would fail here.
    const int ticked = probe.eval("changeCheckbox(1, true); document.getElementById('I-1').getAttribute('src')");
    const int cleared = probe.eval("changeCheckbox(0, false); document.getElementById('I-0').getAttribute('src')");
    // Counts real image elements inside the titles: zero shows that C's title stayed text in the
    // parsed page as well.
    const int markup = probe.eval("document.querySelectorAll('.resource-config-title img').length");
    probe.idle(300);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    // The codes come in the order of the taps, and neither the heading nor the two picture
    // switches add one.
    EXPECT_THAT(run.getCodesOfPage(page), ElementsAre("R-1", "R-0")) << run.describe();
    EXPECT_EQ(run.getValue(ticked), "ic_checkbox_24_black.png");
    EXPECT_EQ(run.getValue(cleared), "ic_checkbox_outline_24_black.png");
    EXPECT_EQ(run.getValue(markup), "0");
}

} // namespace
} // namespace rizezivor
