// Written CSS parses back to the declarations it was written from: the default style
// tables in every written form, and values that the parser has to protect.

#include "common/config/CommonDefaultStyles.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/StyleDeclarations.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using common::CommonDefaultStyles;
using common::CssRuleStyle;
using common::String;
using common::StyleDeclarations;

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

Pairs pairsOf(const StyleDeclarations& declarations) {
    Pairs pairs;
    for (const auto& d : declarations) pairs.emplace_back(d->getProperty().str(), d->getValue().str());
    return pairs;
}

/// The value with each CSS variable reference turned back into the colour name it names.
String withoutVariables(const String& value) {
    static const common::Regex variable = common::Regex::compile(u"var\\(--([A-Za-z0-9]+)\\)");
    return variable.replaceAll(value, u"$1");
}

} // namespace

TEST(CssRoundTripTest, DefaultStylesParseBackInEveryForm) {
    int styles = 0;
    int variables = 0;
    for (const auto& row : CommonDefaultStyles::DEFAULT_COMMON_STYLES) {
        if (row.selector.empty()) continue;
        ++styles;
        const StyleDeclarations original{String(row.declarations)};
        ASSERT_FALSE(original.isEmpty()) << String(row.selector);
        for (const auto& form : CssRuleStyle::values()) {
            SCOPED_TRACE(std::string(String(row.selector).toUtf8()) + " " + std::string(form.name()));
            const String written = original.getDeclarationsString(form);
            const StyleDeclarations parsed{written};
            if (form == CssRuleStyle::CSS_VARS) {
                ASSERT_EQ(parsed.size(), original.size()) << written;
                for (int i = 0; i < original.size(); ++i) {
                    EXPECT_EQ(parsed.get(i)->getProperty(), original.get(i)->getProperty());
                    EXPECT_EQ(withoutVariables(parsed.get(i)->getValue()), original.get(i)->getValue());
                    if (parsed.get(i)->getValue().contains(u"var(--")) ++variables;
                }
            } else {
                EXPECT_EQ(pairsOf(parsed), pairsOf(original)) << written;
            }
        }
    }
    EXPECT_EQ(styles, 35);
    EXPECT_GT(variables, 20); // the colour names of the table did become variables
}

TEST(CssRoundTripTest, DefaultStylesParseBackWithThemeColours) {
    // Every colour name of the table, with a colour per theme told apart by its last digit.
    const char16_t* const names[] = {u"BackgroundColor",      u"DialogBackgroundColor", u"TitlesColor",
                                     u"SettingsSeparatorColor", u"SettingsTitleColor",   u"SettingsSummaryColor",
                                     u"TextColor",            u"OnboardingTitleColor",  u"OnboardingSubtitleColor",
                                     u"HintColor",            u"ShareButtonTextColor",  u"ShareButtonColor"};
    common::ColorDefs colours(u"main");
    std::vector<std::pair<String, String>> normal;
    std::vector<std::pair<String, String>> dark;
    int index = 10;
    for (const char16_t* name : names) {
        auto definition = colours.add(name);
        const String normalColour = String(u"#0000") + String::number(index);
        const String darkColour = String(u"#FFFF") + String::number(index);
        definition->addColorMapping(u"Normal", normalColour);
        definition->addColorMapping(u"Dark", darkColour);
        normal.emplace_back(name, normalColour);
        dark.emplace_back(name, darkColour);
        ++index;
    }

    for (const auto& [theme, table] : {std::pair{String(u"Normal"), normal}, std::pair{String(u"Dark"), dark}}) {
        for (const auto& row : CommonDefaultStyles::DEFAULT_COMMON_STYLES) {
            if (row.selector.empty()) continue;
            const StyleDeclarations original{String(row.declarations)};
            for (const auto& form : {CssRuleStyle::SINGLE_LINE, CssRuleStyle::MULTI_LINE}) {
                SCOPED_TRACE(std::string(String(row.selector).toUtf8()) + " " + theme.toUtf8());
                const String written = original.getDeclarationsString(&colours, theme, form);
                const StyleDeclarations parsed{written};
                ASSERT_EQ(parsed.size(), original.size()) << written;
                for (int i = 0; i < original.size(); ++i) {
                    // Expected: each space-separated word that names a colour replaced by its colour.
                    String expected(u"");
                    for (const String& word : common::StringUtils::split(original.get(i)->getValue(), u' ')) {
                        String piece = word;
                        for (const auto& [name, colour] : table) {
                            if (word == name) piece = colour;
                        }
                        if (!expected.isEmpty()) expected.append(u' ');
                        expected.append(piece);
                    }
                    EXPECT_EQ(parsed.get(i)->getProperty(), original.get(i)->getProperty());
                    EXPECT_EQ(parsed.get(i)->getValue(), expected);
                }
            }
        }
    }
}

TEST(CssRoundTripTest, ProtectedValuesSurviveTheRoundTrip) {
    StyleDeclarations original;
    original.add(u"content", u"'a;b;c'");
    original.add(u"content-x", u"none");
    original.add(u"font-family", u"\"DejaVu Serif\", serif");
    original.add(u"margin", u"0 auto");
    original.add(u"background", u"url(a.png) no-repeat");
    for (const auto& form : {CssRuleStyle::SINGLE_LINE, CssRuleStyle::MULTI_LINE}) {
        const String written = original.getDeclarationsString(form);
        EXPECT_EQ(pairsOf(StyleDeclarations(written)), pairsOf(original)) << written;
    }
}
