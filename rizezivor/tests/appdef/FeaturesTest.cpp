#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/Keys.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/features/Features.h"
#include "common/xml/XmlAttributes.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/parser/ConfigHandler.h"
#include "common/services/FirebaseConfig.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/tests/appdef/FeaturesTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::Features;
using common::String;
using namespace appdeftest;
using namespace featurestest;

common::Features& mainFeatures(const std::shared_ptr<AppLibrary>& library) {
    return library->getAppConfig().getFeatures();
}

TEST(FeaturesTest, FeatureTakesAttributeValueElseItsText) {
    auto library = readLibrary(wrap(
        "<features type=\"main\">"
        "<e name=\"search\" value=\"false\"/>"
        "<feature name=\"share-app-link\" value=\"true\">ignored text</feature>"
        "<feature name=\"empty-value\" value=\"\"/>"
        "<feature name=\"two-lines\">  first\nsecond  </feature>"
        "<feature name=\"search\" value=\"true\"/>"
        "<feature value=\"no-name\"/>"
        "<feature name=\"  \">blank name</feature>"
        "</features>"));
    const Features& features = mainFeatures(library);
    EXPECT_EQ(features.getValue(u"search"), u"true");
    EXPECT_EQ(features.getValue(u"share-app-link"), u"true");
    ASSERT_TRUE(features.featureExists(u"empty-value"));
    EXPECT_EQ(features.getValue(u"empty-value"), u"");
    EXPECT_EQ(features.getValue(u"two-lines"), u"  first\nsecond  ");
    EXPECT_FALSE(features.featureExists(u"  "));
    // A name given twice keeps its first place with the last value.
    int searchAt = -1;
    int shareAt = -1;
    for (int i = 0; i < features.size(); ++i) {
        if (features.get(i)->getName() == u"search") searchAt = i;
        if (features.get(i)->getName() == u"share-app-link") shareAt = i;
    }
    EXPECT_LT(searchAt, shareAt);
}

TEST(FeaturesTest, FeatureNamesProcessedAreCollectedWithRepeats) {
    auto library = newLibrary();
    common::ConfigHandler handler;
    handler.setAppDefinition(library);
    handler.setFeaturesType(u"main");
    handler.startFeature(u"search", u"true");
    handler.startFeature(u"", u"x");
    handler.startFeature(u"search", u"false");
    handler.startFeature(u"unknown-list", u"1");
    EXPECT_EQ(handler.getFeatureNamesProcessed(), (common::StringList{u"search", u"search", u"unknown-list"}));
}

// Which list the common step files a feature into, by the type of its features element
// and the reader's state. Types are compared exactly.
TEST(FeaturesTest, CommonFilingByListType) {
    enum Target { MAIN, LANG, FIREBASE, SCREEN, SCREENS, SECURITY, NONE };
    struct Case {
        const char16_t* type;
        bool current; // a writing system and an onboarding screen are being read
        bool inSecurity;
        Target target;
    } cases[] = {
        {u"main", false, false, MAIN},
        {u"main", true, true, MAIN},
        {u"Main", false, false, NONE},
        {u"writing-system", true, false, LANG},
        {u"writing-system", false, false, NONE},
        {u"writing-system", false, true, SECURITY},
        {u"firebase", false, false, FIREBASE},
        {u"firebase", false, true, FIREBASE},
        {u"onboarding-screen", true, false, SCREEN},
        {u"onboarding-screen", false, false, NONE},
        {u"onboarding-screen", false, true, SECURITY},
        {u"onboarding", true, true, SCREENS},
        {u"", false, false, NONE},
        {u"", false, true, SECURITY},
        {u"other", false, true, SECURITY},
        {u"epub", false, false, NONE},
    };
    for (const Case& c : cases) {
        auto library = newLibrary();
        common::AppConfig& config = library->getAppConfig();
        auto lang = std::make_shared<common::WritingSystem>(u"en");
        auto screen = std::make_shared<common::OnboardingScreen>();
        common::ConfigHandler handler;
        handler.setAppDefinition(library);
        handler.setFeaturesType(c.type);
        if (c.current) {
            handler.setCurrentLang(lang);
            handler.setCurrentOnboardingScreen(screen);
        }
        handler.setInSecurityElement(c.inSecurity);
        handler.startFeature(u"probe-feature", u"on");
        const String label = String(u"type '") + c.type + u"'";
        EXPECT_EQ(config.getFeatures().featureExists(u"probe-feature"), c.target == MAIN) << label.toUtf8();
        EXPECT_EQ(lang->getFeatures().featureExists(u"probe-feature"), c.target == LANG) << label.toUtf8();
        EXPECT_EQ(config.getFirebaseConfig().getFeatures().featureExists(u"probe-feature"), c.target == FIREBASE)
            << label.toUtf8();
        EXPECT_EQ(screen->getFeatures().featureExists(u"probe-feature"), c.target == SCREEN) << label.toUtf8();
        EXPECT_EQ(library->getOnboardingScreens().getFeatures().featureExists(u"probe-feature"), c.target == SCREENS)
            << label.toUtf8();
        EXPECT_EQ(config.getSecurity().getFeatures().featureExists(u"probe-feature"), c.target == SECURITY)
            << label.toUtf8();
    }
}

TEST(FeaturesTest, InputButtonsFeatureAlsoSetsTheConfiguration) {
    auto library = readLibrary(wrap("<features type=\"main\"><e name=\"input-buttons\" value=\"a b c\"/></features>"));
    EXPECT_EQ(mainFeatures(library).getValue(u"input-buttons"), u"a b c");
}

TEST(FeaturesTest, WritesOnlyFeaturesThatDifferFromTheDefaults) {
    auto defaults = std::make_shared<Features>();
    defaults->add(u"search", u"true");
    defaults->add(u"share", u"Yes");
    Features features;
    features.add(u"search", u"true");   // equal: left out
    features.add(u"share", u"yes");     // differs in case only: written
    features.add(u"custom", u"1");      // unknown to the defaults

    struct Case {
        common::TomewrightProgram program;
        bool pwa;
        const char16_t* expected;
    } cases[] = {
        {common::TomewrightProgram::QELMO, false,
         u"<features type=\"main\"><e name=\"share\" value=\"yes\"/><e name=\"custom\" value=\"1\"/></features>"},
        {common::TomewrightProgram::TOLVE, false, u"<features type=\"main\"><e name=\"share\" value=\"yes\"/></features>"},
        {common::TomewrightProgram::TOLVE, true,
         u"<features type=\"main\"><e name=\"search\" value=\"true\"/><e name=\"share\" value=\"yes\"/>"
         u"<e name=\"custom\" value=\"1\"/></features>"},
    };
    for (const Case& c : cases) {
        auto library = newLibrary(c.program);
        TestConfigWriter writer(library, true);
        writer.setIsForPWA(c.pwa);
        writer.writeFeatures(1, features, defaults, u"main");
        EXPECT_EQ(writer.text(), c.expected);
    }

    // Every feature equal to its default: no element at all.
    Features same;
    same.add(u"search", u"true");
    TestConfigWriter writer(newLibrary(), true);
    writer.writeFeatures(1, same, defaults, u"main");
    writer.writeFeatures(1, Features(), u"main");
    EXPECT_EQ(writer.text(), u"");
}

TEST(FeaturesTest, FeatureLinesInBothForms) {
    Features features;
    features.add(u"plain", u"a&b \"q\" 'x' <y>");
    features.add(u"multi", u"one <two>\nthree");
    features.add(u"carriage", u"left\rright");
    TestConfigWriter app(newLibrary(), true);
    app.writeFeatures(1, features, u"");
    EXPECT_EQ(app.text(), u"<features><e name=\"plain\" value=\"a&amp;b &quot;q&quot; &apos;x&apos; &lt;y&gt;\"/>"
                          u"<e name=\"multi\">one &lt;two&gt;\nthree</e><e name=\"carriage\">left\rright</e></features>");
    TestConfigWriter builder(newLibrary(), false);
    builder.writeFeatures(1, features, u"epub");
    EXPECT_EQ(builder.text(), u"  <features type=\"epub\">\r\n"
                              u"    <feature name=\"plain\" value=\"a&amp;b &quot;q&quot; &apos;x&apos; &lt;y&gt;\"/>\r\n"
                              u"    <feature name=\"multi\">one &lt;two&gt;\nthree</feature>\r\n"
                              u"    <feature name=\"carriage\">left\rright</feature>\r\n"
                              u"  </features>\r\n");
    EXPECT_TRUE(common::ConfigWriter::hasLineBreak(u"a\nb"));
    EXPECT_TRUE(common::ConfigWriter::hasLineBreak(u"a\rb"));
    EXPECT_FALSE(common::ConfigWriter::hasLineBreak(u"a b"));
    EXPECT_FALSE(common::ConfigWriter::hasLineBreak(String()));
}

TEST(FeaturesTest, ValuesWithMarkupAndLineBreaksSurviveBothForms) {
    auto library = newLibrary();
    mainFeatures(library).addOrModify(u"about-text", u"a < b &amp; c\n\"second\" 'line'");
    mainFeatures(library).addOrModify(u"odd-name", u"x");
    for (bool forApp : {false, true}) {
        auto copy = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        EXPECT_EQ(mainFeatures(copy).getValue(u"about-text"), u"a < b &amp; c\n\"second\" 'line'") << forApp;
    }
}

TEST(FeaturesTest, CallbackReplacesFeaturesBeforeTheyAreWritten) {
    struct Upper : common::ConfigWriterCallback {
        std::shared_ptr<common::Feature> beforeWriteFeature(const std::shared_ptr<common::Feature>& feature,
                                                            bool forApp) override {
            return std::make_shared<common::Feature>(feature->getName(), forApp ? u"APP" : u"BUILDER");
        }
    };
    Features features;
    features.add(u"search", u"true");
    TestConfigWriter writer(newLibrary(), true, std::make_shared<Upper>());
    writer.writeFeatures(1, features, u"main");
    EXPECT_EQ(writer.text(), u"<features type=\"main\"><e name=\"search\" value=\"APP\"/></features>");
}

TEST(FeaturesTest, TraitsAreReadAndWritten) {
    auto library = readLibrary(wrap(
        "<traits><trait name=\"content-type\" value=\"bible &amp; notes\"/><trait name=\"empty\" value=\"\"/>"
        "<trait name=\"no-value\"/><trait value=\"no-name\"/>"
        "<trait name=\"USE-SYSTEM-LANGUAGE\" value=\"FALSE\"/></traits>"
        "<trait name=\"outside\" value=\"1\"/>"));
    const common::Values& traits = library->getAppConfig().getTraits();
    EXPECT_EQ(traits.size(), 3);
    EXPECT_EQ(traits.getString(u"content-type", u""), u"bible & notes");
    EXPECT_EQ(traits.getString(u"empty", u"-"), u"");
    EXPECT_EQ(traits.getString(u"outside", u""), u"1");
    EXPECT_FALSE(traits.contains(u"USE-SYSTEM-LANGUAGE"));
    EXPECT_FALSE(library->getAppConfig().getInterfaceLanguages().isUseSystemLanguageAsDefault());

    TestConfigWriter writer(newLibrary(), false);
    common::Values one;
    one.putString(u"q", u"<\"&'>");
    writer.writeTraits(1, one);
    writer.writeTraits(1, common::Values());
    EXPECT_EQ(writer.text(), u"\r\n  <traits>\r\n    <trait name=\"q\" value=\"&lt;&quot;&amp;&apos;&gt;\"/>\r\n  </traits>\r\n");
}

TEST(FeaturesTest, TraitGoesToTheInnermostCurrentObject) {
    auto library = newLibrary();
    common::ConfigHandler handler;
    handler.setAppDefinition(library);
    auto keyboard = std::make_shared<common::Keyboard>();
    auto model = std::make_shared<common::LexicalModel>();
    auto lang = std::make_shared<common::WritingSystem>(u"ar");
    auto trait = [&](const char16_t* name, const char16_t* value) {
        common::XmlAttributes attributes;
        attributes.addAttribute(u"", u"name", u"name", u"CDATA", name);
        attributes.addAttribute(u"", u"value", u"value", u"CDATA", value);
        handler.onStartElement(u"trait", attributes);
    };
    handler.setCurrentLang(lang);
    handler.setCurrentKeyboard(keyboard);
    handler.setCurrentLexicalModel(model);
    trait(u"layout", u"arabic");
    handler.setCurrentKeyboard(nullptr);
    trait(u"model-version", u"2");
    handler.setCurrentLexicalModel(nullptr);
    trait(u"Text-Direction", u"rtl");
    handler.setCurrentLang(nullptr);
    trait(u"layout-app", u"1");
    EXPECT_EQ(keyboard->getProperties().size(), 1u);
    EXPECT_EQ(keyboard->getProperties().at(u"layout"), u"arabic");
    EXPECT_EQ(model->getProperties().at(u"model-version"), u"2");
    EXPECT_EQ(lang->getTextDirection(), common::TextDirection::RIGHT_TO_LEFT);
    const common::Values& traits = library->getAppConfig().getTraits();
    EXPECT_EQ(traits.size(), 1);
    EXPECT_TRUE(traits.contains(u"layout-app"));
}

TEST(FeaturesTest, HiddenKeysAreReadAndWritten) {
    auto library = readLibrary(wrap("<keys><key>AAAA-1111-BBBB-2222</key><key> spaced </key>"
                                    "<key>AAAA-1111-BBBB-2222</key></keys>"));
    EXPECT_EQ(library->getKeys(), (common::StringList{u"AAAA-1111-BBBB-2222", u" spaced ", u"AAAA-1111-BBBB-2222"}));
    auto copy = readLibrary(writeBuilder(library));
    EXPECT_EQ(copy->getKeys(), library->getKeys());

    auto noKeys = newLibrary();
    TestConfigWriter none(noKeys, false);
    none.setKeys({});
    none.writeKeys();
    EXPECT_EQ(none.text(), u"");
}

TEST(FeaturesTest, WritersOwnPwaDeveloperKeyOnlyInBuilderOrObfuscatedForm) {
    const String pwa = common::Keys::PWA_DEVELOPER;
    const String own = common::Keys::DEVELOPER;
    struct Case {
        bool forApp;
        bool obfuscated;
        bool pwaWritten;
    } cases[] = {{false, false, true}, {true, true, true}, {true, false, false}};
    for (const Case& c : cases) {
        auto library = newLibrary();
        library->getKeys().push_back(pwa);
        TestConfigWriter writer(library, c.forApp);
        writer.setObfuscated(c.obfuscated);
        writer.setKeys({pwa, own});
        writer.writeKeys();
        String expected = u"<keys>";
        if (c.pwaWritten) expected += u"<key>" + pwa + u"</key>";
        expected += u"<key>" + own + u"</key><key>" + pwa + u"</key></keys>";
        String text = c.forApp ? writer.text() : writer.text().replace(u"\r\n", u"").replace(u" ", u"");
        EXPECT_EQ(text, expected) << c.forApp << c.obfuscated;
    }
}

TEST(FeaturesTest, FragmentRoundTripIsStable) {
    const std::string fragment = readFragment("10-features.xml");
    auto library = readLibrary(wrap(fragment));
    EXPECT_EQ(mainFeatures(library).getValue(u"about-text"), u"Line one\nLigne deux");
    EXPECT_EQ(library->getAppConfig().getTraits().getString(u"content-type", u""), u"scripture");
    EXPECT_EQ(library->getKeys().size(), 1u);
    expectStableRoundTrips(wrap(fragment));
}

} // namespace
} // namespace rizezivor
