#include "WriterTestSupport.h"

#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorTheme.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Style.h"

#include <gtest/gtest.h>

namespace common::test {
namespace {

TEST(BaseWriterCssTest, FontFacesNameFamilyFileFormatAndDeclarations) {
    Fonts fonts;
    auto serif = fonts.add(u"DejaVu Serif");
    serif->setFilename(u"DejaVuSerif.ttf");
    serif->setFormat(u"truetype");
    serif->addOrModifyDeclaration(u"font-weight", u"bold");
    serif->addOrModifyDeclaration(u"font-language", u"en");
    auto sans = fonts.add(u"NotoSans");
    sans->setFilename(u"NotoSans-Regular.ttf");
    sans->addOrModifyDeclaration(u"font-features", u"smcp=1");
    TestWriter writer;
    String css;
    writer.writeFontsToCss(fonts, u"", css);
    EXPECT_EQ(css,
              u"@font-face {\n"
              u"    font-family: 'DejaVu Serif';\n"
              u"    src: url('DejaVuSerif.ttf')  format('truetype');\n"
              u"    font-weight: bold; \n"
              u"}\n"
              u"@font-face {\n"
              u"    font-family: NotoSans;\n"
              u"    src: url('NotoSans-Regular.ttf');\n"
              u"}\n"
              u"\n");
}

TEST(BaseWriterCssTest, FontFileReferencesGetFolderAndBaseUrlOnce) {
    struct Case {
        const char16_t* plain;
        const char16_t* obfuscated;
        bool useObfuscated;
        const char16_t* folder;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"DejaVuSans.ttf", u"", true, u"fonts", u"url('file:///base/fonts/DejaVuSans.ttf')"},
        {u"DejaVuSans.ttf", u"x1", true, u"", u"url('file:///base/x1')"},
        {u"DejaVuSans.ttf", u"x1", false, u"", u"url('file:///base/DejaVuSans.ttf')"},
        // Already carrying the base URL, or absolute: left as it is.
        {u"file:///base/DejaVuSans.ttf", u"", false, u"", u"url('file:///base/DejaVuSans.ttf')"},
        {u"https://fonts.example/NotoSans.woff2", u"", false, u"", u"url('https://fonts.example/NotoSans.woff2')"},
        // A name that tries to leave the CSS string stays inside it.
        {u"a');}</style><script>x", u"", false, u"", u"url('file:///base/a\\27 \\29 \\3B \\7D \\3C /style\\3E \\3C script\\3E x')"},
    };
    for (const Case& c : cases) {
        Fonts fonts;
        auto font = fonts.add(u"DejaVu Sans");
        font->setFilename(c.plain);
        font->setFilename(c.obfuscated, true);
        TestWriter writer;
        writer.setBaseUrl(u"file:///base");
        String css;
        writer.writeFontsToCss(fonts, c.folder, css, c.useObfuscated);
        EXPECT_TRUE(css.contains(c.expected)) << css;
    }
}

TEST(BaseWriterCssTest, EmptyFontListGivesOneEmptyLine) {
    TestWriter writer;
    String css;
    writer.writeFontsToCss(Fonts(), u"fonts", css);
    EXPECT_EQ(css, u"\n");
}

TEST(BaseWriterCssTest, EnabledThemesAreWrittenLastFirstWithEveryColour) {
    auto app = makeAppDefinition();
    AppConfig& config = app->getAppConfig();
    for (const char16_t* name : {u"A", u"B", u"Off", u"C"}) {
        auto theme = std::make_shared<ColorTheme>(name);
        theme->setEnabled(String(name) != u"Off");
        config.getColorThemes().add(theme);
    }
    auto text = config.getColorDefs().add(u"text");
    text->addColorMapping(u"A", u"#000000");
    text->addColorMapping(u"C", u"#FFFFFF");
    TestWriter writer(app, ExportType::APP);
    String css;
    writer.writeThemesToCss(config, css);
    EXPECT_EQ(css,
              u"body[data-color-theme=\"C\"] {\n--text: #FFFFFF;\n}\n"
              u"body[data-color-theme=\"B\"] {\n--text: #FFFFFF;\n}\n"
              u"body[data-color-theme=\"A\"] {\n--text: #000000;\n}\n");
}

TEST(BaseWriterCssTest, FontSizesScaleByUnitGroup) {
    struct Case {
        const char16_t* value;
        int percent;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"15px", 80, u"12px"},   {u"1.5em", 110, u"1.65em"}, {u"2em", 90, u"1.8em"},
        {u"10pt", 125, u"13pt"},  {u"50%", 101, u"51%"},      {u"1rem", 150, u"1.5rem"},
        {u"3vw", 100, u"3vw"},    {u"large", 120, u"large"},  {u"-2em", 120, u"-2em"},
        {u"1.2.3em", 120, u"0em"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TestWriter::getModifiedFontSize(c.value, c.percent), String(c.expected)) << String(c.value);
    }
}

TEST(BaseWriterCssTest, AdjustingAtOneHundredPercentLeavesTheStyleAlone) {
    TestWriter writer;
    Style style(u"body.message", u"font-size: large");
    writer.adjustFontSize(style, 100);
    EXPECT_EQ(style.getPropertyValue(u"font-size"), u"large");
    Style sized(u"body.message", u"font-size: 20px");
    writer.adjustFontSize(sized, 50);
    EXPECT_EQ(sized.getPropertyValue(u"font-size"), u"10px");
    Style none(u"body.message", u"color: red");
    writer.adjustFontSize(none, 50);
    EXPECT_FALSE(none.hasProperty(u"font-size"));
}

TEST(BaseWriterCssTest, HoverScriptDefinesBothFunctionsWithSingleQuotedStrings) {
    TestWriter writer;
    writer.addDarkenColorForHoverFunction();
    const String script = writer.getHtml();
    EXPECT_TRUE(script.contains(u"function darkenColor(hex, factor) {"));
    EXPECT_TRUE(script.contains(u"function setupHoverBlocks(selector) {"));
    EXPECT_TRUE(script.contains(u"darkenColor(baseColor, 0.92)"));
    EXPECT_TRUE(script.contains(u"'#EEEEEE'"));
    EXPECT_FALSE(script.contains(u"\"")) << "string constants are single-quoted";
}

} // namespace
} // namespace common::test
