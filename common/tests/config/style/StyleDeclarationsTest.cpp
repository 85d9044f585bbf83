#include "common/config/color/ColorDefs.h"
#include "common/config/style/StyleDeclarations.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using common::CssRuleStyle;
using common::String;
using common::StyleDeclarations;

namespace {

using Pairs = std::vector<std::pair<std::u16string, std::u16string>>;

Pairs declarationPairs(const StyleDeclarations& declarations) {
    Pairs pairs;
    for (const auto& d : declarations) pairs.emplace_back(d->getProperty().str(), d->getValue().str());
    return pairs;
}

String singleLine(const StyleDeclarations& declarations) {
    return declarations.getDeclarationsString(CssRuleStyle::SINGLE_LINE);
}

} // namespace

TEST(StyleDeclarationsTest, ParsesDeclarationText) {
    struct Case {
        const char16_t* text;
        Pairs expected;
    };
    const Case cases[] = {
        {u"color: red", {{u"color", u"red"}}},
        {u"color:red;font-size:12px", {{u"color", u"red"}, {u"font-size", u"12px"}}},
        {u"  margin-top: 6px; margin-bottom: 60px;", {{u"margin-top", u"6px"}, {u"margin-bottom", u"60px"}}},
        // A line break ends a value as a semicolon does.
        {u"color: red\nfont-size: 12px", {{u"color", u"red"}, {u"font-size", u"12px"}}},
        {u"color: red\r\n  margin: 0;\r\npadding: 1px", {{u"color", u"red"}, {u"margin", u"0"}, {u"padding", u"1px"}}},
        {u"background: url(http://x/a.png)\ncolor: red", {{u"background", u"url(http://x/a.png)"}, {u"color", u"red"}}},
        {u"color :red", {}}, // whitespace before the colon: no declaration
        {u"color:  red  ;", {{u"color", u"red"}}},
        {u"color: ;", {{u"color", u""}}},
        {u"no declarations here", {}},
        {u"", {}},
        {u" \t\n", {}},
        // A property given twice keeps its first place and takes the last value.
        {u"color: red; font-size: 1em; COLOR: blue", {{u"color", u"blue"}, {u"font-size", u"1em"}}},
        {u"-webkit-box-shadow: none", {{u"-webkit-box-shadow", u"none"}}},
    };
    for (const auto& c : cases) {
        StyleDeclarations declarations{String(c.text)};
        EXPECT_EQ(declarationPairs(declarations), c.expected) << String(c.text);
    }
    EXPECT_TRUE(StyleDeclarations(String()).isEmpty());
}

TEST(StyleDeclarationsTest, SemicolonsInsideQuotedContentAreProtected) {
    struct Case {
        const char16_t* text;
        Pairs expected;
    };
    const Case cases[] = {
        {u"content: 'a;b'; color: red", {{u"content", u"'a;b'"}, {u"color", u"red"}}},
        {u"content:'x;y;z';", {{u"content", u"'x;y;z'"}}},
        // An escaped quote does not end the quotation.
        {u"content: 'it\\'s; here'; color: red", {{u"content", u"'it\\'s; here'"}, {u"color", u"red"}}},
        {u"color: red; content: \"x\"; content: ';'; margin: 0",
         {{u"color", u"red"}, {u"content", u"';'"}, {u"margin", u"0"}}},
        // Without a protected semicolon a literal placeholder text stays as it is.
        {u"content: '\u00A3\u00A3\u00A3'", {{u"content", u"'\u00A3\u00A3\u00A3'"}}},
        // Only "content" values are protected: elsewhere a semicolon ends the value.
        {u"font-family: 'a;b'", {{u"font-family", u"'a"}}},
    };
    for (const auto& c : cases) {
        StyleDeclarations declarations{String(c.text)};
        EXPECT_EQ(declarationPairs(declarations), c.expected) << String(c.text);
    }
    EXPECT_EQ(StyleDeclarations::REPLACE_SEMI_COLON, u"\u00A3\u00A3\u00A3");
}

TEST(StyleDeclarationsTest, ParsingIntoAnExistingListKeepsStoredNamesAndPlaces) {
    StyleDeclarations declarations{String(u"color: red; margin: 0")};
    declarations.addOrModifyDeclarations(u"Color: blue; padding: 2px");
    EXPECT_EQ(declarationPairs(declarations), (Pairs{{u"color", u"blue"}, {u"margin", u"0"}, {u"padding", u"2px"}}));

    // The list's own compiled patterns give the same result as freshly compiled ones.
    const auto propertyPattern = StyleDeclarations::getPropertyDefPattern();
    const auto contentPattern = StyleDeclarations::getContentSingleQuotePattern();
    declarations.addOrModifyDeclarations(u"content: 'x;y'; margin: 1px", propertyPattern, contentPattern);
    EXPECT_EQ(declarations.getPropertyValue(u"content"), u"'x;y'");
    EXPECT_EQ(declarations.getPropertyValue(u"margin"), u"1px");
}

TEST(StyleDeclarationsTest, LookupGoesByExactTextThenIgnoringCase) {
    StyleDeclarations declarations{String(u"color: red")};
    EXPECT_EQ(declarations.getPropertyValue(u"COLOR"), u"red");
    EXPECT_EQ(declarations.getPropertyValue(u"COLOR"), u"red"); // scanned again, same answer
    EXPECT_TRUE(declarations.getPropertyValue(u"margin").isNull());
    EXPECT_EQ(declarations.getFromProperty(u"margin"), nullptr);

    declarations.removeDeclaration(u"Color");
    EXPECT_TRUE(declarations.getPropertyValue(u"color").isNull());
    EXPECT_TRUE(declarations.isEmpty());
    declarations.removeDeclaration(u"color"); // nothing left to remove
}

TEST(StyleDeclarationsTest, DuplicatesFromAddAndTheirLookup) {
    StyleDeclarations declarations;
    declarations.add(u"color", u"red");
    declarations.add(u"color", u"blue");
    ASSERT_EQ(declarations.size(), 2);
    EXPECT_EQ(declarations.getPropertyValue(u"color"), u"blue"); // the lookup names the later one
    EXPECT_EQ(declarations.getPropertyValue(u"COLOR"), u"red");  // the scan finds the first

    // Removing by another letter case removes the first; the lookup still names the second.
    declarations.removeDeclaration(u"COLOR");
    EXPECT_EQ(declarationPairs(declarations), (Pairs{{u"color", u"blue"}}));
    EXPECT_EQ(declarations.getPropertyValue(u"color"), u"blue");

    // The copy keeps duplicates and owns new declaration objects.
    declarations.add(u"color", u"green");
    StyleDeclarations copy(declarations);
    EXPECT_EQ(declarationPairs(copy), declarationPairs(declarations));
    copy.get(0)->setValue(u"black");
    EXPECT_EQ(declarations.get(0)->getValue(), u"blue");
    EXPECT_THROW(copy.get(2), common::IndexOutOfBoundsException);

    declarations.clear();
    EXPECT_TRUE(declarations.isEmpty());
    EXPECT_TRUE(declarations.getPropertyValue(u"color").isNull());
}

TEST(StyleDeclarationsTest, RenamedDeclarationLeavesNoStaleLookup) {
    StyleDeclarations declarations{String(u"color: red")};
    declarations.get(0)->setProperty(u"background-color");
    declarations.removeDeclaration(u"background-color");
    EXPECT_TRUE(declarations.isEmpty());
    EXPECT_EQ(declarations.getFromProperty(u"color"), nullptr);
}

TEST(StyleDeclarationsTest, ValuesAndIntegerValues) {
    common::StyleDeclaration declaration;
    EXPECT_TRUE(declaration.getProperty().isNull());
    EXPECT_TRUE(declaration.getValue().isNull());
    declaration.setValue(String());
    EXPECT_EQ(declaration.getValue(), u"");
    declaration.setValue(u"  12px\t");
    EXPECT_EQ(declaration.getValue(), u"12px");

    struct Case {
        const char16_t* value;
        int expected;
    };
    const Case cases[] = {
        {u"12px", 12}, {u"1.5em", 15}, {u"-5px", 5}, {u"none", 0}, {u"", 0}, {u"99999999999px", 0},
        {u"2147483647", 2147483647},
    };
    for (const auto& c : cases) {
        declaration.setValue(c.value);
        EXPECT_EQ(declaration.getIntegerValue(), c.expected) << String(c.value);
    }
}

TEST(StyleDeclarationsTest, WritesTheThreeForms) {
    const StyleDeclarations declarations{
        String(u"color: TitlesColor; font-size: 20px; border-top: 1px solid SettingsSeparatorColor;")};
    EXPECT_EQ(declarations.getDeclarationsString(CssRuleStyle::SINGLE_LINE),
              u"color: TitlesColor; font-size: 20px; border-top: 1px solid SettingsSeparatorColor; ");
    EXPECT_EQ(declarations.getDeclarationsString(CssRuleStyle::CSS_VARS),
              u"color: var(--TitlesColor); font-size: 20px; border-top: 1px solid var(--SettingsSeparatorColor); ");
    EXPECT_EQ(declarations.getDeclarationsString(CssRuleStyle::MULTI_LINE),
              u"    color: TitlesColor;\r\n    font-size: 20px;\r\n"
              u"    border-top: 1px solid SettingsSeparatorColor;\r\n");

    const StyleDeclarations empty;
    for (const auto& form : CssRuleStyle::values()) EXPECT_EQ(empty.getDeclarationsString(form), u"");

    // A blank value is stored but not written.
    const StyleDeclarations blank{String(u"color: ; margin: 0")};
    EXPECT_EQ(blank.size(), 2);
    EXPECT_EQ(singleLine(blank), u"margin: 0; ");
}

TEST(StyleDeclarationsTest, CssVariablesOnlyForColourExpressions) {
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"color: red", u"color: red; "},         // all lower case: a CSS colour name
        {u"color: #FF0000", u"color: #FF0000; "}, // a hex colour
        {u"background-color: Navy", u"background-color: var(--Navy); "},
        {u"color-top: TopColor", u"color-top: var(--TopColor); "},
        // The priority stays outside the variable reference, where CSS expects it.
        {u"color: TitlesColor !important", u"color: var(--TitlesColor) !important; "},
        {u"color: TitlesColor!important", u"color: var(--TitlesColor) !important; "},
        {u"box-shadow: 1px 1px 1px ContentsItemBlockShadowColor",
         u"box-shadow: 1px 1px 1px var(--ContentsItemBlockShadowColor); "},
        {u"box-shadow: 1px 1px ContentsItemBlockShadowColor", u"box-shadow: 1px 1px ContentsItemBlockShadowColor; "},
        {u"box-shadow: 1px 1px 1px Shadow2", u"box-shadow: 1px 1px 1px Shadow2; "}, // no trailing letters
        {u"border-bottom: 2px solid LineColor", u"border-bottom: 2px solid var(--LineColor); "},
        {u"border-top: 2px  LineColor", u"border-top: 2px  var(--LineColor); "}, // empty middle piece counts
        {u"border-right: 2px solid ResourceButtonTextColor", u"border-right: 2px solid ResourceButtonTextColor; "},
        {u"font-family: DejaVu Serif", u"font-family: DejaVu Serif; "},
    };
    for (const auto& c : cases) {
        const StyleDeclarations declarations{String(c.text)};
        EXPECT_EQ(declarations.getDeclarationsString(CssRuleStyle::CSS_VARS), c.expected) << String(c.text);
    }
}

TEST(StyleDeclarationsTest, ContentValuesLoseADoubledQuoteEscape) {
    StyleDeclarations declarations;
    declarations.add(u"content", u"'a\\\\'b' '\\'c'");
    EXPECT_EQ(singleLine(declarations), u"content: 'a\\'b' ''c'; ");
    // A single escape alone is written as it stands.
    declarations.clear();
    declarations.add(u"content", u"'it\\'s'");
    EXPECT_EQ(singleLine(declarations), u"content: 'it\\'s'; ");
    // Only "content" is touched.
    declarations.clear();
    declarations.add(u"quotes", u"'a\\\\'b'");
    EXPECT_EQ(singleLine(declarations), u"quotes: 'a\\\\'b'; ");
}

TEST(StyleDeclarationsTest, MarkupCannotLeaveTheStyleElement) {
    StyleDeclarations declarations;
    declarations.add(u"content", u"'</style><script>alert(1)</script>'");
    const String written = singleLine(declarations);
    EXPECT_EQ(written.indexOf(u'<'), -1) << written;
    EXPECT_EQ(written, u"content: '\\3C /style>\\3C script>alert(1)\\3C /script>'; ");
    for (const auto& form : CssRuleStyle::values()) {
        EXPECT_EQ(declarations.getDeclarationsString(form).indexOf(u'<'), -1);
    }
}

TEST(StyleDeclarationsTest, ResolvesColourNamesForATheme) {
    common::ColorDefs colours(u"main");
    auto titles = colours.add(u"TitlesColor");
    titles->addColorMapping(u"Normal", u"#112233");
    titles->addColorMapping(u"Dark", u"#ddeeff");
    auto separator = colours.add(u"SettingsSeparatorColor");
    separator->addColorMapping(u"Normal", u"#445566");
    separator->addColorMapping(u"Dark", u"#000000");
    colours.add(u"BackgroundColor")->addColorMapping(u"Normal", u"#FFFFFF");
    colours.add(u"Empty")->addColorMapping(u"Normal", u"");

    const StyleDeclarations declarations{
        String(u"color: TitlesColor; font-size: 20px; border-top: 1px solid SettingsSeparatorColor;")};
    EXPECT_EQ(declarations.getDeclarationsString(&colours, u"Normal", CssRuleStyle::SINGLE_LINE),
              u"color: #112233; font-size: 20px; border-top: 1px solid #445566; ");
    EXPECT_EQ(declarations.getDeclarationsString(&colours, u"Dark", CssRuleStyle::MULTI_LINE),
              u"    color: #DDEEFF;\r\n    font-size: 20px;\r\n    border-top: 1px solid #000000;\r\n");
    // With colour definitions the variables form resolves too.
    EXPECT_EQ(declarations.getDeclarationsString(&colours, u"Dark", CssRuleStyle::CSS_VARS),
              u"color: #DDEEFF; font-size: 20px; border-top: 1px solid #000000; ");

    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"color: TitlesColor !important", u"color: #112233 !important; "},
        {u"background-color: titlescolor", u"background-color: #112233; "}, // names ignore case
        {u"color: NoSuchColor", u"color: NoSuchColor; "},
        {u"color: NoSuchColor !important", u"color: NoSuchColor !important; "},
        {u"color: Empty; margin: 0", u"margin: 0; "}, // a colour without value is left out
        {u"background: url(bg.png) BackgroundColor", u"background: url(bg.png) #FFFFFF; "},
        {u"border-left: 2px solid TitlesColor", u"border-left: 2px solid #112233; "},
        {u"box-shadow: 1px 1px TitlesColor", u"box-shadow: 1px 1px #112233; "},
        {u"outline: 1px solid TitlesColor", u"outline: 1px solid TitlesColor; "}, // not a colour property
        {u"border: 1px solid titlescolor", u"border: 1px solid titlescolor; "},
    };
    for (const auto& c : cases) {
        const StyleDeclarations parsed{String(c.text)};
        EXPECT_EQ(parsed.getDeclarationsString(&colours, u"Normal", CssRuleStyle::SINGLE_LINE), c.expected)
            << String(c.text);
    }
}

TEST(StyleDeclarationsTest, ReplacesColourTokensFromTheMap) {
    const StyleDeclarations::ColorMap colours{{u"BackgroundColor", u"#FFFFFF"}, {u"Shadow", u"#000000"}};
    struct Case {
        const char16_t* text;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u"url(bg.png) BackgroundColor", u"url(bg.png) #FFFFFF"},
        {u"1px 1px 2px Shadow", u"1px 1px 2px #000000"},
        {u"Shadow Shadow", u"#000000 #000000"},
        {u"2px solid", u"2px solid"},
        {u"ShadowColor backgroundcolor", u"ShadowColor backgroundcolor"}, // exact, whole words only
        {u"  ", u"  "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StyleDeclarations::replaceColorTokens(String(c.text), &colours), c.expected) << String(c.text);
    }
    const StyleDeclarations::ColorMap none;
    EXPECT_EQ(StyleDeclarations::replaceColorTokens(u"Shadow", &none), u"Shadow");
    EXPECT_EQ(StyleDeclarations::replaceColorTokens(u"Shadow", nullptr), u"Shadow");
    EXPECT_TRUE(StyleDeclarations::replaceColorTokens(String(), &colours).isNull());
}

TEST(StyleDeclarationsTest, RuleStyleEnumeration) {
    ASSERT_EQ(CssRuleStyle::values().size(), 3u);
    EXPECT_EQ(CssRuleStyle::valueOf("MULTI_LINE"), CssRuleStyle::MULTI_LINE);
    EXPECT_EQ(CssRuleStyle::CSS_VARS.ordinal(), 2);
    EXPECT_EQ(CssRuleStyle::fromOrdinal(0), CssRuleStyle::SINGLE_LINE);
    EXPECT_FALSE(CssRuleStyle::fromOrdinal(3).has_value());
    EXPECT_THROW(CssRuleStyle::valueOf("single_line"), common::InvalidArgumentException);
}
