/*
 * Checks how fonts and the font handling are read from the app definition and written back. Most
 * tests build a small XML text or fill a library by hand, then look at the list that fontsOf
 * returns or search the written text. The builder form uses long tags and line breaks, the app
 * form short tags such as f and sd, and the reader takes both. Each test starts from a library of
 * its own, so no state passes between them.
 */
#include "rizezivor/tests/appdef/StyleAreasTestSupport.h"

#include "common/config/font/Fonts.h"
#include "rizezivor/config/Config.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace styletest;

common::Fonts& fontsOf(const std::shared_ptr<AppLibrary>& library) { return library->getConfig().getFonts(); }

// Long and short tags are mixed on purpose. Two fonts share the family Serif and both stay,
// because fonts are not merged by family. The third has no family and is dropped, which leaves
// two.
TEST(FontsTest, ReadsEveryFontInFileOrder) {
    auto library = readLibrary(wrap(R"(<fonts><font-handling><viewer type="geckoview"/></font-handling>
        <font family="Serif"><font-name>DejaVu Serif</font-name><display-name>Serif text</display-name>
          <filename format="truetype">fonts/DejaVuSerif.ttf</filename>
          <style-decl property="font-weight" value="normal" fromVersion="99"/></font>
        <font family="Serif"><font-name>DejaVu Serif Bold</font-name><f format="opentype">DejaVuSerif-Bold.otf</f>
          <sd property="font-weight" value="bold"/><sd property="FONT-WEIGHT" value="800"/></font>
        <font><font-name>No family</font-name><f>Lost.ttf</f></font>
      </fonts>)"));
    auto& fonts = fontsOf(library);
    ASSERT_EQ(fonts.size(), 2);
    EXPECT_TRUE(fonts.getFontHandling().isGeckoViewUsed());
    auto regular = fonts.get(0);
    EXPECT_EQ(regular->getFamily(), u"Serif");
    EXPECT_EQ(regular->getName(), u"DejaVu Serif");
    EXPECT_EQ(regular->getDisplayName(), u"Serif text");
    EXPECT_EQ(regular->getFilename(), u"fonts/DejaVuSerif.ttf");
    EXPECT_EQ(regular->getFormat(), u"truetype");
    // Font declarations take no notice of version ranges.
    EXPECT_EQ(regular->getPropertyValue(u"font-weight"), u"normal");
    auto bold = fonts.get(1);
    EXPECT_EQ(bold->getFormat(), u"opentype");
    // Property names are compared without regard to case, so FONT-WEIGHT replaces the value of
    // font-weight: one declaration is left, and it holds 800.
    EXPECT_EQ(bold->getDeclarations().size(), 1);
    EXPECT_EQ(bold->getPropertyValue(u"font-weight"), u"800");
    EXPECT_FALSE(fonts.get(1)->hasDisplayName());
}

// "GeckoView", in any case as written here, and "crosswalk" switch the flag on. "default" and the
// unknown "webkit" leave it as it was, which is why "default" appears with both starting values. A
// missing or blank type switches it off.
TEST(FontsTest, ViewerTypeSetsTheFontHandling) {
    struct Case {
        const char* viewer;
        bool before;
        bool after;
    } cases[] = {
        {R"(<viewer type="GeckoView"/>)", false, true},
        {R"(<viewer type="crosswalk"/>)", false, true},
        {R"(<viewer type="default"/>)", true, true},
        {R"(<viewer type="default"/>)", false, false},
        {R"(<viewer type="webkit"/>)", true, true},
        {R"(<viewer/>)", true, false},
        {R"(<viewer type=" "/>)", true, false},
    };
    for (const Case& c : cases) {
        auto library = newLibrary();
        // The starting value has to be set before the read, or a viewer that leaves the flag alone
        // could not be told from one that sets it.
        fontsOf(library).getFontHandling().setGeckoViewUsed(c.before);
        ASSERT_TRUE(readInto(library, wrap(std::string("<fonts><font-handling>") + c.viewer + "</font-handling></fonts>")).ok);
        EXPECT_EQ(fontsOf(library).getFontHandling().isGeckoViewUsed(), c.after) << c.viewer << " " << c.before;
    }
}

// A later fonts element empties the list first, so only C remains and not A, B and C.
TEST(FontsTest, AnotherFontsElementReplacesTheList) {
    auto library = readLibrary(wrap(R"(<fonts><font family="A"/><font family="B"/></fonts><fonts><font family="C"/></fonts>)"));
    ASSERT_EQ(fontsOf(library).size(), 1);
    EXPECT_EQ(fontsOf(library).get(0)->getFamily(), u"C");
}

TEST(FontsTest, WritesFontsInBothForms) {
    auto library = readLibrary(wrap(R"(<fonts><font family="Sans"><font-name>Noto Sans</font-name>
        <filename>NotoSans-Regular.TTF</filename><style-decl property="font-style" value="normal"/></font>
        <font family="Sans"><filename format="opentype">NotoSans-Bold.otf</filename></font>
        <font family="Web"><filename>Web.woff2</filename></font></fonts>)"));
    const std::string builder = writeBuilder(library);
    EXPECT_TRUE(contains(builder, "\r\n\r\n  <fonts>\r\n    <font-handling>\r\n      <viewer type=\"default\"/>\r\n"
                                  "    </font-handling>\r\n\r\n"
                                  "    <font family=\"Sans\">\r\n"
                                  "      <font-name>Noto Sans</font-name>\r\n"
                                  "      <filename format=\"truetype\">NotoSans-Regular.TTF</filename>\r\n"
                                  "      <style-decl property=\"font-style\" value=\"normal\"/>\r\n"
                                  "    </font>\r\n"
                                  "    <font family=\"Sans\">\r\n"
                                  "      <filename>NotoSans-Bold.otf</filename>\r\n"
                                  "    </font>\r\n"
                                  "    <font family=\"Web\">\r\n"
                                  "      <filename format=\"woff2\">Web.woff2</filename>\r\n"
                                  "    </font>\r\n"
                                  "  </fonts>\r\n"))
        << builder;
    EXPECT_TRUE(contains(writeApp(library), R"(<font family="Sans"><font-name>Noto Sans</font-name>)"
                                            R"(<f format="truetype">NotoSans-Regular.TTF</f><sd property="font-style" value="normal"/></font>)"));
}

// The extension is compared without regard to case. An .otf file and a name with no extension get
// no format attribute.
TEST(FontsTest, FormatIsWrittenFromTheFileExtension) {
    struct Case {
        const char16_t* filename;
        const char* element;
    } cases[] = {
        {u"a.ttf", R"(<f format="truetype">a.ttf</f>)"},
        {u"b.TTF", R"(<f format="truetype">b.TTF</f>)"},
        {u"c.woff", R"(<f format="woff">c.woff</f>)"},
        {u"d.Woff2", R"(<f format="woff2">d.Woff2</f>)"},
        {u"e.otf", R"(<f>e.otf</f>)"},
        {u"f", R"(<f>f</f>)"},
    };
    for (const Case& c : cases) {
        auto library = newLibrary();
        auto font = fontsOf(library).add(u"X");
        font->setFilename(c.filename);
        // Every row stores a format that must not show up in the output, which proves that the
        // stored value is not what gets written.
        font->setFormat(u"opentype");
        EXPECT_TRUE(contains(writeApp(library), c.element)) << c.element;
    }
}

// The fonts element must not depend on the list having entries, or the viewer choice would be lost
// for an app without fonts.
TEST(FontsTest, AppWithoutFontsStillWritesTheFontHandling) {
    auto library = newLibrary();
    fontsOf(library).getFontHandling().setGeckoViewUsed(true);
    EXPECT_TRUE(contains(writeApp(library), R"(<fonts><font-handling><viewer type="geckoview"/></font-handling></fonts>)"));
}

TEST(FontsTest, ObfuscatedNameIsWrittenWhenAskedAndKnown) {
    auto library = newLibrary();
    auto hidden = fontsOf(library).add(u"Hidden");
    hidden->setFilename(u"DejaVuSans.ttf");
    hidden->setFilename(u"x1y2z3.ttf", true);
    auto plain = fontsOf(library).add(u"Plain");
    plain->setFilename(u"DejaVuSerif.ttf");
    const std::string obfuscated = writeApp(library, true);
    EXPECT_TRUE(contains(obfuscated, R"(<f format="truetype">x1y2z3.ttf</f>)"));
    EXPECT_TRUE(contains(obfuscated, R"(<f format="truetype">DejaVuSerif.ttf</f>)"));
    EXPECT_TRUE(contains(writeApp(library), R"(<f format="truetype">DejaVuSans.ttf</f>)"));
}

// An empty family costs the whole font, while an unsafe file name costs only the name: Unsafe and
// Absolute stay in the list without a file.
TEST(FontsTest, BadFontsAreSkippedWithAProblem) {
    auto read = readWithProblems(wrap(R"(<fonts>
        <font family=""><f>Empty.ttf</f></font>
        <font family="Unsafe"><f>../../etc/passwd.ttf</f></font>
        <font family="Absolute"><f>/usr/share/fonts/DejaVuSans.ttf</f></font>
        <font family="Good"><f>fonts/DejaVuSans.ttf</f></font>
      </fonts>)"));
    ASSERT_TRUE(read.ok);
    auto& fonts = fontsOf(read.library);
    // Every font kept has a family, so the first font never gives an empty family.
    ASSERT_EQ(fonts.size(), 3);
    EXPECT_EQ(fonts.get(0)->getFamily(), u"Unsafe");
    EXPECT_FALSE(fonts.get(0)->hasFilename());
    EXPECT_FALSE(fonts.get(1)->hasFilename());
    EXPECT_EQ(fonts.get(2)->getFilename(), u"fonts/DejaVuSans.ttf");
    // One problem for the empty family and one for each of the two unsafe names. An assertion that
    // ends the test is needed because the next lines index the list, which follows the order of
    // the file.
    ASSERT_EQ(read.problems.size(), 3u);
    EXPECT_TRUE(read.problems[0].contains(u"family"));
    EXPECT_TRUE(read.problems[1].contains(u"Unsafe file name"));
}

// Quotes, ampersands and angle brackets are placed in attributes as well as in element text, and
// both forms must escape them so that reading gives back the same strings.
TEST(FontsTest, ReservedCharactersSurviveTheRoundTrip) {
    auto library = newLibrary();
    auto font = fontsOf(library).add(u"Sans & \"Serif\"");
    font->setName(u"Tom's <Font>");
    font->setDisplayName(u"A & B");
    font->setFilename(u"R&D Sans.ttf");
    font->addOrModifyDeclaration(u"font-features", u"liga=0 & <smcp>");
    for (bool forApp : {false, true}) {
        auto back = readLibrary(forApp ? writeApp(library) : writeBuilder(library));
        ASSERT_EQ(fontsOf(back).size(), 1);
        auto read = fontsOf(back).get(0);
        EXPECT_EQ(read->getFamily(), u"Sans & \"Serif\"");
        EXPECT_EQ(read->getName(), u"Tom's <Font>");
        EXPECT_EQ(read->getDisplayName(), u"A & B");
        EXPECT_EQ(read->getFilename(), u"R&D Sans.ttf");
        EXPECT_EQ(read->getPropertyValue(u"font-features"), u"liga=0 & <smcp>");
    }
}

TEST(FontsTest, FragmentRoundTripsInBothForms) {
    const std::string xml = wrap(featurestest::readFragment("22-fonts.xml"));
    auto read = readWithProblems(xml);
    ASSERT_TRUE(read.ok);
    // The helper below compares later texts with the first one written, so a font lost in the
    // first read would go unnoticed there. The empty problem list and the count of four cover that
    // step.
    EXPECT_TRUE(read.problems.empty());
    EXPECT_EQ(fontsOf(read.library).size(), 4);
    featurestest::expectStableRoundTrips(xml);
}

} // namespace
} // namespace rizezivor
