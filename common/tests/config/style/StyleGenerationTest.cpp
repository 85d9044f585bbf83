// The count that text written from styles and colours is kept by: every change moves it, reading
// and writing rules does not.
#include "common/config/style/StyleGeneration.h"

#include "common/config/color/ColorDefs.h"
#include "common/config/style/Styles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using common::ColorDefs;
using common::StyleGeneration;
using common::Styles;
using common::String;

namespace {

struct Store {
    Styles styles;
    ColorDefs colors{String(u"main")};
    // Lists to assign from, alive until the count is read: their own end moves it too.
    Styles spareStyles;
    ColorDefs spareColors{String(u"main")};

    Store() {
        auto accent = colors.add(u"AccentColor");
        accent->addColorMapping(u"Normal", u"#102030");
        styles.addStyle(u"div.a", u"color: AccentColor; border-top: 1px solid AccentColor; margin-left: 4px; padding-left: 2px;");
        styles.addStyle(u"div.b", u"margin-top: 2px;");
    }
    common::Style& a() { return *styles.getStyle(u"div.a"); }
};

struct Step {
    const char* what;
    std::function<void(Store&)> run;
};

} // namespace

TEST(StyleGenerationTest, EveryChangeOfStylesOrColoursMovesTheCount) {
    const Step changes[] = {
        {"a value", [](Store& s) { s.a().getDeclaration(u"margin-left")->setValue(u"5px"); }},
        {"a property", [](Store& s) { s.a().getDeclaration(u"margin-left")->setProperty(u"margin-right"); }},
        {"a declaration added", [](Store& s) { s.a().addOrModifyDeclaration(u"padding", u"1px"); }},
        {"a declaration removed", [](Store& s) { s.a().removeDeclaration(u"margin-left"); }},
        {"declarations parsed", [](Store& s) { s.a().setDeclarations(u"margin-left: 4px;"); }},
        {"declarations replaced", [](Store& s) { s.a().getDeclarations() = common::StyleDeclarations(u"x: 1;"); }},
        {"a name", [](Store& s) { s.a().setName(u"div.c"); }},
        {"a category", [](Store& s) { s.a().setCategory(u"ui"); }},
        {"a style copied over", [](Store& s) { s.a() = *s.styles.getStyle(u"div.b"); }},
        {"left and right swapped", [](Store& s) { s.styles.swapLeftAndRightStyles(); }},
        {"a style added", [](Store& s) { s.styles.addStyle(u"div.c"); }},
        {"a style inserted", [](Store& s) { s.styles.add(0, std::make_shared<common::Style>(String(u"div.c"))); }},
        {"a heading added", [](Store& s) { s.styles.addStyleSectionHeading(u"Heading"); }},
        {"a style removed", [](Store& s) { s.styles.removeStyle(String(u"div.b")); }},
        {"a style replaced", [](Store& s) { s.styles.set(1, std::make_shared<common::Style>(String(u"div.c"))); }},
        {"the styles cleared", [](Store& s) { s.styles.clear(); }},
        {"the styles copied over", [](Store& s) { s.styles = s.spareStyles; }},
        {"the styles moved over", [](Store& s) { s.styles = std::move(s.spareStyles); }},
        {"a colour mapping added", [](Store& s) { s.colors.getFromName(u"AccentColor")->addColorMapping(u"Dark", u"#000000"); }},
        {"a colour updated", [](Store& s) { s.colors.getFromName(u"AccentColor")->updateColorMapping(u"Normal", u"#FFFFFF"); }},
        {"a colour set", [](Store& s) { s.colors.getFromName(u"AccentColor")->getMapping(u"Normal")->setColorString(u"red"); }},
        {"a colour added", [](Store& s) { s.colors.add(u"OtherColor"); }},
        {"a colour removed", [](Store& s) { s.colors.removeAt(0); }},
        {"the colours reordered", [](Store& s) { s.colors.reorder(0, 0); }},
        {"unused colours dropped", [](Store& s) { s.colors.removeUnusedColorDefs({}); }},
        {"the colours cleared", [](Store& s) { s.colors.clear(); }},
        {"the colours copied over", [](Store& s) { s.colors = s.spareColors; }},
        {"the colours moved over", [](Store& s) { s.colors = std::move(s.spareColors); }},
        {"a fallback", [](Store& s) { s.colors.setFallback(std::make_shared<const ColorDefs>(String(u"main"))); }},
    };
    // A list that ends may leave its place in memory to another.
    {
        const auto before = StyleGeneration::current();
        { Styles gone; }
        EXPECT_GT(StyleGeneration::current(), before) << "a style list ended";
    }
    {
        const auto before = StyleGeneration::current();
        { ColorDefs gone{String(u"main")}; }
        EXPECT_GT(StyleGeneration::current(), before) << "a colour list ended";
    }
    for (const Step& change : changes) {
        Store store;
        const auto before = StyleGeneration::current();
        change.run(store);
        EXPECT_GT(StyleGeneration::current(), before) << change.what;
    }
}

TEST(StyleGenerationTest, ReadingWritingAndSettingTheSameValueLeaveTheCount) {
    const Step reads[] = {
        {"the same value again", [](Store& s) { s.a().getDeclaration(u"margin-left")->setValue(u" 4px "); }},
        {"the same value through the style", [](Store& s) { s.a().addOrModifyDeclaration(u"margin-left", u"4px"); }},
        {"a look-up ignoring case", [](Store& s) { EXPECT_NE(s.styles.getStyle(u"DIV.A"), nullptr); }},
        {"a missing name", [](Store& s) { EXPECT_EQ(s.styles.getStyle(u"div.none"), nullptr); }},
        {"a colour look-up", [](Store& s) { EXPECT_NE(s.colors.getFromName(u"accentcolor"), nullptr); }},
        {"the rules written with colours",
         [](Store& s) {
             String buffer;
             for (const auto& style : s.styles) {
                 const String& rule = style->getCssRule(&s.colors, u"Normal", common::CssRuleStyle::SINGLE_LINE, buffer);
                 EXPECT_LT(rule.indexOf(u"AccentColor"), 0) << rule.toUtf8();
             }
         }},
        {"a theme's colours resolved", [](Store& s) { EXPECT_FALSE(s.colors.getResolvedColorMap(u"Normal")->empty()); }},
    };
    for (const Step& read : reads) {
        Store store;
        const auto before = StyleGeneration::current();
        read.run(store);
        EXPECT_EQ(StyleGeneration::current(), before) << read.what;
    }
}
