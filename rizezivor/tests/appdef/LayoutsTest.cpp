// Layouts, the collections each layout shows, and tab types in the app definition.

#include "rizezivor/tests/appdef/AudioTestSupport.h"
#include "rizezivor/tests/appdef/MediaTestSupport.h"

#include "common/appdef/IconTextLayout.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/config/LayoutItem.h"
#include "rizezivor/config/LayoutItems.h"
#include "rizezivor/config/LayoutsConfig.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/BookCollection.h"

#include <gtest/gtest.h>


namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace audiotest;
using mediatest::Read;

Read read(const std::string& body, const char* type = "QELMO") {
    auto library = newLibrary(String::fromUtf8(type) == u"TOLVE" ? common::TomewrightProgram::TOLVE
                                                                 : common::TomewrightProgram::QELMO);
    Read result = mediatest::readWithProblems(wrap(body, type), library);
    EXPECT_TRUE(result.ok);
    return result;
}

std::shared_ptr<LayoutConfig> layoutOf(const std::shared_ptr<AppLibrary>& library, const LayoutMode& mode) {
    return library->getConfig().getLayoutsConfig().getLayoutConfig(mode);
}

TEST(LayoutsTest, DefaultModeIsReadAndAnUnknownOneIsReported) {
    auto two = read("<layouts default=\"two\"/>");
    EXPECT_EQ(two.library->getConfig().getLayoutsConfig().getDefaultLayoutMode(), LayoutMode::TWO_PANE);
    auto unknown = read("<layouts default=\"double\"/>");
    EXPECT_EQ(unknown.library->getConfig().getLayoutsConfig().getDefaultLayoutMode(), LayoutMode::SINGLE_PANE);
    ASSERT_EQ(unknown.problems.size(), 1u);
    EXPECT_GE(unknown.problems.front().indexOf(u"double"), 0);
}

TEST(LayoutsTest, OnlyTrueInAnyCaseEnablesALayout) {
    const struct {
        const char* attribute;
        bool enabled;
    } cases[] = {{" enabled=\"false\"", false}, {" enabled=\"TRUE\"", true}, {" enabled=\"yes\"", false},
                 {" enabled=\"1\"", false},     {"", true}};
    for (const auto& c : cases) {
        auto result = read(std::string("<layouts><layout mode=\"verse-by-verse\"") + c.attribute + "/></layouts>");
        EXPECT_EQ(layoutOf(result.library, LayoutMode::VERSE_BY_VERSE)->isEnabled(), c.enabled) << c.attribute;
    }
}

TEST(LayoutsTest, LayoutCollectionsNameCollectionsThatExist) {
    auto result = read("<books id=\"C01\"><book-collection-name>My Bible</book-collection-name></books>"
                       "<layouts><layout mode=\"two\">"
                       "<layout-collection id=\"C01\"/><layout-collection id=\"C02\"/>"
                       "<layout-collection id=\"C01\" type=\"notes\"/><layout-collection id=\"C01\" type=\"aside\"/>"
                       "<layout-collection name=\"My Bible\"/><layout-collection name=\"Other\"/>"
                       "<layout-collection/></layout>"
                       "<layout mode=\"triple\"><layout-collection id=\"C01\"/></layout></layouts>");
    const auto& items = layoutOf(result.library, LayoutMode::TWO_PANE)->getItems();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.get(0)->getType(), LayoutItemType::MAIN);
    EXPECT_EQ(items.get(1)->getType(), LayoutItemType::NOTES);
    EXPECT_EQ(items.get(2)->getBookCollectionId(), u"C01") << "the name becomes the collection's id";
    EXPECT_EQ(items.get(3)->getBookCollectionId(), u"Other") << "kept when no collection has the name";
    for (auto mode : {LayoutMode::SINGLE_PANE, LayoutMode::VERSE_BY_VERSE}) {
        EXPECT_TRUE(layoutOf(result.library, mode)->getItems().isEmpty());
    }
    EXPECT_EQ(result.problems.size(), 2u) << "the unknown item type and the unknown mode";
}

TEST(LayoutsTest, LayoutsAreWrittenForTheScriptureEditionOnly) {
    auto library = read("").library;
    layoutOf(library, LayoutMode::TWO_PANE)->getItems().add(LayoutItemType::NOTES, u"C&1");
    layoutOf(library, LayoutMode::SINGLE_PANE)->getItems().add(LayoutItemType::MAIN, u"C01");
    EXPECT_EQ(writeCompact(library, [](RizezivorConfigWriter& w) { w.writeLayoutsConfig(); }),
              "<layouts default=\"single\">"
              "<layout mode=\"single\" enabled=\"true\"><layout-collection id=\"C01\"/></layout>"
              "<layout mode=\"two\" enabled=\"true\"><layout-collection id=\"C&amp;1\" type=\"notes\"/>"
              "<features type=\"layout\"><e name=\"link\" value=\"true\"/><e name=\"size-portrait\" value=\"60\"/>"
              "<e name=\"size-landscape\" value=\"60\"/></features></layout>"
              "<layout mode=\"verse-by-verse\" enabled=\"true\"></layout></layouts>");
    auto reading = read("", "TOLVE").library;
    EXPECT_EQ(writeCompact(reading, [](RizezivorConfigWriter& w) { w.writeLayoutsConfig(); }), "");
}

TEST(LayoutsTest, TabTypesAreReadWithNameStyleAndLayout) {
    auto result = read("<tab-types><tab-type id=\"2\" style=\"text\"><tab-name><translation>Notes</translation>"
                       "<translation lang=\"fr\">Remarques</translation></tab-name></tab-type>"
                       "<tab-type id=\"2\" style=\"both\" layout=\"stacked\"/>"
                       "<tab-type id=\"\" style=\"both\"/><tab-type id=\"4\" style=\"wide\" layout=\"up\"/></tab-types>");
    const auto& tabTypes = result.library->getConfig().getTabTypes();
    ASSERT_EQ(tabTypes.size(), 3) << "a blank id adds nothing; the same id twice gives two";
    EXPECT_EQ(tabTypes.get(0)->getStyle(), TabStyle::TEXT);
    EXPECT_EQ(tabTypes.get(0)->getLayout(), common::IconTextLayout::INLINE);
    EXPECT_EQ(tabTypes.get(0)->getName(u"fr"), u"Remarques");
    EXPECT_EQ(tabTypes.get(1)->getLayout(), common::IconTextLayout::STACKED);
    EXPECT_EQ(tabTypes.get(2)->getStyle(), TabStyle::IMAGE) << "an unknown style keeps the default";
    EXPECT_EQ(result.problems.size(), 2u);
}

TEST(LayoutsTest, TabTypesAreWrittenWithLayoutOnlyForBoth) {
    auto library = read("<tab-types><tab-type id=\"2\" style=\"text\"><tab-name><translation>Notes</translation>"
                        "</tab-name></tab-type><tab-type id=\"a&amp;b\" style=\"both\" layout=\"stacked\"/></tab-types>")
                       .library;
    EXPECT_EQ(writeCompact(library, [](RizezivorConfigWriter& w) { w.writeTabTypes(1); }),
              "<tab-types><tab-type id=\"2\" style=\"text\"><tab-name><t>Notes</t></tab-name></tab-type>"
              "<tab-type id=\"a&amp;b\" style=\"both\" layout=\"stacked\"><tab-name></tab-name></tab-type></tab-types>");
    library->getConfig().getTabTypes().setDefault(true);
    EXPECT_EQ(writeCompact(library, [](RizezivorConfigWriter& w) { w.writeTabTypes(1); }, false, false), "")
        << "the builder leaves out its default list";
    EXPECT_NE(writeCompact(library, [](RizezivorConfigWriter& w) { w.writeTabTypes(1); }), "");
    auto empty = read("").library;
    EXPECT_EQ(writeCompact(empty, [](RizezivorConfigWriter& w) { w.writeTabTypes(1); }), "");
}

TEST(LayoutsTest, LayoutsAndTabTypesSurviveTheRoundTrip) {
    const std::string body = "<books id=\"C01\"><book-collection-name>One</book-collection-name></books>"
                             "<layouts default=\"verse-by-verse\"><layout mode=\"two\" enabled=\"false\">"
                             "<layout-collection id=\"C01\" type=\"notes\"/></layout></layouts>"
                             "<tab-types><tab-type id=\"7\" style=\"both\" layout=\"stacked\"><tab-name>"
                             "<translation>Bible &amp; notes</translation></tab-name></tab-type></tab-types>";
    for (bool forApp : {true, false}) {
        auto library = roundTrip(wrap(body), forApp);
        const auto& layouts = library->getConfig().getLayoutsConfig();
        EXPECT_EQ(layouts.getDefaultLayoutMode(), LayoutMode::VERSE_BY_VERSE);
        auto two = layoutOf(library, LayoutMode::TWO_PANE);
        EXPECT_FALSE(two->isEnabled());
        ASSERT_EQ(two->getItems().size(), 1);
        EXPECT_EQ(two->getItems().get(0)->getType(), LayoutItemType::NOTES);
        ASSERT_EQ(library->getConfig().getTabTypes().size(), 1);
        EXPECT_EQ(library->getConfig().getTabTypes().get(0)->getName(u"default"), u"Bible & notes");
    }
}

} // namespace
} // namespace rizezivor
