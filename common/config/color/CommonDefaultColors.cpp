/*
 * Supplies the built-in theme names and colour schemes and the helpers that apply default colours.
 * One constant table holds the schemes: the single-value getters look up a row by name, and the
 * list getter turns the whole table into ColorScheme objects. Shades come from the Material Design
 * palette, with a default from the caller for cases that have no shade. Default colours are
 * written into definitions that already exist.
 */
#include "common/config/color/CommonDefaultColors.h"

#include "common/config/color/MaterialDesignColors.h"
#include "common/text/StringUtils.h"

#include <array>
#include <string_view>

namespace common {

// Initialisers in other source files should not count on these constants, because the order of
// initialisation between source files is not fixed.
const String CommonDefaultColors::NORMAL(u"Normal");
const String CommonDefaultColors::SEPIA(u"Sepia");
const String CommonDefaultColors::DARK(u"Dark");
const String CommonDefaultColors::SAGE(u"Sage");
const String CommonDefaultColors::ROSE(u"Rose");
const String CommonDefaultColors::CHARCOAL(u"Charcoal");

// Each of these names is also the name of a row in the scheme table, which is compared exactly, so
// a spelling must change in both places.
const String CommonDefaultColors::CS_AMBER(u"Amber");
const String CommonDefaultColors::CS_DARK_GREEN(u"Dark Green");
const String CommonDefaultColors::CS_GREEN(u"Green");
const String CommonDefaultColors::CS_INDIGO(u"Indigo");
const String CommonDefaultColors::CS_WHITE(u"White");

namespace {

// The primary colour is a palette name that needs a shade number, while accent and control colours
// are complete hexadecimal values. The numbers are text because ColorScheme stores them as text.
struct SchemeRow {
    std::u16string_view name;
    std::u16string_view primaryColor;
    std::u16string_view primaryColorNumber;
    std::u16string_view darkColorNumber;
    std::u16string_view accentColor;
    std::u16string_view controlColor;
};

// Shades above 900 are computed by the palette from its "800" and "900" shades.
constexpr std::array<SchemeRow, 29> COLOR_SCHEMES = {{
    {u"White", u"White", u"1000", u"1000", u"#FF9800", u"#404040"},
    {u"Dark Green", u"Green", u"1000", u"1000", u"#FF9800", u"#FFFFFF"},
    {u"Dark Blue", u"Blue", u"1100", u"1100", u"#FF4081", u"#FFFFFF"},
    {u"Royal Blue", u"Blue", u"900", u"1000", u"#FF4081", u"#FFFFFF"},
    {u"Indigo", u"Indigo", u"500", u"900", u"#FF5252", u"#FFFFFF"},
    {u"Dark Indigo", u"Indigo", u"900", u"900", u"#FF5252", u"#FFFFFF"},
    {u"Blue", u"Blue", u"500", u"900", u"#FF4081", u"#FFFFFF"},
    {u"Dark Red", u"Red", u"1400", u"1400", u"#03A9F4", u"#FFFFFF"},
    {u"Purple", u"Purple", u"500", u"900", u"#03A9F4", u"#FFFFFF"},
    {u"Deep Purple", u"Deep Purple", u"500", u"900", u"#FF5722", u"#FFFFFF"},
    {u"Light Blue", u"Light Blue", u"500", u"900", u"#FF4081", u"#FFFFFF"},
    {u"Cyan", u"Cyan", u"500", u"900", u"#FFC107", u"#FFFFFF"},
    {u"Teal", u"Teal", u"500", u"900", u"#FF5722", u"#FFFFFF"},
    {u"Green", u"Green", u"500", u"900", u"#FF9800", u"#FFFFFF"},
    {u"India Green", u"India Green", u"500", u"900", u"#FF9800", u"#FFFFFF"},
    {u"Pakistan Green", u"Pakistan Green", u"500", u"900", u"#FF9800", u"#FFFFFF"},
    {u"Asparagus Green", u"Asparagus Green", u"500", u"900", u"#FF9800", u"#FFFFFF"},
    {u"Dark Olive Green", u"Dark Olive Green", u"500", u"900", u"#FF9800", u"#FFFFFF"},
    {u"Shamrock Green", u"Shamrock Green", u"500", u"900", u"#FF9800", u"#FFFFFF"},
    {u"Light Green", u"Light Green", u"500", u"900", u"#FF5722", u"#FFFFFF"},
    {u"Lime", u"Lime", u"600", u"900", u"#00BCD4", u"#FFFFFF"},
    {u"Amber", u"Amber", u"500", u"900", u"#03A9F4", u"#404040"},
    {u"Orange", u"Orange", u"500", u"900", u"#00BCD4", u"#FFFFFF"},
    {u"Deep Orange", u"Deep Orange", u"500", u"900", u"#FFC107", u"#FFFFFF"},
    {u"Dark Orange", u"Dark Orange", u"500", u"900", u"#FFC107", u"#FFFFFF"},
    {u"Red", u"Red", u"500", u"900", u"#03A9F4", u"#FFFFFF"},
    {u"Brown", u"Brown", u"800", u"900", u"#FFC107", u"#FFFFFF"},
    {u"Chocolate", u"Chocolate", u"800", u"900", u"#FFC107", u"#FFFFFF"},
    {u"Black", u"Black", u"500", u"500", u"#03A9F4", u"#FFFFFF"},
}};

// The returned pointer refers to the constant table, so it stays valid and must not be freed. Null
// means that the name is null or matches no row, letter case included.
const SchemeRow* findScheme(const String& schemeName) {
    if (schemeName.isNull()) return nullptr;
    for (const auto& row : COLOR_SCHEMES) {
        if (row.name == schemeName.view()) return &row;
    }
    return nullptr;
}

} // namespace

// Theme names match in any letter case, as the theme list does when it adds them: a theme
// entered as "DARK" stands in for "Dark" and must be dark everywhere.
bool CommonDefaultColors::isDarkColorTheme(const String& themeName) {
    return StringUtils::isNotBlank(themeName) && (themeName.equalsIgnoreCase(DARK) || themeName.equalsIgnoreCase(CHARCOAL));
}

String CommonDefaultColors::getColor(const String& colorName, const String& shade, const String& defaultColor) {
    // These two names take the caller's default whatever the shade, so the "1000" in the White row
    // does not reach the palette through this method.
    if (colorName == u"Black" || colorName == u"White") return defaultColor;
    int number = StringUtils::getIntFromString(shade);
    // A shade without a positive number also takes the default. Beyond this point the default
    // plays no part: "Blue" with "900" returns whatever the palette answers for shade 900.
    if (number <= 0) return defaultColor;
    return MaterialDesignColors::getColor(colorName, number);
}

void CommonDefaultColors::updateColorMapping(ColorDefs& colorDefs, const String& colorName, const String& themeName,
                                             const String& color) {
    // A blank colour leaves the theme's present value alone. Storing it would make the theme fall
    // back to the colour of an earlier theme.
    if (StringUtils::isBlank(color)) return;
    // The name may differ in letter case. A name without a definition is skipped, not added, and
    // the fallback list is not consulted.
    if (auto definition = colorDefs.getFromName(colorName)) definition->updateColorMapping(themeName, color);
}

String CommonDefaultColors::getColorSchemePrimaryColor(const String& schemeName) {
    const SchemeRow* row = findScheme(schemeName);
    // An unknown scheme gives the empty text, so a caller can test for blank instead of handling
    // an error.
    return String(row ? row->primaryColor : u"");
}

String CommonDefaultColors::getColorSchemeAccentColor(const String& schemeName) {
    const SchemeRow* row = findScheme(schemeName);
    return String(row ? row->accentColor : u"");
}

String CommonDefaultColors::getColorSchemeControlColor(const String& schemeName) {
    const SchemeRow* row = findScheme(schemeName);
    // This is "#404040" for the White and Amber schemes and "#FFFFFF" for the others.
    return String(row ? row->controlColor : u"");
}

// Each call builds new scheme objects in table order, so changing a returned scheme affects
// neither the table nor the result of another call.
ColorSchemes CommonDefaultColors::getColorSchemes() {
    ColorSchemes schemes;
    for (const auto& row : COLOR_SCHEMES) {
        // The returned pointer shares the object already in the list, so the setters below fill in
        // the listed scheme.
        auto scheme = schemes.add(String(row.name));
        scheme->setPrimaryColor(String(row.primaryColor));
        scheme->setPrimaryColorNumber(String(row.primaryColorNumber));
        scheme->setDarkColorNumber(String(row.darkColorNumber));
        scheme->setAccentColor(String(row.accentColor));
        scheme->setControlColor(String(row.controlColor));
    }
    return schemes;
}

} // namespace common
