/*
 * Checks the font settings: file paths, names, style properties, feature text and sort order,
 * along with the script list for GeckoView and the font size units. A font keeps most of its
 * traits as text declarations, and calls such as isBold() or getLanguage() read them back, so
 * setting a property again changes the answer. The display name is derived from the full name
 * until one is set explicitly. FontCompare builds on the same declarations to sort fonts within a
 * family.
 */
#include "common/config/PropertyName.h"
#include "common/config/font/Font.h"
#include "common/config/font/FontCompare.h"
#include "common/config/font/FontHandling.h"
#include "common/config/font/FontSizeUnits.h"

#include <gtest/gtest.h>

using common::Font;
using common::FontSizeUnits;
using common::PropertyName;
using common::String;

TEST(FontTest, NewFontAndFileNames) {
    Font font(u"Serif");
    EXPECT_EQ(font.getFamily(), u"Serif");
    EXPECT_TRUE(font.getFilename().isNull());
    EXPECT_FALSE(font.hasFilename());
    EXPECT_FALSE(font.hasName());
    EXPECT_FALSE(font.hasFormat());
    EXPECT_FALSE(font.isDefault());

    // The one-argument form turns backslashes into slashes. The form with a flag stores the path
    // as it stands, and the flag picks which of two separate paths is set, so changing one leaves
    // the other alone.
    font.setFilename(u"fonts\\Serif-R.ttf");
    EXPECT_EQ(font.getFilename(), u"fonts/Serif-R.ttf");
    font.setFilename(u"obf\\Serif-R.dat", true);
    EXPECT_EQ(font.getFilename(true), u"obf\\Serif-R.dat");
    EXPECT_EQ(font.getFilename(false), u"fonts/Serif-R.ttf");
    font.setFilename(u"other\\Serif.ttf", false); // stored unchanged
    EXPECT_EQ(font.getFilename(), u"other\\Serif.ttf");

    Font noProtectedCopy(u"Serif");
    noProtectedCopy.setFilename(u"a.ttf");
    EXPECT_TRUE(noProtectedCopy.getFilename(true).isNull()); // no fallback to the plain path
}

TEST(FontTest, DisplayNameIsDerivedFromTheName) {
    struct Case {
        const char16_t* name;
        const char16_t* expected;
    };
    // The name is cut at a "(" that is not at the start, then "Bold", "Italic" and "Regular" are
    // removed and the ends trimmed: "Serif Text Bold Italic (Web)" becomes "Serif Text Bold
    // Italic", then "Serif Text".
    const Case cases[] = {
        {u"Serif Text Bold Italic (Web)", u"Serif Text"},
        {u"(Test) Serif", u"(Test) Serif"}, // a "(" at the start cuts nothing
        {u"Bold", u""},
        {u"DejaVu Sans Regular", u"DejaVu Sans"},
        {u"Boldface", u"face"}, // occurrences inside words go too
        {u"Sans bold", u"Sans bold"}, // case counts
    };
    for (const auto& c : cases) {
        Font font(u"F");
        font.setName(c.name);
        EXPECT_EQ(font.getDisplayName(), c.expected) << String(c.name);
    }

    // Asking before a name is set gives an empty text, and that answer must not stick once
    // setName() supplies one.
    Font unnamed(u"F");
    EXPECT_EQ(unnamed.getDisplayName(), u"");
    unnamed.setName(u"Noto Serif Bold");
    EXPECT_EQ(unnamed.getDisplayName(), u"Noto Serif"); // a blank result is derived again

    Font named(u"F");
    named.setName(u"Noto Serif Bold");
    // An explicit display name takes precedence over the derived one and survives a later
    // setName().
    named.setDisplayName(u"My Noto Serif");
    EXPECT_TRUE(named.hasDisplayName());
    EXPECT_EQ(named.getDisplayName(), u"My Noto Serif");
    named.setName(u"Other");
    EXPECT_EQ(named.getDisplayName(), u"My Noto Serif");
}

TEST(FontTest, CopyDerivesTheDisplayNameAgain) {
    Font font(u"Serif");
    font.setName(u"Serif Bold");
    font.setDisplayName(u"Chosen");
    font.setFilename(u"Serif-B.ttf");
    font.setFilename(u"Serif-B.dat", true);
    font.setFormat(u"truetype");
    font.addOrModifyDeclaration(PropertyName::FONT_WEIGHT, u"bold");
    font.setIsDefault(true);

    // The copy takes both paths, the format, the declarations and the default mark, but not the
    // chosen display name; it shows "Serif", derived from "Serif Bold".
    Font copy(font);
    EXPECT_FALSE(copy.hasDisplayName());
    EXPECT_EQ(copy.getDisplayName(), u"Serif");
    EXPECT_EQ(copy.getFilename(), u"Serif-B.ttf");
    EXPECT_EQ(copy.getFilename(true), u"Serif-B.dat");
    EXPECT_EQ(copy.getFormat(), u"truetype");
    EXPECT_TRUE(copy.isBold());
    EXPECT_TRUE(copy.isDefault());
    // The copy has its own declarations, so making it normal must leave the source font bold.
    copy.addOrModifyDeclaration(PropertyName::FONT_WEIGHT, u"normal");
    EXPECT_TRUE(font.isBold());
}

TEST(FontTest, WeightStyleDirectionAndOwnProperties) {
    Font font(u"Serif");
    EXPECT_FALSE(font.isBold());
    // Values are compared exactly and with case, so "bold", "italic" and "rtl" count while "700",
    // "Bold" and "RTL" do not. Setting the same property again replaces its value.
    font.addOrModifyDeclaration(u"font-weight", u"700");
    EXPECT_FALSE(font.isBold()); // a numeric weight is not bold
    font.addOrModifyDeclaration(u"font-weight", u"Bold");
    EXPECT_FALSE(font.isBold());
    font.addOrModifyDeclaration(u"font-weight", u"bold");
    font.addOrModifyDeclaration(u"font-style", u"italic");
    EXPECT_TRUE(font.isBoldItalic());
    font.addOrModifyDeclaration(u"direction", u"RTL");
    EXPECT_FALSE(font.isRtl());
    font.addOrModifyDeclaration(u"direction", u"rtl");
    EXPECT_TRUE(font.isRtl());

    EXPECT_EQ(font.getLanguage(), u"");
    EXPECT_FALSE(font.hasLanguage());
    // A blank language reads back as empty, while "SRB" is returned with its capitals unchanged.
    font.addOrModifyDeclaration(PropertyName::FONT_LANGUAGE, u" ");
    EXPECT_EQ(font.getLanguage(), u"");
    font.addOrModifyDeclaration(PropertyName::FONT_LANGUAGE, u"SRB");
    EXPECT_TRUE(font.hasLanguage());
    EXPECT_EQ(font.getLanguage(), u"SRB");
}

TEST(FontTest, FeaturesInCssForm) {
    struct Case {
        const char16_t* features;
        const char16_t* expected;
    };
    // The text is split at spaces and a part needs exactly one "=". Tags shorter than four
    // characters are padded with blanks, so "ss1" becomes "ss1 "; longer ones are not cut. Skipped
    // parts leave no stray comma.
    const Case cases[] = {
        {u"liga=0 smcp=1", u"\"liga\" 0, \"smcp\" 1"},
        {u"ss1=1", u"\"ss1 \" 1"},
        {u"longer=2", u"\"longer\" 2"},
        {u"liga=0  bad x=1=2 cv01=3", u"\"liga\" 0, \"cv01\" 3"}, // empty, no "=", two "=" skipped
        {u"", u""},
    };
    for (const auto& c : cases) {
        Font font(u"F");
        font.addOrModifyDeclaration(PropertyName::FONT_FEATURES, c.features);
        EXPECT_EQ(font.getFeaturesInCssFormat(), c.expected) << String(c.features);
        // This looks at the stored text, not at whether a usable pair came out of it.
        EXPECT_EQ(font.hasGraphiteFeatures(), c.features[0] != u'\0');
    }
    EXPECT_EQ(Font(u"F").getFeatures(), u"");
}

TEST(FontTest, FormatFromFileName) {
    struct Case {
        const char16_t* path;
        const char16_t* expected;
    };
    // The extension is read without regard to case and an unlisted one gives an empty text. A dot
    // in a folder name, as in "fonts.web/serif", does not start an extension.
    const Case cases[] = {
        {u"Fonts/Serif.TTF", u"truetype"}, {u"a.woff", u"woff"}, {u"a.WOFF2", u"woff2"}, {u"serif.otf", u""},
        {u"fonts.web/serif", u""},         {u"", u""},           {u"serif", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(Font::getFormatFromFilename(c.path), c.expected) << String(c.path);
    EXPECT_EQ(Font::getFormatFromFilename(String()), u"");
}

TEST(FontTest, OrderIsFamilyThenRegularItalicBoldBoldItalic) {
    // A null weight or style leaves the property unset, which lets the last check compare a
    // missing value with "normal".
    auto make = [](const char16_t* family, const char16_t* weight, const char16_t* style) {
        Font font(family);
        if (weight) font.addOrModifyDeclaration(u"font-weight", weight);
        if (style) font.addOrModifyDeclaration(u"font-style", style);
        return font;
    };
    // The family names differ in letter case on purpose: they must count as equal, so that weight
    // and style alone decide the first four comparisons.
    const Font regular = make(u"serif", u"normal", nullptr);
    const Font italic = make(u"Serif", u"normal", u"italic");
    const Font bold = make(u"SERIF", u"bold", u"normal");
    const Font boldItalic = make(u"serif", u"bold", u"italic");
    const Font sans = make(u"Sans", u"bold", u"italic");
    const common::FontCompare compare;
    EXPECT_LT(compare.compare(regular, italic), 0);
    EXPECT_LT(compare.compare(italic, bold), 0);
    EXPECT_LT(compare.compare(bold, boldItalic), 0);
    EXPECT_GT(compare.compare(boldItalic, regular), 0);
    // Family outranks style: "Sans" in bold italic still sorts before "serif" in regular.
    EXPECT_LT(compare.compare(sans, regular), 0);
    EXPECT_EQ(compare.compare(regular, make(u"SERIF", nullptr, nullptr)), 0);
}

TEST(FontTest, ScriptsLikelyToNeedGeckoView) {
    using common::FontHandling;
    EXPECT_TRUE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_KHMER));
    EXPECT_TRUE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_LANNA)); // Tai Tham
    EXPECT_TRUE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_MEITEI_MAYEK));
    EXPECT_TRUE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_NKO));
    EXPECT_TRUE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_ORIYA));
    EXPECT_FALSE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_LATIN));
    EXPECT_FALSE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_HEBREW));
    EXPECT_FALSE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_ETHIOPIC));
    EXPECT_FALSE(FontHandling::isGeckoViewLikelyNeededForScript(USCRIPT_INVALID_CODE));
    // Fixes the size of the list, so adding or removing a script means changing this number as
    // well.
    EXPECT_EQ(FontHandling::SCRIPTS_LIKELY_TO_NEED_GECKOVIEW.size(), 31u);

    FontHandling handling;
    // The two web view answers are opposites of one flag, which starts with the Android WebView in
    // use.
    EXPECT_FALSE(handling.isGeckoViewUsed());
    EXPECT_TRUE(handling.isAndroidWebViewUsed());
    handling.setGeckoViewUsed(true);
    EXPECT_FALSE(handling.isAndroidWebViewUsed());
    EXPECT_EQ(FontHandling::GECKOVIEW_MIN_SDK_VERSION, 26);
}

TEST(FontTest, SizeUnits) {
    EXPECT_EQ(FontSizeUnits::fromString(u"px"), FontSizeUnits::PIXELS);
    EXPECT_EQ(FontSizeUnits::fromString(u"%"), FontSizeUnits::PERCENT);
    // Lookup by text is exact and reports a miss as an empty optional, whereas valueOf() expects
    // the constant's name and throws.
    EXPECT_FALSE(FontSizeUnits::fromString(u"PX").has_value());
    EXPECT_FALSE(FontSizeUnits::fromString(String()).has_value());
    EXPECT_EQ(FontSizeUnits::RELATIVE_VH.ordinal(), 6);
    EXPECT_EQ(FontSizeUnits::RELATIVE_EM.getText(), u"em");
    EXPECT_EQ(FontSizeUnits::valueOf("RELATIVE_REM"), FontSizeUnits::RELATIVE_REM);
    EXPECT_THROW(FontSizeUnits::valueOf("rem"), common::InvalidArgumentException);
    // Seven units have the ordinals 0 to 6, so 7 is the first number past the end.
    EXPECT_FALSE(FontSizeUnits::fromOrdinal(7).has_value());
    EXPECT_EQ(FontSizeUnits::values().size(), 7u);
}
