// Style property lookups, theme questions, colour texts, colour definitions and bar colours.

#include "ColoursFixture.h"

#include "colors/ColorNumber.h"
#include "common/config/style/Style.h"

#include <vector>

using colourstest::ColoursFixture;
using colourstest::kBlack;
using colourstest::kGrey;
using colourstest::kWhite;
using colourstest::rgb;
using common::String;

class StyleLookupTest : public ColoursFixture {};

// Availability is asked of the list of themes, while themeIsDark and themeIsSepia look at the
// current name alone.
TEST_F(StyleLookupTest, ThemeQuestionsCompareNamesExactly) {
    // Empties the list first, so that it holds just the three themes added here.
    config().getColorThemes().clear();
    config().addColorTheme(u"Dark");
    config().addColorTheme(u"Normal", true);
    config().addColorTheme(u"Rose");
    EXPECT_EQ(context->getAvailableColorThemeNames(), (common::StringList{u"Normal", u"Rose", u"Dark"}))
        << "display order, not the order added";
    EXPECT_TRUE(context->isThemeAvailable_theme(u"Dark"));
    EXPECT_FALSE(context->isThemeAvailable_theme(u"dark"));
    EXPECT_FALSE(context->isThemeAvailable_theme(u""));
    EXPECT_TRUE(context->isNormalThemeAvailable());
    EXPECT_FALSE(context->isSepiaThemeAvailable());
    EXPECT_TRUE(context->isDarkThemeAvailable());

    const struct {
        const char16_t* theme;
        bool dark;
        bool sepia;
    } cases[] = {{u"Dark", true, false}, {u"dark", false, false}, {u"Sepia", false, true},
                 {u"SEPIA", false, false}, {u"Normal", false, false}, {u"Charcoal", false, false}};
    // "Sepia" and "Charcoal" are not in the list above and can still be made current; themeIsSepia
    // then says true although isSepiaThemeAvailable says false.
    for (const auto& c : cases) {
        config().setCurrentColorTheme(c.theme);
        EXPECT_EQ(context->themeIsDark(), c.dark) << String(c.theme).toUtf8();
        EXPECT_EQ(context->themeIsSepia(), c.sepia) << String(c.theme).toUtf8();
    }
}

// One style "s" with a different colour at each level: #111111 for the app, #222222 for C01,
// #333333 for a book with its own styles and #444444 for a book that defers. The colour that comes
// back names the level that answered.
TEST_F(StyleLookupTest, LookupPrecedenceBookCollectionApp) {
    appStyle(u"s", u"color: #111111");
    collectionStyle(*first, u"s", u"color: #222222");
    auto book = bookWithStyle(*first, u"GEN", u"s", u"color: #333333");
    auto deferring = bookWithStyle(*first, u"EXO", u"s", u"color: #444444", /*useDefaults=*/true);
    // Keeps style and property fixed, so each expectation below varies only the collection, the
    // ignoreBC flag and the book.
    auto lookup = [&](const std::shared_ptr<app::BookCollection>& bc, bool ignoreBC,
                      const std::shared_ptr<app::Book>& b) {
        return context->getStylePropertyColorValue_styleName_property_collection(u"s", u"color", bc, ignoreBC, b);
    };
    EXPECT_EQ(lookup(firstBC, false, book), String(u"#333333")) << "the given book wins";
    EXPECT_EQ(lookup(firstBC, false, deferring), String(u"#222222")) << "a book using the defaults is skipped";
    EXPECT_EQ(lookup(firstBC, false, nullptr), String(u"#222222")) << "no current book: the collection";
    EXPECT_EQ(lookup(secondBC, false, nullptr), String(u"#111111")) << "C02 has no style of its own";
    EXPECT_EQ(lookup(nullptr, false, nullptr), String(u"#222222")) << "none: the current collection C01";
    // The flag beats even a book that is handed in, which would otherwise win.
    EXPECT_EQ(lookup(firstBC, true, book), String(u"#111111")) << "ignoreBC: the app style alone";
    EXPECT_EQ(lookup(secondBC, false, book), String(u"#333333")) << "the given book wins in any collection";

    // From here on no book is passed; the lookups must find this one as the current book of the
    // current collection.
    firstBC->updateCurrentBook(book);
    EXPECT_EQ(context->getStylePropertyColorValue_styleName_property(u"s", u"color"), String(u"#333333"));
    EXPECT_EQ(context->getColorStringFromStyle(u"s"), String(u"#333333"));
    EXPECT_EQ(context->getColorStringFromStyle(u"s", nullptr, true), String(u"#111111"));
    // The "final" variant gives the app's value although both C01 and its current book have the
    // style.
    EXPECT_EQ(context->getFinalStylePropertyColorValue_styleName_property(u"s", u"color"), String(u"#111111"));
    EXPECT_EQ(context->getColorFromStyle(u"s", nullptr, true), rgb(0x11, 0x11, 0x11));
    EXPECT_EQ(context->getColorFromStyle(u"s"), rgb(0x33, 0x33, 0x33));
}

// A lookup that finds nothing gives a text that is empty but not null, whether the style or just
// the property is missing.
TEST_F(StyleLookupTest, MissingStyleOrPropertyGivesTheEmptyText) {
    appStyle(u"s", u"color: #111111");
    collectionStyle(*first, u"only.collection", u"background-color: #222222");
    EXPECT_EQ(context->getBackgroundColorStringFromStyle(u"s"), String(u"")) << "property missing";
    // Null and empty are different states of a String, so the comparison with an empty text is
    // backed by this check.
    EXPECT_FALSE(context->getBackgroundColorStringFromStyle(u"s").isNull());
    EXPECT_EQ(context->getColorStringFromStyle(u"nothing"), String(u"")) << "style missing everywhere";
    EXPECT_FALSE(context->getColorStringFromStyle(u"nothing").isNull());
    EXPECT_EQ(context->getFinalStylePropertyColorValue_styleName_property(u"nothing", u"color"), String(u""));
    EXPECT_EQ(context->getBackgroundColorStringFromStyle(u"only.collection"), String(u"#222222"))
        << "a style of the collection alone still counts";
    // With ignoreBC set, the style of C01 is out of reach and the app has none, so nothing is
    // found.
    EXPECT_EQ(context->getBackgroundColorStringFromStyle(u"only.collection", nullptr, true), String(u""));
    // The last argument replaces black as the answer when the lookup comes back empty.
    EXPECT_EQ(context->getColorFromStyle(u"nothing", nullptr, false, kGrey), kGrey) << "the default applies";
    EXPECT_EQ(context->getBackgroundColorFromStyle(u"s"), kBlack) << "no default: black";
}

// Three digits are doubled, so "#abc" becomes AA, BB, CC, which is 170, 187, 204. With eight
// digits the first two are the alpha: 0x80 of 255 is about half. Hex digits in a wrong number give
// black, while a text that can't be read as hex gives white.
TEST_F(StyleLookupTest, ColourTextsBecomeColoursByOneRule) {
    const struct {
        const char16_t* value;
        platform::Color expected;
    } cases[] = {
        {u"#abc", rgb(170, 187, 204)},
        {u"#A0B1C2", rgb(0xA0, 0xB1, 0xC2)},
        {u"#80FF0000", {1, 0, 0, 0x80 / 255.0}},
        {u"#12345", kBlack},       // readable, five digits
        {u"#1234567", kBlack},     // readable, seven digits
        {u"#ghijkl", kWhite},      // unreadable
        {u"#", kWhite},            // no digit at all
    };
    for (const auto& c : cases) {
        // Starts each case without styles, so that only the value of this case can be read.
        config().getStyles().clear();
        appStyle(u"s", String(u"color: ") + String(c.value));
        EXPECT_EQ(context->getColorFromStyle(u"s"), c.expected) << String(c.value).toUtf8();
    }
}

// The theme passed in decides, not the current one: with Normal current, asking for Dark resolves
// BarColor to #030303.
TEST_F(StyleLookupTest, ThemeSelectorButtonUsesTheNamedTheme) {
    colourDef(u"BarColor", {{u"Normal", u"#010101"}, {u"Sepia", u"#020202"}, {u"Dark", u"#030303"}});
    appStyle(u"ui.bottom-navigation.bar", u"background-color: BarColor");
    config().setCurrentColorTheme(u"Normal");
    EXPECT_EQ(context->getThemeSelectorButtonBackgroundColorForTheme(u"Dark"), rgb(3, 3, 3));
    EXPECT_EQ(context->getThemeSelectorButtonBackgroundColorForTheme(u"Sepia"), rgb(2, 2, 2));
    EXPECT_EQ(context->getThemeSelectorButtonBackgroundColorForTheme(u"Normal"), rgb(1, 1, 1));
    config().getStyles().clear();
    EXPECT_EQ(context->getThemeSelectorButtonBackgroundColorForTheme(u"Dark"), kBlack) << "no style: black";
}

// The highlight colour comes back as text and the viewer background as a colour, so without a
// style the first is empty and the second black.
TEST_F(StyleLookupTest, HighlightColourAndViewerBackgroundReadTheAppStyleInTheCurrentTheme) {
    colourDef(u"Paper", {{u"Normal", u"#FFFFFF"}, {u"Dark", u"#101010"}});
    appStyle(u"highlighting", u"background-color: #FFFF00");
    appStyle(u"ui.background", u"background-color: Paper");
    // C01 is current and has both styles in another colour; #00FFFF would show if either getter
    // looked at the collection.
    collectionStyle(*first, u"highlighting", u"background-color: #00FFFF");
    collectionStyle(*first, u"ui.background", u"background-color: #00FFFF");
    EXPECT_EQ(context->getHighlightColor(), String(u"#FFFF00")) << "collections play no part";
    EXPECT_EQ(context->getViewerBackgroundColor(), kWhite);
    // Only the theme changes. The style still says "Paper", which now resolves to #101010.
    config().setCurrentColorTheme(u"Dark");
    EXPECT_EQ(context->getViewerBackgroundColor(), rgb(0x10, 0x10, 0x10));
    config().getStyles().clear();
    EXPECT_EQ(context->getHighlightColor(), String(u""));
    EXPECT_EQ(context->getViewerBackgroundColor(), kBlack);
}

// One leading "#" may be there or not; then hex digits are read up to the first other character.
// "#12zz" gives 0x12, while a second "#", a leading blank or a letter such as "T" stops the
// reading at once and gives 0. A number too large for 32 bits stays at 0xFFFFFFFF and does not
// wrap round to 0x56789ABC.
TEST_F(StyleLookupTest, ColourNumberReadsLeadingHexDigits) {
    const struct {
        String text;
        std::uint32_t number;
    } cases[] = {
        {u"#1A2B3C", 0x1A2B3Cu}, {u"1a2b3c", 0x1A2B3Cu}, {u"#80FF0000", 0x80FF0000u}, {u"#12zz", 0x12u},
        {u"TextColor", 0u},      {u"", 0u},              {String(), 0u},         {u"##12", 0u},
        {u" 12", 0u},            {u"#123456789ABC", 0xFFFFFFFFu},
    };
    for (const auto& c : cases) {
        // Null is spelled out, so that a failure message tells it from the empty text.
        EXPECT_EQ(app::colorNumberFromText(c.text), c.number) << (c.text.isNull() ? "null" : c.text.toUtf8());
    }
}

// These getters turn the definition's text into a number and take its low 24 bits as an opaque
// colour. That is a different rule from the one for style values: "#abc" is the number 0x000ABC,
// so red is 0, green 0x0A and blue 0xBC.
TEST_F(StyleLookupTest, ColourDefinitionsReadAsColourNumbers) {
    colourDef(u"PrimaryColor", {{u"Normal", u"#102030"}, {u"Dark", u"#405060"}});
    colourDef(u"Main", {{u"Normal", u"PrimaryColor"}});
    colourDef(u"Other", {{u"Normal", u"TextColor"}});
    // White on purpose: if "Other" were followed to this definition the answer would be white, but
    // the name is read as a number, gives 0 and so black.
    colourDef(u"TextColor", {{u"Normal", u"#FFFFFF"}});
    colourDef(u"WithAlpha", {{u"Normal", u"#80FF0000"}});
    colourDef(u"Short", {{u"Normal", u"#abc"}});
    colourDef(u"Hexy", {{u"Normal", u"#ab12zz"}});
    colourDef(u"PopupBackgroundColor", {{u"Normal", u"PrimaryColor"}, {u"Dark", u"#0000FF"}});
    colourDef(u"LayoutItemSelectedBackgroundColor", {{u"Normal", u"#00FF00"}});
    const struct {
        const char16_t* name;
        platform::Color expected;
    } cases[] = {
        {u"PrimaryColor", rgb(0x10, 0x20, 0x30)},
        {u"Main", rgb(0x10, 0x20, 0x30)},  // "PrimaryColor" followed one step
        {u"Other", kBlack},                // another name is not followed
        {u"WithAlpha", rgb(0xFF, 0, 0)},   // alpha bits dropped, opaque
        {u"Short", rgb(0, 0x0A, 0xBC)},    // a number, not the three-digit rule
        {u"Hexy", rgb(0, 0xAB, 0x12)},     // the leading digits ab12 only
        {u"Undefined", kBlack},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(context->getColorFromString_name(c.name), c.expected) << String(c.name).toUtf8();
    }
    // The text "PrimaryColor" has no leading hex digit, so it reads as 0. Main above holds the
    // same text and does get the colour behind it.
    EXPECT_EQ(context->getPopupBackgroundColor(), kBlack) << "no PrimaryColor step for the popup colour";
    EXPECT_EQ(context->getLayoutSelectedTabBackgroundColor(), rgb(0, 0xFF, 0));
    config().setCurrentColorTheme(u"Dark");
    EXPECT_EQ(context->getColorFromString_name(u"Main"), rgb(0x40, 0x50, 0x60))
        << "Main has no Dark value: its last value before, PrimaryColor, in Dark";
    EXPECT_EQ(context->getPopupBackgroundColor(), rgb(0, 0, 0xFF));
}

// Here a definition may name another one, unlike with getColorFromString_name. In Dark "Ink" leads
// to "Paper", and the second step uses the same theme: the answer is 0xE0 and not Paper's Normal
// value 0xF0.
TEST_F(StyleLookupTest, ColourFromNameResolvesDefinitionsAndColourNames) {
    colourDef(u"Ink", {{u"Normal", u"#102030"}, {u"Dark", u"Paper"}});
    colourDef(u"Paper", {{u"Normal", u"#F0F0F0"}, {u"Dark", u"#E0E0E0"}});
    EXPECT_EQ(context->getColorFromName_name(u"Ink"), rgb(0x10, 0x20, 0x30));
    EXPECT_EQ(context->getColorFromName_name(u"#0A0B0C"), rgb(10, 11, 12));
    EXPECT_EQ(context->getColorFromName_name(u"red"), rgb(255, 0, 0)) << "an HTML colour name";
    EXPECT_EQ(context->getColorFromName_name(u"NoSuchColour"), kBlack);
    config().setCurrentColorTheme(u"Dark");
    EXPECT_EQ(context->getColorFromName_name(u"Ink"), rgb(0xE0, 0xE0, 0xE0)) << "names are followed";
}

// Each getter has its own colour for a blank value or a missing style, but they share one answer
// for an unreadable value, and they read the app's style alone.
TEST_F(StyleLookupTest, BarColoursTreatBlankValuesPerGetter) {
    struct Row {
        const char* name;
        std::function<platform::Color()> get;
        const char16_t* style;
        const char16_t* property;
        // Expected for an empty value, for a value of spaces and for a missing style alike.
        platform::Color blank;
    };
    // The lambdas capture the fixture, so the rows are built inside the test and must not outlive
    // it.
    const std::vector<Row> rows = {
        {"BarBackground(style)", [&] { return context->getBarBackgroundColor_style(u"my.bar"); }, u"my.bar",
         u"background-color", kWhite},
        {"BarButton(style)", [&] { return context->getBarButtonColor_style(u"my.bar"); }, u"my.bar", u"color", kGrey},
        {"BarBackground", [&] { return context->getBarBackgroundColor(); }, u"ui.bar.action", u"background-color",
         kBlack},
        {"NavBarTint", [&] { return context->getNavBarTintColor(); }, u"ui.bar.action", u"color", kWhite},
        {"ActionBarBackground", [&] { return context->getActionBarBackgroundColor(); }, u"ui.bar.text-select",
         u"background-color", kWhite},
        {"ActionBarButton", [&] { return context->getActionBarButtonColor(); }, u"ui.bar.text-select.icon",
         u"color", kGrey},
    };
    for (const auto& row : rows) {
        for (const char16_t* blank : {u"", u"   "}) {
            config().getStyles().clear();
            appStyle(row.style, String(row.property) + u": " + String(blank));
            EXPECT_EQ(row.get(), row.blank) << row.name << " with '" << String(blank).toUtf8() << "'";
        }
        config().getStyles().clear();
        EXPECT_EQ(row.get(), row.blank) << row.name << " without the style";
        // The app's "#123" gives 0x11, 0x22, 0x33. The 0x44, 0x55, 0x66 of C01, the current
        // collection, must not appear.
        appStyle(row.style, String(row.property) + u": #123");
        collectionStyle(*first, row.style, String(row.property) + u": #456");
        EXPECT_EQ(row.get(), rgb(0x11, 0x22, 0x33)) << row.name << ": app style only";
        config().getStyles().clear();
        appStyle(row.style, String(row.property) + u": #xyz");
        // White even for the getters whose blank colour is grey or black, so an unreadable value
        // is not treated as a blank one.
        EXPECT_EQ(row.get(), kWhite) << row.name << ": unreadable";
        // Clearing the app's styles does not touch those of C01, so they are removed here before
        // the next row.
        first->getStylesInfo().getStyles().clear();
    }
}

// Style names come back in the order added and spelled as written. A highlight style needs
// something after "div.hlp", so the bare name is left out, as is the one in capitals.
TEST_F(StyleLookupTest, StyleNamesHighlightStylesAndFontSizes) {
    appStyle(u"div.hlp", u"background-color: #FFFF00");
    appStyle(u"div.hlp1", u"background-color: #FF0000");
    appStyle(u"div.title", u"font-size: 150%");
    appStyle(u"div.hlp2", u"background-color: #00FF00");
    appStyle(u"DIV.HLP3", u"background-color: #0000FF");
    appStyle(u"ui.search.entry-text", u"font-size: 18");
    appStyle(u"zero", u"font-size: 0");
    EXPECT_EQ(context->getStyleNames(), (common::StringList{u"div.hlp", u"div.hlp1", u"div.title", u"div.hlp2",
                                                             u"DIV.HLP3", u"ui.search.entry-text", u"zero"}));
    std::vector<std::string> highlights;
    for (const auto& style : context->getHighlightStyles()) highlights.push_back(style->getName().toUtf8());
    EXPECT_EQ(highlights, (std::vector<std::string>{"div.hlp1", "div.hlp2"})) << "prefix compared exactly";
    EXPECT_EQ(context->getFontSizeFromStyle_defaultValue(u"ui.search.entry-text", 12), 18.0);
    // A size of 0 counts as no size, so the default of 12 is used.
    EXPECT_EQ(context->getFontSizeFromStyle_defaultValue(u"zero", 12), 12.0);
    EXPECT_EQ(context->getFontSizeFromStyle_defaultValue(u"missing", 14), 14.0);
    EXPECT_EQ(context->getFontSizeFromStyle_defaultValue(u"div.hlp", 16), 16.0) << "property missing";
}
