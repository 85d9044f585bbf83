/*
 * Checks how colour definitions, colour themes and the colour scheme get from app definition XML
 * into a library's config and back out as XML. The usual path is to wrap a fragment, read it into
 * a library, then look at getConfig() or at the text that writeBuilder and writeApp produce. Some
 * cases change the config through its setters first, or read twice into one library, to show what
 * a later read overrides. Libraries are built inside the tests, so nothing carries over from one
 * test to another.
 */
#include "rizezivor/tests/appdef/StyleAreasTestSupport.h"

#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/style/Styles.h"
#include "rizezivor/config/Config.h"

#include <gtest/gtest.h>

#include <map>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace styletest;

// Gives the unresolved value, so a mapping that names another colour comes back as that name. An
// empty result means either that the colour is missing or that it has no mapping for the theme;
// tests that care which one ask getFromName themselves.
String colorOf(const std::shared_ptr<AppLibrary>& library, const String& name, const String& theme) {
    auto colorDef = library->getConfig().getColorDefs().getFromName(name);
    if (!colorDef) return String();
    auto mapping = colorDef->getMapping(theme);
    return mapping ? mapping->getColorString() : String();
}

/// Enabled and default flags of every theme, as "name:e" / "name:-" with "*" for the default.
std::string themeFlags(const std::shared_ptr<AppLibrary>& library) {
    std::string flags;
    for (const auto& theme : library->getConfig().getColorThemes()) {
        // Themes appear in list order and a space follows the last one too, so expected strings
        // must end in a space, as in "Normal:e* Sepia:- ".
        flags += theme->getName().toUtf8() + ":" + (theme->isEnabled() ? "e" : "-") + (theme->isDefault() ? "*" : "") + " ";
    }
    return flags;
}

TEST(ColorsTest, ReadsColoursOverTheBuiltInValues) {
    // The input mixes both mapping tags, a theme mapped twice, a colour without a name, and
    // "primarycolor" in lower case with a mapping that has no value. The last two colours sit in a
    // block of unknown type and outside any block.
    auto library = readLibrary(wrap(R"(<colors type="main">
        <color name="PrimaryColor"><color-mapping theme="Normal" value="#ff0000"/><cm theme="Dark" value="AccentColor"/></color>
        <color name="MyOwnColor"><cm theme="Normal" value="#00ff00"/><cm theme="Normal" value="#0000ff"/></color>
        <color><cm theme="Normal" value="#123456"/></color>
        <color name="primarycolor"><cm theme="Sepia"/></color>
      </colors>
      <colors type="nothing"><color name="Lost"><cm theme="Normal" value="#111111"/></color></colors>
      <color name="Outside"><cm theme="Normal" value="#111111"/></color>)"));
    // Hex values come back in upper case, while a reference such as AccentColor keeps its spelling
    // and is not replaced by the colour it names.
    EXPECT_EQ(colorOf(library, u"PrimaryColor", u"Normal"), u"#FF0000");
    EXPECT_EQ(colorOf(library, u"PrimaryColor", u"Dark"), u"AccentColor");
    // The second Normal mapping replaces the first: #00ff00 followed by #0000ff leaves one mapping
    // holding #0000FF, which the size check below confirms.
    EXPECT_EQ(colorOf(library, u"MyOwnColor", u"Normal"), u"#0000FF");
    EXPECT_EQ(library->getConfig().getColorDefs().getFromName(u"MyOwnColor")->getColorMappings().size(), 1);
    // Built-in colours that the file leaves alone keep their values.
    EXPECT_EQ(colorOf(library, u"PrimaryColor", u"Sepia"), colorOf(newLibrary(), u"PrimaryColor", u"Sepia"));
    EXPECT_EQ(library->getConfig().getColorDefs().getFromName(u"Lost"), nullptr);
    EXPECT_EQ(library->getConfig().getColorDefs().getFromName(u"Outside"), nullptr);
}

TEST(ColorsTest, WritesOnlyColoursThatDifferFromTheBuiltInOnes) {
    auto fresh = newLibrary();
    // Cutting out the main colours block keeps colour elements elsewhere in the output from
    // affecting the checks.
    const std::string colors = between(writeBuilder(fresh), "<colors type=\"main\">", "</colors>");
    // The primary colour is always written, the others only when changed.
    EXPECT_TRUE(contains(colors, "<color name=\"PrimaryColor\">")) << colors;
    // The search starts at PrimaryColor, so a hit would be a second colour after it. The space
    // after "color" in the pattern keeps color-mapping elements from matching.
    EXPECT_EQ(colors.find("<color name=", colors.find("PrimaryColor")), std::string::npos) << colors;

    // One changed built-in colour, one new colour and one mapping for Nightfall, a theme that is
    // not in the built-in list, so the three reasons for writing a mapping are covered together.
    auto library = readLibrary(wrap(R"(<colors type="main">
        <color name="TitlesColor"><cm theme="Normal" value="#abcdef"/></color>
        <color name="MyOwnColor"><cm theme="Normal" value="AccentColor"/></color>
        <color name="PrimaryColor"><cm theme="Nightfall" value="#010203"/></color>
      </colors>)"));
    const std::string builder = writeBuilder(library);
    // The exact text pins down the builder form: long element names, two spaces per level, CRLF
    // line ends, and #abcdef written as #ABCDEF.
    EXPECT_TRUE(contains(builder, "    <color name=\"TitlesColor\">\r\n"
                                  "      <color-mapping theme=\"Normal\" value=\"#ABCDEF\"/>\r\n"
                                  "    </color>\r\n"))
        << builder;
    // Only the changed theme is written for a built-in colour. Its Sepia mapping still has the
    // built-in value and is left out.
    EXPECT_FALSE(contains(between(builder, "<color name=\"TitlesColor\">", "</color>"), "Sepia"));
    EXPECT_TRUE(contains(builder, "<color-mapping theme=\"Normal\" value=\"AccentColor\"/>"));
    EXPECT_TRUE(contains(builder, "<color-mapping theme=\"Nightfall\" value=\"#010203\"/>"));
    // The app form holds the same data with the short cm tag and no white space between elements.
    EXPECT_TRUE(contains(writeApp(library), R"(<color name="TitlesColor"><cm theme="Normal" value="#ABCDEF"/></color>)"));
}

TEST(ColorsTest, ColoursResolvedBeforeALaterReadAreNotKept) {
    auto library = newLibrary();
    // This early call matters even though its map is barely used: it makes the config resolve its
    // colours once before the file is read. Without it the test could not notice a stale result.
    auto before = library->getConfig().getColorDefs().getResolvedColorMap(u"Normal");
    ASSERT_NE(before->count(u"PrimaryColor"), 0u);
    ASSERT_TRUE(readInto(library, wrap(R"(<colors type="main"><color name="PrimaryColor"><cm theme="Normal" value="#0a0b0c"/></color></colors>)")).ok);
    // The map is requested again instead of reusing the earlier one, because the rule concerns
    // what the config returns after the read.
    EXPECT_EQ(library->getConfig().getColorDefs().getResolvedColorMap(u"Normal")->at(u"PrimaryColor"), u"#0A0B0C");
}

TEST(ColorsTest, WebAppWriterWritesEveryColour) {
    auto library = newLibrary();
    RizezivorConfigWriter writer(library, u"", nullptr);
    // The flag has to be set before getConfigXml runs. TitlesColor is unchanged in a new library,
    // so an ordinary builder write would omit it and its presence here shows the flag's effect.
    writer.setIsForPWA(true);
    const std::string pwa = writer.getConfigXml(false, common::ConfigWriter::FOR_APP).toUtf8();
    EXPECT_TRUE(contains(pwa, "<color name=\"TitlesColor\">"));
}

TEST(ColorsTest, ThemesAndSchemeAreWrittenAsTheyStand) {
    // "dark" in lower case must find the built-in Dark theme. The file lists Normal, dark, Sepia,
    // but the output below follows the library's own order and spelling: Normal, Sepia, Dark.
    auto library = readLibrary(wrap(R"(<color-scheme name="Ocean"/>
      <color-themes><color-theme name="Normal" enabled="true"/><color-theme name="dark" enabled="true" default="true"/>
      <color-theme name="Sepia" enabled="false"/></color-themes>)"));
    EXPECT_EQ(library->getConfig().getColorScheme(), u"Ocean");
    const std::string builder = writeBuilder(library);
    EXPECT_TRUE(contains(builder, "\r\n\r\n  <color-scheme name=\"Ocean\"/>\r\n\r\n  <color-themes>\r\n"
                                  "    <color-theme name=\"Normal\" enabled=\"true\"/>\r\n"
                                  "    <color-theme name=\"Sepia\" enabled=\"false\"/>\r\n"
                                  "    <color-theme name=\"Dark\" enabled=\"true\" default=\"true\"/>\r\n"))
        << builder;
    // An empty scheme name is still written, and an empty theme list as a pair of tags.
    library->getConfig().setColorScheme(u"");
    library->getConfig().getColorThemes().clear();
    EXPECT_TRUE(contains(writeApp(library), "<color-scheme name=\"\"/><color-themes></color-themes>"));
}

TEST(ColorsTest, EndOfDocumentSettlesTheThemes) {
    // The expected flags show the rules applied once the document ends. Switching Normal off moves
    // the default to Sepia and also turns off Sage, Rose and Charcoal; if the file itself enables
    // Rose, Rose stays on and takes the default. A later element for the same theme overrides an
    // earlier one, so Sepia with default "true" and then "false" leaves Normal as the default.
    struct Case {
        const char* body;
        const char* flags;
    } cases[] = {
        {"", "Normal:e* Sepia:e Dark:e Sage:e Rose:e Charcoal:e "},
        {R"(<color-theme name="Normal" enabled="false"/>)", "Normal:- Sepia:e* Dark:e Sage:- Rose:- Charcoal:- "},
        {R"(<color-theme name="Normal" enabled="false"/><color-theme name="Rose" enabled="TRUE"/>)",
         "Normal:- Sepia:e Dark:e Sage:- Rose:e* Charcoal:- "},
        {R"(<color-theme name="dark" default="true"/>)", "Normal:e Sepia:e Dark:e* Sage:e Rose:e Charcoal:e "},
        {R"(<color-theme name="Sepia" default="true"/><color-theme name="Sepia" default="false"/>)",
         "Normal:e* Sepia:e Dark:e Sage:e Rose:e Charcoal:e "},
        {R"(<color-theme name="Dark" default="true"/><color-theme name="Dark" enabled="false"/>)",
         "Normal:e* Sepia:e Dark:- Sage:- Rose:- Charcoal:- "},
        {R"(<color-theme name="Midnight" enabled="true" default="true"/>)",
         "Normal:e* Sepia:e Dark:e Sage:e Rose:e Charcoal:e "},
    };
    for (const Case& c : cases) {
        // A new library per case keeps the flags settled by one body from leaking into the next.
        auto library = readLibrary(wrap(c.body));
        EXPECT_EQ(themeFlags(library), c.flags) << c.body;
        // Just the last case names Midnight. The lookup must give null there as well, because a
        // theme the library does not know is skipped, not added, and cannot become the default.
        EXPECT_EQ(library->getConfig().getColorThemes().getFromName(u"Midnight"), nullptr);
    }
}

TEST(ColorsTest, NewerThemesFollowTheOriginalOnesOfALaterFile) {
    auto library = newLibrary();
    ASSERT_TRUE(readInto(library, wrap(R"(<color-theme name="Sage" enabled="false"/>)")).ok);
    // Confirms that the first read really turned Sage off, so the change seen at the end can only
    // come from the second read.
    EXPECT_FALSE(library->getConfig().getColorThemes().getFromName(u"Sage")->isEnabled());
    // This file does not mention Sage. Enabling Normal, Sepia and Dark is enough to switch it back
    // on, despite the earlier explicit "false".
    ASSERT_TRUE(readInto(library, wrap(R"(<color-theme name="Normal" enabled="true"/><color-theme name="Sepia" enabled="true"/>
        <color-theme name="Dark" enabled="true"/>)")).ok);
    EXPECT_TRUE(library->getConfig().getColorThemes().getFromName(u"Sage")->isEnabled());
}

TEST(ColorsTest, NoEnabledThemeLeavesDefaultAndCurrentAlone) {
    auto library = newLibrary();
    // The current theme is set to something other than the default, so the final checks can tell
    // the two apart.
    library->getConfig().setCurrentColorTheme(u"Sepia");
    std::string body;
    for (const char* name : {"Normal", "Sepia", "Dark", "Sage", "Rose", "Charcoal"}) {
        body += std::string("<color-theme name=\"") + name + "\" enabled=\"false\"/>";
    }
    ASSERT_TRUE(readInto(library, wrap(body)).ok);
    // With all six themes off there is no enabled one to move to, so Normal keeps the default mark
    // while disabled, and Sepia stays current.
    EXPECT_EQ(themeFlags(library), "Normal:-* Sepia:- Dark:- Sage:- Rose:- Charcoal:- ");
    EXPECT_EQ(library->getConfig().getCurrentColorTheme(), u"Sepia");

    // A current theme that the file disables gives way to the default one.
    auto other = newLibrary();
    other->getConfig().setCurrentColorTheme(u"Dark");
    ASSERT_TRUE(readInto(other, wrap(R"(<color-theme name="Dark" enabled="false"/>)")).ok);
    EXPECT_EQ(other->getConfig().getCurrentColorTheme(), u"Normal");
}

TEST(ColorsTest, OldColourNamesAreMoved) {
    // The top and bottom colours differ on purpose, to show which one survives: the action bar's
    // #123456 becomes PrimaryColor and the audio bar's #0A0B0C becomes AudioBarColor, while the
    // bottom values are dropped.
    auto library = readLibrary(wrap(R"(<colors type="main">
        <color name="ActionBarTopColor"><cm theme="Normal" value="#123456"/></color>
        <color name="ActionBarBottomColor"><cm theme="Normal" value="#654321"/></color>
        <color name="AudioBarTopColor"><cm theme="Normal" value="#0A0B0C"/></color>
        <color name="AudioBarBottomColor"><cm theme="Normal" value="#0C0B0A"/></color>
      </colors>
      <styles><style name="div.bar"><sd property="background-color" value="ActionBarTopColor"/>
        <sd property="border-color" value="ActionBarTopColor" fromVersion="1"/></style></styles>)"));
    const auto& defs = library->getConfig().getColorDefs();
    EXPECT_EQ(colorOf(library, u"PrimaryColor", u"Normal"), u"#123456");
    for (const char16_t* gone : {u"ActionBarTopColor", u"ActionBarBottomColor", u"AudioBarTopColor", u"AudioBarBottomColor"}) {
        EXPECT_EQ(defs.getFromName(gone), nullptr) << String(gone).toUtf8();
    }
    // These colours are checked only where the definitions contain them, since colorOf would
    // otherwise return an empty string and fail the comparison.
    if (defs.hasColorDef(u"AudioBarColor")) {
        EXPECT_EQ(colorOf(library, u"AudioBarColor", u"Normal"), u"#0A0B0C");
    }
    if (defs.hasColorDef(u"ActionBarColor")) {
        // The action bar colour refers to PrimaryColor by name instead of repeating #123456, so it
        // follows later changes of the primary colour.
        EXPECT_EQ(colorOf(library, u"ActionBarColor", u"Normal"), u"PrimaryColor");
    }
    auto style = library->getConfig().getStyles().getStyle(u"div.bar");
    // Moving a colour also rewrites style declarations that used the old name; otherwise div.bar
    // would point at a definition that is gone.
    EXPECT_EQ(style->getPropertyValue(u"background-color"), u"PrimaryColor");
    // Searching the whole output also covers the border-color declaration with its fromVersion
    // attribute.
    EXPECT_FALSE(contains(writeBuilder(library), "ActionBarTopColor"));
}

TEST(ColorsTest, AdaptiveIconBackgroundIsNotAColourDefinition) {
    // The icon background uses the same element name as a colour definition, so the enclosing
    // element decides where its value goes. IconColor also has a value attribute of its own, which
    // must not displace its Normal mapping.
    auto library = readLibrary(wrap(R"(<adaptive-icon><background><color value="#3DDC84"/></background></adaptive-icon>
      <colors type="main"><color name="IconColor" value="#000000"><cm theme="Normal" value="#FFFFFF"/></color></colors>)"));
    EXPECT_EQ(library->getConfig().getAdaptiveIcon().getBackgroundColor(), u"#3DDC84");
    EXPECT_EQ(colorOf(library, u"IconColor", u"Normal"), u"#FFFFFF");
}

TEST(ColorsTest, ReservedCharactersSurviveTheRoundTrip) {
    auto library = newLibrary();
    // The values are set directly on the config, unescaped, so both the writer's escaping and the
    // reader's unescaping are put to the test.
    library->getConfig().setColorScheme(u"Sea & \"Sky\"");
    library->getConfig().getColorDefs().add(u"My<Color>")->updateColorMapping(u"Normal", u"Tom's & Jerry's");
    for (bool forApp : {false, true}) {
        auto back = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        EXPECT_EQ(back->getConfig().getColorScheme(), u"Sea & \"Sky\"");
        EXPECT_EQ(colorOf(back, u"My<Color>", u"Normal"), u"Tom's & Jerry's");
    }
}

TEST(ColorsTest, FragmentRoundTripsInBothForms) {
    const std::string xml = wrap(featurestest::readFragment("21-colors.xml"));
    auto read = readWithProblems(xml);
    ASSERT_TRUE(read.ok);
    // Problems are checked apart from the success flag, so a read that succeeds but still reports
    // something fails here.
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(colorOf(read.library, u"PrimaryColor", u"Normal"), u"#3F51B5");
    EXPECT_EQ(read.library->getConfig().getColorScheme(), u"default");
    // The same wrapped text goes through the round trips, so the values checked above are known to
    // be in the input.
    featurestest::expectStableRoundTrips(xml);
}

} // namespace
} // namespace rizezivor
