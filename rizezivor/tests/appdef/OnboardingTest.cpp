// Onboarding screens in the app definition and in the onboarding file.

#include "rizezivor/tests/appdef/MediaTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/config/TranslationMapping.h"
#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorTheme.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::OnboardingScreen;
using common::String;
using namespace appdeftest;
using namespace mediatest;

const char* const kTwoScreens =
    "<onboarding-screens>"
    "<features type=\"onboarding\"><feature name=\"onboarding-show-skip\" value=\"true\"/></features>"
    "<onboarding-screen>"
    "<title type=\"top-title\"><translation lang=\"en\">Welcome</translation><t lang=\"fr\">Bienvenue</t>"
    "<translation>Hello</translation></title>"
    "<title type=\"subtitle\"><translation lang=\"en\">Lost</translation></title>"
    "<onboarding-screen-image><image>onboarding/welcome.png</image></onboarding-screen-image>"
    "<onboarding-screen-image lang=\"fr\"><image>onboarding/bienvenue.png</image></onboarding-screen-image>"
    "<features type=\"onboarding-screen\"><feature name=\"image-max-height\" value=\"50\"/></features>"
    "</onboarding-screen>"
    "<onboarding-screen><title type=\"bottom-subtitle\"><translation lang=\"en\">Read every day</translation></title>"
    "</onboarding-screen>"
    "</onboarding-screens>";

TEST(OnboardingTest, ScreensAreReadWithTheirTextsPicturesAndSettings) {
    Read read = readWithProblems(wrap(kTwoScreens));
    ASSERT_TRUE(read.ok);
    const common::OnboardingScreens& screens = read.library->getOnboardingScreens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens.getFeatures().getValue(u"onboarding-show-skip"), u"true");
    const OnboardingScreen& first = *screens.get(0);
    EXPECT_EQ(first.getTopTitle().size(), 3);
    EXPECT_EQ(first.getTopTitle().getTranslation(u"fr")->getText(), u"Bienvenue");
    EXPECT_EQ(first.getTopTitle().getTranslation(u"default")->getText(), u"Hello");
    EXPECT_FALSE(first.hasTopSubtitle());
    EXPECT_FALSE(first.hasBottomTitle());
    ASSERT_EQ(first.getImages().size(), 2);
    EXPECT_EQ(first.getImages().get(0)->getLanguage(), u"default");
    EXPECT_EQ(first.getImages().get(0)->getImage()->getFilename(), u"onboarding/welcome.png");
    EXPECT_EQ(first.getImages().get(1)->getLanguage(), u"fr");
    EXPECT_EQ(first.getFeatures().getValue(u"image-max-height"), u"50");
    EXPECT_TRUE(screens.get(1)->hasBottomSubtitle());
    EXPECT_FALSE(screens.get(1)->hasTopTitle());
}

TEST(OnboardingTest, ScreensAreWrittenWithTheTextsTheyHave) {
    auto library = readLibrary(wrap(kTwoScreens));
    auto extra = library->getOnboardingScreens().addScreen();
    extra->addImage()->setLanguage(u"x\"y");
    EXPECT_EQ(section(writeBuilder(library), "onboarding-screens"),
              "<onboarding-screens>\r\n"
              "    <features type=\"onboarding\">\r\n"
              "      <feature name=\"onboarding-show-skip\" value=\"true\"/>\r\n"
              "    </features>\r\n"
              "    <onboarding-screen>\r\n"
              "      <title type=\"top-title\">\r\n"
              "        <translation lang=\"en\">Welcome</translation>\r\n"
              "        <translation lang=\"fr\">Bienvenue</translation>\r\n"
              "        <translation>Hello</translation>\r\n"
              "      </title>\r\n"
              "      <onboarding-screen-image lang=\"default\">\r\n"
              "        <image>onboarding/welcome.png</image>\r\n"
              "      </onboarding-screen-image>\r\n"
              "      <onboarding-screen-image lang=\"fr\">\r\n"
              "        <image>onboarding/bienvenue.png</image>\r\n"
              "      </onboarding-screen-image>\r\n"
              "      <features type=\"onboarding-screen\">\r\n"
              "        <feature name=\"image-max-height\" value=\"50\"/>\r\n"
              "      </features>\r\n"
              "    </onboarding-screen>\r\n"
              "    <onboarding-screen>\r\n"
              "      <title type=\"bottom-subtitle\">\r\n"
              "        <translation lang=\"en\">Read every day</translation>\r\n"
              "      </title>\r\n"
              "    </onboarding-screen>\r\n"
              "    <onboarding-screen>\r\n"
              "      <onboarding-screen-image lang=\"x&quot;y\">\r\n"
              "      </onboarding-screen-image>\r\n"
              "    </onboarding-screen>\r\n"
              "  </onboarding-screens>");
    EXPECT_EQ(section(writeApp(newLibrary()), "onboarding-screens"), "");
    expectStableRoundTrip(wrap(kTwoScreens));
}

const char* const kMainFile =
    "<fonts><font family=\"DejaVu Sans\"><filename format=\"truetype\">DejaVuSans.ttf</filename></font></fonts>"
    "<color-scheme name=\"blue\"/>"
    "<color-themes><color-theme name=\"Normal\" enabled=\"true\" default=\"true\"/>"
    "<color-theme name=\"Dark\" enabled=\"true\"/></color-themes>"
    "<colors type=\"main\"><color name=\"PrimaryColor\"><color-mapping theme=\"Normal\" value=\"#112233\"/></color>"
    "</colors>";

const char* const kOnboardingFile =
    "<onboarding-config><onboarding-screens>"
    "<features type=\"onboarding\"><feature name=\"onboarding-show-skip\" value=\"false\"/></features>"
    "<onboarding-screen/><onboarding-screen/><onboarding-screen/>"
    "</onboarding-screens>"
    "<color-scheme name=\"red\"/>"
    "<color-themes><color-theme name=\"Normal\" enabled=\"true\"/>"
    "<color-theme name=\"Dark\" enabled=\"false\" default=\"true\"/></color-themes>"
    "<colors type=\"main\"><color name=\"PrimaryColor\"><color-mapping theme=\"Normal\" value=\"#FF0000\"/></color>"
    "<color name=\"OnboardingBackgroundColor\"><color-mapping theme=\"Normal\" value=\"#ABCDEF\"/></color></colors>"
    "<fonts><font family=\"Noto Sans\"><filename>NotoSans-Regular.ttf</filename></font></fonts>"
    "</onboarding-config>";

TEST(OnboardingTest, TheOnboardingFileAddsNoScreensToAnAppThatHasSome) {
    auto library = readLibrary(wrap(kTwoScreens));
    Read read = readWithProblems(kOnboardingFile, library);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(library->getOnboardingScreens().size(), 2);
    // The shared settings are still taken.
    EXPECT_EQ(library->getOnboardingScreens().getFeatures().getValue(u"onboarding-show-skip"), u"false");

    auto empty = newLibrary();
    ASSERT_TRUE(readWithProblems(kOnboardingFile, empty).ok);
    EXPECT_EQ(empty->getOnboardingScreens().size(), 3);
}

TEST(OnboardingTest, TheOnboardingFileKeepsTheMainFilesColoursAndFonts) {
    auto library = readLibrary(wrap(kMainFile));
    ASSERT_TRUE(readWithProblems(kOnboardingFile, library).ok);
    common::AppConfig& config = library->getAppConfig();
    ASSERT_EQ(config.getFonts().size(), 1);
    EXPECT_EQ(config.getFonts().get(0)->getFamily(), u"DejaVu Sans");
    EXPECT_EQ(config.getColorScheme(), u"blue");
    EXPECT_TRUE(config.getColorThemes().getFromName(u"Dark")->isEnabled());
    EXPECT_TRUE(config.getColorThemes().getFromName(u"Normal")->isDefault());
    EXPECT_FALSE(config.getColorThemes().getFromName(u"Dark")->isDefault());
    EXPECT_EQ(config.getColorDefs().getFromName(u"PrimaryColor")->getColorString(u"Normal"), u"#112233");
    EXPECT_EQ(config.getColorDefs().getFromName(u"OnboardingBackgroundColor")->getColorString(u"Normal"), u"#ABCDEF");
    EXPECT_EQ(library->getOnboardingScreens().size(), 3);

    // An app without fonts of its own takes those of the onboarding file.
    auto bare = newLibrary();
    ASSERT_TRUE(readWithProblems(kOnboardingFile, bare).ok);
    ASSERT_EQ(bare->getAppConfig().getFonts().size(), 1);
    EXPECT_EQ(bare->getAppConfig().getFonts().get(0)->getFamily(), u"Noto Sans");
}

TEST(OnboardingTest, TheOnboardingFileIsCompactAndHoldsOnlyItsSections) {
    auto library = readLibrary(wrap(std::string(kMainFile) + kTwoScreens));
    common::AppConfig& config = library->getAppConfig();
    config.getColorDefs().add(u"OnboardingTitleColor")->updateColorMapping(u"Normal", u"#010203");
    config.getTranslationMappings().add(u"Onboarding_Button_Skip")->getTranslations().addOrModify(u"en", u"Skip");
    config.getTranslationMappings().add(u"Menu_Search")->getTranslations().addOrModify(u"en", u"Search");

    RizezivorConfigWriter writer(library, u"12.1", nullptr);
    writer.getConfigXml(false, common::ConfigWriter::FOR_TOMEWRIGHT);
    std::string file = writer.getOnboardingConfigXml(false).toUtf8();
    EXPECT_EQ(file.rfind("<?xml version=\"1.0\" encoding=\"utf-8\"?><onboarding-config><onboarding-screens>", 0), 0u)
        << file;
    EXPECT_EQ(file.find('\n'), std::string::npos);
    EXPECT_EQ(file.find("app-definition"), std::string::npos);
    EXPECT_EQ(file.find("12.1"), std::string::npos);
    EXPECT_NE(file.find("<color-scheme name=\"blue\"/>"), std::string::npos);
    EXPECT_NE(file.find("OnboardingTitleColor"), std::string::npos);
    EXPECT_EQ(file.find("PrimaryColor"), std::string::npos);
    EXPECT_NE(file.find("DejaVuSans.ttf"), std::string::npos);
    EXPECT_NE(file.find("Onboarding_Button_Skip"), std::string::npos);
    EXPECT_EQ(file.find("Menu_Search"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 20), "</onboarding-config>");

    // Read into a new app, the file gives back the screens and the onboarding strings.
    auto other = newLibrary();
    Read read = readWithProblems(file, other);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(other->getOnboardingScreens().size(), 2);
    EXPECT_NE(other->getAppConfig().getTranslationMappings().getMapping(u"Onboarding_Button_Skip"), nullptr);
    EXPECT_EQ(section(writeBuilder(other), "onboarding-screens"), section(writeBuilder(library), "onboarding-screens"));
}

TEST(OnboardingTest, SampleFragmentSurvivesTheRoundTrip) {
    std::string fragment = readFragment("43-onboarding.xml");
    ASSERT_FALSE(fragment.empty());
    Read read = readWithProblems(wrap(fragment));
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.problems.empty()) << read.problems[0].toUtf8();
    ASSERT_EQ(read.library->getOnboardingScreens().size(), 2);
    EXPECT_TRUE(read.library->getOnboardingScreens().get(1)->hasBottomSubtitle());
    expectStableRoundTrip(wrap(fragment));
}

} // namespace
} // namespace rizezivor
