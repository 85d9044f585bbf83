#include "common/config/style/Style.h"

#include <gtest/gtest.h>

using common::CssRuleStyle;
using common::String;
using common::Style;
using common::StyleLevel;
using common::StyleLevels;
using common::StyleType;

namespace {

String declarationsOf(const common::BaseStyle& style) { return style.getDeclarationsString(CssRuleStyle::SINGLE_LINE); }

} // namespace

TEST(StyleTest, NewStyleDefaults) {
    Style style(u"body");
    EXPECT_EQ(style.getName(), u"body");
    EXPECT_EQ(style.getStyleType(), StyleType::NONE);
    EXPECT_FALSE(style.hasStyleType());
    EXPECT_TRUE(style.isApplicableLevel(StyleLevel::APP_LEVEL));
    EXPECT_FALSE(style.isApplicableLevel(StyleLevel::BOOK_LEVEL));
    EXPECT_EQ(style.getApplicableLevels().size(), 1);
    EXPECT_TRUE(style.getDescription().isNull());
    EXPECT_FALSE(style.hasDescription());
    EXPECT_FALSE(style.hasCategory());
    EXPECT_FALSE(style.isDefault());
    EXPECT_TRUE(style.getDeclarations().isEmpty());

    style.setApplicableLevels({StyleLevel::APP_LEVEL, StyleLevel::BOOK_LEVEL});
    EXPECT_TRUE(style.isApplicableLevel(StyleLevel::BOOK_LEVEL));
    EXPECT_FALSE(style.isApplicableLevel(StyleLevel::BOOK_COLLECTION_LEVEL));
    StyleLevels levels = style.getApplicableLevels();
    levels.remove(StyleLevel::APP_LEVEL);
    levels.remove(StyleLevel::BOOK_LEVEL);
    EXPECT_TRUE(levels.isEmpty());
    style.setApplicableLevels(levels);
    EXPECT_FALSE(style.isApplicableLevel(StyleLevel::APP_LEVEL));
    style.setStyleType(StyleType::PARAGRAPH_STYLE);
    EXPECT_TRUE(style.hasStyleType());
}

TEST(StyleTest, CategoriesIgnoreCaseAndBlankNamesAreHeadings) {
    Style style(u"ui.background");
    EXPECT_FALSE(style.isUserInterfaceStyle()); // the name alone does not count
    style.setCategory(u"UI");
    EXPECT_TRUE(style.isUserInterfaceStyle());
    style.setCategory(u"Imported");
    EXPECT_TRUE(style.isImportedStyle());
    EXPECT_FALSE(style.isCustomStyle());
    style.setCategory(u" ");
    EXPECT_FALSE(style.hasCategory());

    EXPECT_FALSE(style.isStylesSectionHeading());
    for (const String& name : {String(), String(u""), String(u"  ")}) {
        EXPECT_TRUE(Style(name).isStylesSectionHeading());
    }
}

TEST(StyleTest, TypeEnumeration) {
    EXPECT_EQ(StyleType::fromString(u"paragraph"), StyleType::PARAGRAPH_STYLE);
    EXPECT_EQ(StyleType::fromString(u"character"), StyleType::CHARACTER_STYLE);
    EXPECT_EQ(StyleType::NONE.getText(), u"none");
    EXPECT_FALSE(StyleType::fromString(u"Paragraph").has_value());
    EXPECT_FALSE(StyleType::fromString(String()).has_value());
    EXPECT_EQ(StyleLevel::valueOf("BOOK_COLLECTION_LEVEL").ordinal(), 1);
}

TEST(StyleTest, DeclarationAccess) {
    Style style(u"body", u"font-size: 16px; color: red");
    EXPECT_EQ(style.getPropertyIntegerValue(u"font-size"), 16);
    EXPECT_EQ(style.getPropertyIntegerValue(u"margin"), 0);
    EXPECT_TRUE(style.hasProperty(u"COLOR"));
    EXPECT_TRUE(style.getPropertyValue(u"margin").isNull());

    style.addOrModifyDeclaration(u"Color", u"blue");
    EXPECT_EQ(declarationsOf(style), u"font-size: 16px; color: blue; ");
    style.removeDeclaration(u"FONT-SIZE");
    EXPECT_EQ(declarationsOf(style), u"color: blue; ");

    style.setDeclarations(u"margin: 0");
    EXPECT_EQ(declarationsOf(style), u"margin: 0; ");
    style.setDeclarations(u"");
    EXPECT_TRUE(style.getDeclarations().isEmpty());
}

TEST(StyleTest, CopiesEveryFieldAndOwnDeclarations) {
    Style source(u"div.title", u"color: red; margin: 0");
    source.setDescription(u"Title");
    source.setCategory(u"text");
    source.setStyleType(StyleType::CHARACTER_STYLE);
    source.setApplicableLevels({StyleLevel::BOOK_LEVEL});
    source.setIsDefault(true);
    source.getDeclarations().add(u"margin", u"2px"); // a property held twice is copied once

    Style copy(source);
    EXPECT_EQ(copy.getName(), u"div.title");
    EXPECT_EQ(copy.getDescription(), u"Title");
    EXPECT_EQ(copy.getCategory(), u"text");
    EXPECT_EQ(copy.getStyleType(), StyleType::CHARACTER_STYLE);
    EXPECT_EQ(copy.getApplicableLevels(), StyleLevels{StyleLevel::BOOK_LEVEL});
    EXPECT_TRUE(copy.isDefault());
    EXPECT_EQ(declarationsOf(copy), u"color: red; margin: 2px; ");

    copy.addOrModifyDeclaration(u"color", u"blue");
    EXPECT_EQ(source.getPropertyValue(u"color"), u"red");

    const Style fromPointer(&source);
    EXPECT_EQ(fromPointer.getName(), u"div.title");
    const Style fromNull(static_cast<const Style*>(nullptr));
    EXPECT_TRUE(fromNull.getName().isNull());
    EXPECT_TRUE(fromNull.getDeclarations().isEmpty());
    EXPECT_TRUE(fromNull.isApplicableLevel(StyleLevel::APP_LEVEL));
}

TEST(StyleTest, WritesCssRules) {
    const Style style(u"div.settings-title", u"color: SettingsTitleColor;");
    EXPECT_EQ(style.getCssRule(CssRuleStyle::SINGLE_LINE), u"div.settings-title { color: SettingsTitleColor; }");
    EXPECT_EQ(style.getCssRule(CssRuleStyle::CSS_VARS), u"div.settings-title { color: var(--SettingsTitleColor); }");
    EXPECT_EQ(style.getCssRule(CssRuleStyle::MULTI_LINE),
              u"div.settings-title {\r\n    color: SettingsTitleColor;\r\n}\r\n");

    const Style empty(u"div.settings-title");
    EXPECT_EQ(empty.getCssRule(CssRuleStyle::SINGLE_LINE), u"div.settings-title { }");
    EXPECT_EQ(empty.getCssRule(CssRuleStyle::MULTI_LINE), u"div.settings-title {\r\n}\r\n");

    // One buffer serves many rules: it is emptied before each.
    String buffer(u"left over");
    EXPECT_EQ(style.getCssRule(nullptr, u"", CssRuleStyle::SINGLE_LINE, buffer),
              u"div.settings-title { color: SettingsTitleColor; }");
    EXPECT_EQ(empty.getCssRule(nullptr, u"", CssRuleStyle::SINGLE_LINE, buffer), u"div.settings-title { }");
    EXPECT_EQ(buffer, u"div.settings-title { }");

    // A selector from publication data cannot close the page's style element.
    const Style hostile(u"p</style><script>", u"color: red");
    EXPECT_EQ(hostile.getCssRule(CssRuleStyle::SINGLE_LINE), u"p\\3C /style>\\3C script> { color: red; }");
}

TEST(StyleTest, SwapsLeftAndRightForRightToLeftText) {
    struct Case {
        const char16_t* before;
        const char16_t* after;
    };
    const Case cases[] = {
        {u"padding-left: 4px", u"padding-right: 4px; "},
        {u"padding-right: 4px", u"padding-left: 4px; "},
        // Both sides: exchanged in place.
        {u"padding-left: 1px; color: red; padding-right: 2px", u"padding-left: 2px; color: red; padding-right: 1px; "},
        // One side only: removed, the other side appended at the end.
        {u"padding-left: 4px; margin: 0", u"margin: 0; padding-right: 4px; "},
        {u"text-align: center; float: right", u"text-align: center; float: left; "},
        {u"text-align: left; float: left", u"text-align: right; float: right; "},
        {u"text-align: Left; float: none", u"text-align: Left; float: none; "},
        {u"text-align: justify", u"text-align: justify; "},
        // Margins, borders and positions keep their values.
        {u"margin-left: 3px; margin-right: 1px; border-left: 1px solid red; left: 0",
         u"margin-left: 3px; margin-right: 1px; border-left: 1px solid red; left: 0; "},
        {u"", u""},
    };
    for (const auto& c : cases) {
        Style style(u"div", c.before);
        style.swapLeftAndRightProperties();
        EXPECT_EQ(declarationsOf(style), c.after) << String(c.before);
        // Swapping twice gives back the same property values.
        Style twice(u"div", c.before);
        twice.swapLeftAndRightProperties();
        twice.swapLeftAndRightProperties();
        EXPECT_EQ(twice, Style(u"div", c.before)) << String(c.before);
    }
}

TEST(StyleTest, EqualityComparesNameDescriptionAndDeclarations) {
    EXPECT_EQ(Style(u"body", u"color: red; font-size: 12px"), Style(u"body", u"font-size: 12px; color: red"));
    EXPECT_NE(Style(u"body", u"color: red"), Style(u"body", u"color: Red"));
    EXPECT_NE(Style(u"body", u"color: red"), Style(u"Body", u"color: red"));
    EXPECT_NE(Style(u"body", u"color: red"), Style(u"body", u"color: red; margin: 0"));

    Style a(u"body");
    Style b(u"body");
    a.setDescription(u" ");
    EXPECT_EQ(a, b); // a blank description counts as none
    b.setDescription(u"Body");
    EXPECT_NE(a, b);
    a.setDescription(u"Body");
    a.setCategory(u"ui");
    a.setIsDefault(true);
    a.setStyleType(StyleType::PARAGRAPH_STYLE);
    EXPECT_EQ(a, b); // category, type, levels and default flag are not compared
}
