#include "common/config/CommonDefaultStyles.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Styles.h"

#include <benchmark/benchmark.h>

using common::CommonDefaultStyles;
using common::CssRuleStyle;
using common::String;
using common::Styles;

namespace {

const Styles& defaultStyles() {
    static const Styles styles = [] {
        Styles list;
        CommonDefaultStyles::addDefaultSettingsStyles(list);
        return list;
    }();
    return styles;
}

const common::ColorDefs& themeColours() {
    static const common::ColorDefs colours = [] {
        common::ColorDefs defs(u"main");
        for (const char16_t* name : {u"BackgroundColor", u"DialogBackgroundColor", u"TitlesColor",
                                     u"SettingsSeparatorColor", u"SettingsTitleColor", u"SettingsSummaryColor",
                                     u"TextColor", u"OnboardingTitleColor", u"OnboardingSubtitleColor", u"HintColor",
                                     u"ShareButtonTextColor", u"ShareButtonColor"}) {
            auto definition = defs.add(name);
            definition->addColorMapping(u"Normal", u"#102030");
            definition->addColorMapping(u"Dark", u"#E0E0E0");
        }
        return defs;
    }();
    return colours;
}

// A page's style sheet: one rule per style, one buffer for all of them.
void writeStyleSheet(benchmark::State& state, const common::ColorDefs* colours, CssRuleStyle form) {
    const Styles& styles = defaultStyles();
    const String theme(u"Dark");
    String buffer;
    String sheet;
    for (auto _ : state) {
        sheet.clear();
        for (const auto& style : styles) {
            if (style->isStylesSectionHeading()) continue;
            sheet.append(style->getCssRule(colours, theme, form, buffer)).append(u"\n");
        }
        benchmark::DoNotOptimize(sheet.data());
    }
}

void BM_PageStyleSheet(benchmark::State& state, CssRuleStyle form) { writeStyleSheet(state, nullptr, form); }
BENCHMARK_CAPTURE(BM_PageStyleSheet, single_line, CssRuleStyle::SINGLE_LINE);
BENCHMARK_CAPTURE(BM_PageStyleSheet, css_vars, CssRuleStyle::CSS_VARS);

void BM_PageStyleSheetThemeColours(benchmark::State& state) {
    writeStyleSheet(state, &themeColours(), CssRuleStyle::SINGLE_LINE);
}
BENCHMARK(BM_PageStyleSheetThemeColours);

// Filling a configuration's style list from declaration texts.
void BM_InstallDefaultStyles(benchmark::State& state) {
    for (auto _ : state) {
        Styles styles;
        CommonDefaultStyles::addDefaultSettingsStyles(styles);
        benchmark::DoNotOptimize(styles.size());
    }
}
BENCHMARK(BM_InstallDefaultStyles);

void BM_StyleLookup(benchmark::State& state) {
    Styles styles(defaultStyles());
    for (auto _ : state) {
        benchmark::DoNotOptimize(styles.getStyle(u"DIV.onboarding-bottom-text-subtitle"));
    }
}
BENCHMARK(BM_StyleLookup);

} // namespace
