/*
 * Checks that no word of the default colour table is left as a bare value in the CSS of the
 * default styles, and that a colour list can resolve words through a fallback without taking them
 * in. The first test gathers the table's words, renders the styles for each listed edition and
 * theme, and looks for those words among the values. The second builds two small lists whose
 * colours clash, so each result shows which list it came from.
 */
#include "rizezivor/config/DefaultColors.h"

#include "common/config/color/ColorDefs.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/lang/Create.h"
#include "rizezivor/config/Config.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::ColorDefs;
using common::CssRuleStyle;
using common::String;
using common::TomewrightProgram;

// The words of the colour table: none may reach a page as a bare CSS value.
std::set<String> colourWords() {
    std::set<String> words;
    for (const auto& row : DefaultColors::COLORS_DEFAULT()) words.insert(row[1]);
    return words;
}

// Every value word of "property: value;" pairs in a CSS rule.
std::vector<String> valueWords(const String& rule) {
    std::vector<String> words;
    std::u16string text(rule.view());
    // Takes the first word after each colon and blank: "color: Text; border: 1px solid" gives
    // "Text" and "1px", but not "solid". A value that runs to the end of the rule is taken whole.
    for (std::size_t colon = text.find(u": "); colon != std::u16string::npos; colon = text.find(u": ", colon + 2)) {
        std::size_t start = colon + 2;
        std::size_t end = text.find_first_of(u" ;}", start);
        words.emplace_back(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
    }
    return words;
}

TEST(ColorFallbackTest, EveryEditionsDefaultStylesResolveTheirColourWords) {
    const std::set<String> words = colourWords();
    for (auto program : {TomewrightProgram::QELMO, TomewrightProgram::TOLVE}) {
        auto config = common::create<Config>(std::optional<TomewrightProgram>(program));
        const ColorDefs& defs = config->getColorDefs();
        for (const char16_t* theme : {u"Normal", u"Dark", u"Charcoal"}) {
            String builder;
            for (const auto& style : config->getStyles()) {
                // Section headings are entries of the style list too, and are left out of the
                // check.
                if (style->isStylesSectionHeading()) continue;
                const String rule = style->getCssRule(&defs, String(theme), CssRuleStyle::SINGLE_LINE, builder);
                for (const String& word : valueWords(rule)) {
                    EXPECT_EQ(words.count(word), 0u) << std::string(program.name()) << " " << String(theme).toUtf8()
                                                     << ": " << rule.toUtf8();
                }
            }
        }
    }
}

TEST(ColorFallbackTest, FallbackResolvesWithoutJoiningTheList) {
    ColorDefs own(String(u"main"));
    own.add(u"Text")->updateColorMapping(u"Normal", u"#111111");
    auto fallback = std::make_shared<ColorDefs>(String(u"main"));
    fallback->add(u"Text")->updateColorMapping(u"Normal", u"#999999");
    fallback->add(u"Accent")->updateColorMapping(u"Normal", u"Text");
    own.setFallback(fallback);

    EXPECT_EQ(own.resolveColorToHex(u"Text", u"Normal"), u"#111111") << "the list's own colour wins";
    // Accent is found in the fallback as the word Text, which is then looked up in the list first:
    // #111111, not the fallback's #999999.
    EXPECT_EQ(own.resolveColorToHex(u"Accent", u"Normal"), u"#111111") << "a fallback word follows the list";
    EXPECT_EQ(own.resolveColorToHex(u"Missing", u"Normal"), u"");
    EXPECT_EQ(own.getResolvedColorMap(u"Normal")->at(u"Accent"), u"Text");
    EXPECT_EQ(own.getFromName(u"Accent"), nullptr) << "lookups see only the list";
    EXPECT_EQ(own.size(), 1);
}

} // namespace
} // namespace rizezivor
