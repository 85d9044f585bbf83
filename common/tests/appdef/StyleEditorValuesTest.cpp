/*
 * Checks the two lists a style editor needs: which properties matter for a style, chosen by its
 * name, and which values to offer for a property. Both are asked of an app configuration, whose
 * fonts and colour definitions feed into the offered values. Results are turned into plain vectors
 * and compared whole, so order and repeats count as much as content. A further test overrides the
 * property list in a subclass.
 */
#include "common/appdef/StyleEditorValues.h"

#include "AppConfigTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::String;
using common::StringList;
using common::Style;
using common::test::makeConfig;

namespace {

using Texts = std::vector<std::u16string>;

// Copies into standard strings so that results can be compared with brace-written lists.
Texts texts(const StringList& list) {
    Texts result;
    for (const String& text : list) result.push_back(text.str());
    return result;
}

// Keeps the order of the parts and drops no repeats, so an expected list reads in the order the
// editor gets it.
Texts join(std::initializer_list<Texts> parts) {
    Texts result;
    for (const Texts& part : parts) result.insert(result.end(), part.begin(), part.end());
    return result;
}

// The full font group, seven properties; many rules consist of this group plus a few extras.
const Texts kFont = {u"font-family", u"font-size", u"font-weight", u"font-style",
                     u"text-decoration", u"color", u"background-color"};
// The shorter group leaves out text-decoration and background-color.
const Texts kText = {u"font-family", u"font-size", u"font-weight", u"font-style", u"color"};

// Uses a new configuration per call, so these results depend on the style name alone. It goes
// through the overload that takes a Style.
Texts relevant(const char16_t* styleName) {
    auto config = makeConfig();
    return texts(config->getRelevantStyleProperties(Style(styleName)));
}

// Takes the configuration from the caller, because fonts and colours added to it beforehand change
// the result.
Texts possible(const common::AppConfig& config, const char16_t* styleName, const char16_t* property) {
    return texts(config.getPossiblePropertyValues(Style(styleName), property));
}

} // namespace

TEST(StyleEditorValuesTest, RelevantPropertiesByStyleName) {
    struct Case {
        const char16_t* name;
        Texts properties;
    };
    // The shared ends of the two div lists; div.footer differs from div.header by the margin-top
    // between them.
    const Texts divStart = {u"padding-top", u"padding-bottom", u"padding-left", u"padding-right"};
    const Texts divEnd = {u"text-align", u"text-indent", u"line-height"};
    // Neighbouring names show where the rules part. ui.button.list adds height but
    // ui.button.list-about does not; ui.search.buttons adds width and height but ui.search.button
    // does not. Names that fit no rule, such as p.normal, the empty name or the upper-case
    // UI.BAR.ACTION, give an empty list.
    const Case cases[] = {
        {u"div.footer", join({divStart, {u"margin-top"}, divEnd, kFont})},
        {u"div.header", join({divStart, divEnd, kFont})},
        {u"span.highlighting", join({kFont, {u"position", u"top", u"bottom"}})}, // rule order: span first
        {u"table.c", {u"font-family", u"font-size", u"padding-left", u"padding-right"}},
        {u"td.c", join({kFont, {u"text-align", u"padding-left", u"padding-right"}})},
        {u"body", join({{u"direction"}, kFont, {u"line-height", u"margin-top", u"margin-bottom", u"margin-left",
                                                u"margin-right"}})},
        {u"a:link", {u"color", u"text-decoration"}},
        {u"a.ref", kFont},
        {u"ui.bar.action", {u"color-top", u"color-bottom"}},
        {u"UI.BAR.ACTION", {}},
        {u"ui.background", {u"background-color"}},
        {u"ui.footnote-popup.x", {u"background-color"}},
        {u"ui.text.highlighting", {u"background-color"}},
        {u"ui.dialog", {u"background-color"}},
        {u"ui.dialog.button", kText},
        {u"ui.dialog.title", {}},
        {u"ui.menu.item", kText},
        {u"ui.button.about", kFont},
        {u"ui.button.list-about", kFont},
        {u"ui.button.list", join({kFont, {u"height"}})},
        {u"ui.button.intro", join({kFont, {u"height"}})},
        {u"ui.button.ok", join({kFont, {u"width", u"height"}})},
        {u"ui.text.book-group-title", join({kFont, {u"height"}})},
        {u"ui.text.title", kFont},
        {u"ui.search.button", kFont},
        {u"ui.search.buttons", join({kFont, {u"width", u"height"}})},
        {u"ui.search.checkbox", kText},
        {u"ui.search.results-count", kText},
        {u"ui.search.progress-button", kFont},
        {u"ui.tabs.selected", kFont},
        {u"ui.alphabet-button", kFont},
        {u"p.normal", {}},
        {u"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(relevant(c.name), c.properties) << String(c.name);
    // Four paddings, margin-top, three text properties and the seven of the font group make 15,
    // which puts margin-top at index 4.
    EXPECT_EQ(relevant(u"div.footer").size(), 15u);
    EXPECT_EQ(relevant(u"div.footer")[4], u"margin-top");
}

TEST(StyleEditorValuesTest, SubclassExtendsThePropertyList) {
    // The override would hide the other overloads of the same name, so the using-declaration keeps
    // them callable on this class.
    class ScriptureConfig : public common::test::TestAppConfig {
    public:
        using AppConfig::getRelevantStyleProperties;
        StringList getRelevantStyleProperties(const Style& style) const override {
            // The qualified call runs the base version directly; an unqualified one would come
            // back to this override without end.
            StringList properties = AppConfig::getRelevantStyleProperties(style);
            properties.push_back(u"vertical-align");
            return properties;
        }
    };
    auto config = common::create<ScriptureConfig>();
    // Calling through the base type shows that the Style overload is dispatched to the subclass.
    const common::AppConfig& base = *config;
    EXPECT_EQ(texts(base.getRelevantStyleProperties(Style(u"a:link"))),
              (Texts{u"color", u"text-decoration", u"vertical-align"}));
    // The String overload does not pass through the override, so vertical-align is missing here.
    // Code that wants the subclass's additions has to pass a Style.
    EXPECT_EQ(texts(base.getRelevantStyleProperties(String(u"a:link"))), (Texts{u"color", u"text-decoration"}));
}

TEST(StyleEditorValuesTest, FontFamiliesAndSizes) {
    auto config = makeConfig();
    // The repeated and the empty font name must add nothing: the list has one DejaVu Serif and one
    // leading blank. Fonts keep the order in which they were added, and "system" closes the list.
    config->getFonts().add(u"DejaVu Serif");
    config->getFonts().add(u"DejaVu Serif");
    config->getFonts().add(u"");
    config->getFonts().add(u"DejaVu Sans");
    EXPECT_EQ(possible(*config, u"body", u"font-family"), (Texts{u"", u"DejaVu Serif", u"DejaVu Sans", u"system"}));

    // Sizes depend on the style as well as the property; body is offered the blank entry alone.
    EXPECT_EQ(possible(*config, u"body", u"font-size"), Texts{u""});
    const Texts span = possible(*config, u"span.x", u"font-size");
    // One blank and 21 percentages: 60 to 160 in steps of 5.
    ASSERT_EQ(span.size(), 22u);
    EXPECT_EQ(span[1], u"60%");
    EXPECT_EQ(span[2], u"65%");
    EXPECT_EQ(span.back(), u"160%");
    const Texts ui = possible(*config, u"ui.text.x", u"font-size");
    // One blank and 31 sizes, from 10sp to 40sp in steps of 1. Styles of the ui kind get sp where
    // span gets percentages.
    ASSERT_EQ(ui.size(), 32u);
    EXPECT_EQ(ui[1], u"10sp");
    EXPECT_EQ(ui.back(), u"40sp");
}

TEST(StyleEditorValuesTest, ColoursSpacingsAndKeywords) {
    auto config = makeConfig();
    const Texts named = {u"white", u"black", u"silver", u"green", u"blue", u"navy", u"cyan", u"red", u"yellow",
                         u"magenta"};
    EXPECT_EQ(possible(*config, u"body", u"color"), join({{u""}, named}));
    // Names of defined colours go after the blank and before the fixed names, for each of the
    // colour properties checked next.
    config->getColorDefs().add(u"TextColor");
    EXPECT_EQ(possible(*config, u"body", u"background-color"), join({{u"", u"TextColor"}, named}));
    EXPECT_EQ(possible(*config, u"ui.bar.x", u"color-top"), join({{u"", u"TextColor"}, named}));
    // Having "color" in its name is not enough: border-color gets no colours, just the blank.
    EXPECT_EQ(possible(*config, u"body", u"border-color"), Texts{u""});

    const Texts margins = possible(*config, u"body", u"margin-left");
    // The blank, "0", 1px to 16px by ones, 18px to 30px by twos and three larger sizes fill 28
    // places. That leaves 18 for the percentages from 1% to 20%, so those do not run in unbroken
    // steps of one.
    ASSERT_EQ(margins.size(), 46u);
    EXPECT_EQ(Texts(margins.begin(), margins.begin() + 3), (Texts{u"", u"0", u"1px"}));
    EXPECT_EQ(margins[17], u"16px");
    EXPECT_EQ(margins[18], u"18px");
    EXPECT_EQ(margins[24], u"30px");
    EXPECT_EQ(Texts(margins.begin() + 25, margins.begin() + 29), (Texts{u"40px", u"50px", u"60px", u"1%"}));
    EXPECT_EQ(margins.back(), u"20%");
    // Indents and paddings offer the same list as margins, so a change to one of them shows up
    // here.
    EXPECT_EQ(possible(*config, u"body", u"text-indent"), margins);
    EXPECT_EQ(possible(*config, u"body", u"padding-top"), margins);

    const Texts lineHeights = possible(*config, u"body", u"line-height");
    // One blank and 12 percentages that run downwards: 112% at index 1, 100% at index 7 and 90% at
    // the end fit steps of 2.
    ASSERT_EQ(lineHeights.size(), 13u);
    EXPECT_EQ(lineHeights[1], u"112%");
    EXPECT_EQ(lineHeights[7], u"100%");
    EXPECT_EQ(lineHeights.back(), u"90%");

    struct Case {
        const char16_t* property;
        Texts values;
    };
    // The blank entry comes first throughout and is all that remains when a property has no list.
    // That happens to "Font-Weight", as property names are matched by exact case, and to "width".
    const Case cases[] = {
        {u"font-weight", {u"", u"normal", u"bold"}},
        {u"font-style", {u"", u"normal", u"italic"}},
        {u"position", {u"", u"absolute", u"fixed", u"relative"}},
        {u"text-align", {u"", u"left", u"center", u"right", u"justify"}},
        {u"text-decoration", {u"", u"none", u"underline"}},
        {u"text-transform", {u"", u"none", u"capitalize", u"lowercase", u"uppercase"}},
        {u"direction", {u"", u"LTR", u"RTL"}},
        {u"display", {u"", u"inline", u"block"}},
        {u"float", {u"", u"left", u"right"}},
        {u"vertical-align", {u"", u"baseline", u"sub", u"super", u"top", u"text-top", u"middle", u"bottom",
                             u"text-bottom"}},
        {u"Font-Weight", {u""}},
        {u"width", {u""}},
    };
    for (const Case& c : cases) EXPECT_EQ(possible(*config, u"body", c.property), c.values) << String(c.property);
}
