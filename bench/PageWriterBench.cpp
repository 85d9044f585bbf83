// Building one page skeleton with the page writer base: head with font faces, a few
// dozen style rules and two colour themes, a body of a few hundred divisions and spans.
#include "common/appdef/AppConfig.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorTheme.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/lang/Create.h"
#include "common/writer/BaseWriter.h"

#include <benchmark/benchmark.h>

namespace {

using common::String;

// Answers the font size questions with constants; the writer sees this class only through an
// AppConfig reference, so the overrides are reached by virtual calls.
class BenchConfig : public common::AppConfig {
public:
    std::int32_t getMinFontSize() const override { return 10; }
    std::int32_t getMaxFontSize() const override { return 60; }
};

std::shared_ptr<BenchConfig> makeConfig() {
    auto config = common::create<BenchConfig>();
    for (const char16_t* name : {u"Normal", u"Dark"}) config->getColorThemes().add(std::make_shared<common::ColorTheme>(name));
    // Each colour is mapped under both theme names, which have to be spelled as in the theme list
    // above for a look-up by theme to find them.
    for (int i = 0; i < 12; ++i) {
        auto def = config->getColorDefs().add(String(u"colour-") + String::number(i));
        def->addColorMapping(u"Normal", u"#102030");
        def->addColorMapping(u"Dark", u"#E0E0E0");
    }
    for (const char16_t* family : {u"DejaVu Sans", u"DejaVu Serif", u"Noto Sans"}) {
        auto font = config->getFonts().add(family);
        // The file name is the family without its spaces: DejaVu Sans becomes DejaVuSans.ttf.
        font->setFilename(String(family).replace(u" ", u"") + u".ttf");
        font->setFormat(u"truetype");
    }
    for (int i = 0; i < 36; ++i) {
        config->getStyles().addStyle(String(u"div.s") + String::number(i),
                                     u"font-size: 110%; margin-top: 4px; color: red; text-align: left");
    }
    return config;
}

class PageWriter : public common::BaseWriter {
public:
    // Keeps a reference and no copy, so the configuration must outlive the writer; PageSkeleton
    // declares it first for that reason.
    explicit PageWriter(common::AppConfig& config) : mConfig(config) { setFontDir(u"fonts"); }

    // The start and end calls must nest as the elements do: the style rules have to be written
    // between startStyle and endStyle, inside the head, and the divisions inside the body.
    String writePage() {
        startHtml();
        startHead();
        addMetaCharsetUtf8();
        addMetaTurnOffZoom();
        startStyle();
        writeFontsToCss(mConfig.getFonts(), getFontDir(), getHtmlStringBuilder());
        for (const auto& style : mConfig.getStyles()) {
            // Section headings share the list with the styles but are passed over, so they add no
            // rule to the stylesheet.
            if (style->isStylesSectionHeading()) continue;
            // Colours are resolved for the Normal theme here; the themes themselves are written
            // after the rules.
            addLine(style->getCssRule(&mConfig.getColorDefs(), u"Normal", common::CssRuleStyle::SINGLE_LINE, mCss));
        }
        writeThemesToCss(mConfig, getHtmlStringBuilder());
        endStyle();
        endHead();
        startBody(u"page");
        // Each round adds one division holding one span, 300 of each. The class s1 is among those
        // styled by makeConfig, which makes div.s0 to div.s35.
        for (int i = 0; i < 300; ++i) {
            addLine(div(u"s1", String(), span(u"v", u"12") + u"In the beginning"));
        }
        endBody();
        endHtml();
        return getHtml();
    }

private:
    common::AppConfig& mConfig;
    String mCss;
};

void PageSkeleton(benchmark::State& state) {
    auto config = makeConfig();
    PageWriter writer(*config);
    // The configuration and the writer are reused, so an iteration costs one page and no set-up.
    for (auto _ : state) {
        String page = writer.writePage();
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(PageSkeleton);

} // namespace
