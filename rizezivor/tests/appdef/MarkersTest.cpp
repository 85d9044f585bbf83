#include "rizezivor/tests/appdef/ScriptureTestSupport.h"

#include "rizezivor/config/Config.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using common::StyleType;
using namespace appdeftest;
using namespace scripturetest;

std::shared_ptr<Marker> marker(const std::shared_ptr<AppLibrary>& library, const String& name) {
    return library->getConfig().getMarkers().get(name);
}

TEST(MarkersTest, MarkerTypesFollowTheStyleType) {
    struct Case {
        const char* element;
        std::optional<StyleType> styleType;
        SfmMarkerTypeSet markerTypes;
    };
    const Case cases[] = {
        {"<marker name=\"zz\" type=\"paragraph\"/>", StyleType::PARAGRAPH_STYLE, {SfmMarkerType::PARAGRAPH}},
        {"<marker name=\"zz\" type=\"character\"/>", StyleType::CHARACTER_STYLE,
         {SfmMarkerType::CHARACTER_STYLING, SfmMarkerType::INLINE}},
        {"<marker name=\"zz\" type=\"none\"/>", StyleType::NONE, {}},
        {"<marker name=\"zz\" type=\"bold\"/>", std::nullopt, {}},
    };
    for (const Case& c : cases) {
        auto read = readWithProblems(wrap(std::string("<markers>") + c.element + "</markers>"));
        auto zz = marker(read.library, u"zz");
        ASSERT_TRUE(zz) << c.element;
        EXPECT_EQ(zz->getStyleType(), c.styleType) << c.element;
        EXPECT_EQ(zz->getMarkerTypes(), c.markerTypes) << c.element;
        EXPECT_TRUE(zz->isCustom());
        EXPECT_EQ(read.problems.empty(), c.styleType.has_value()) << c.element;
    }
    auto library = readLibrary(wrap("<markers><marker name=\"zz\"/><marker type=\"paragraph\"/></markers>"));
    EXPECT_FALSE(marker(library, u"zz"));
}

TEST(MarkersTest, MarkerReplacesAStandardMarker) {
    auto library = readLibrary(wrap("<markers><marker name=\"p\" type=\"character\"/></markers>"));
    EXPECT_EQ(marker(library, u"p")->getStyleType(), StyleType::CHARACTER_STYLE);
}

TEST(MarkersTest, CustomMarkersAreWrittenBackInNameOrder) {
    const std::string xml = wrap(featurestest::readFragment("82-markers-youversion.xml"));
    std::string builder;
    expectStableBuilderRoundTrip(xml, &builder);
    EXPECT_NE(builder.find("  <markers>\r\n"
                           "    <marker name=\"qq\" type=\"paragraph\"/>\r\n"
                           "    <marker name=\"wj2\" type=\"character\"/>\r\n"
                           "    <marker name=\"zfig\" type=\"none\"/>\r\n"
                           "  </markers>\r\n"),
              std::string::npos)
        << builder;
    EXPECT_EQ(writeBuilder(newLibrary()).find("<markers"), std::string::npos);
}

TEST(MarkersTest, MarkerWithoutStyleTypeIsWrittenAsNone) {
    auto library = readLibrary(wrap("<markers><marker name=\"a&amp;b\" type=\"bold\"/></markers>"));
    EXPECT_NE(writeApp(library).find("<markers><marker name=\"a&amp;b\" type=\"none\"/></markers>"), std::string::npos);
}

TEST(MarkersTest, AppKeysAreKeptInTheFormTheyWereRead) {
    auto library = readLibrary(wrap("<youversion><app-key>PLAIN</app-key><app-key encrypted=\"true\">CIPHER</app-key>"
                                    "<app-key encrypted=\"no\">PLAIN2</app-key></youversion>"));
    const YouVersionConfig& config = library->getYouVersionConfig();
    EXPECT_EQ(config.getAppKey(), u"PLAIN2");
    EXPECT_EQ(config.getAppKeyEncrypted(), u"CIPHER");
    // The builder keeps the enciphered key; the app gets the clear one.
    EXPECT_EQ(element(writeBuilder(library), "youversion"),
              "<youversion>\r\n    <app-key encrypted=\"true\">CIPHER</app-key>\r\n  </youversion>");
    EXPECT_EQ(element(writeApp(library), "youversion"), "<youversion><app-key>PLAIN2</app-key></youversion>");
}

TEST(MarkersTest, AKeyReadOnlyEncipheredIsNeverWrittenInClear) {
    const std::string xml = wrap(featurestest::readFragment("82-markers-youversion.xml"));
    for (bool forApp : {false, true}) {
        auto library = roundTrip(xml, forApp);
        const YouVersionConfig& config = library->getYouVersionConfig();
        EXPECT_EQ(config.getAppKeyEncrypted(), u"ZW5jaXBoZXJlZC1leGFtcGxlLWtleQ==") << forApp;
        EXPECT_EQ(config.getAppKey(), u"") << forApp;
        EXPECT_TRUE(config.isAddBiblesInAppEnabled()) << forApp;
    }
}

TEST(MarkersTest, AKeyReadInClearSurvivesTheBuilderForm) {
    auto library = roundTrip(wrap("<youversion><app-key>K&amp;&lt;1</app-key></youversion>"), false);
    EXPECT_EQ(library->getYouVersionConfig().getAppKey(), u"K&<1");
    EXPECT_EQ(library->getYouVersionConfig().getAppKeyEncrypted(), u"");
}

TEST(MarkersTest, EmptySettingsWriteNoYouVersionElement) {
    auto library = newLibrary();
    library->getYouVersionConfig();
    EXPECT_EQ(writeBuilder(library).find("<youversion"), std::string::npos);
}

} // namespace
} // namespace rizezivor
