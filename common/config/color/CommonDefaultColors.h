#pragma once

#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorSchemes.h"
#include "common/config/color/ColorThemes.h"
#include "common/text/String.h"

#include <concepts>

namespace common {

/// What the default themes need of an app configuration: its theme list, and a way to append a
/// new enabled theme with a default mark.
template <typename T>
concept ColorThemeOwner = requires(T& config, const String& name, bool isDefault) {
    { config.getColorThemes() } -> std::convertible_to<ColorThemes&>;
    config.addColorTheme(name, isDefault);
};

/// The built-in colour vocabulary shared by every app: the six theme names, the colour schemes
/// from which default colours are derived, and operations that add the default themes, tell
/// dark themes apart, derive palette shades and set a theme's value of a named colour.
class CommonDefaultColors {
public:
    // Theme names; "Dark" and "Charcoal" are the dark ones.
    static const String NORMAL;
    static const String SEPIA;
    static const String DARK;
    static const String SAGE;
    static const String ROSE;
    static const String CHARCOAL;

    // Names of colour schemes that callers treat apart.
    static const String CS_AMBER;
    static const String CS_DARK_GREEN;
    static const String CS_GREEN;
    static const String CS_INDIGO;
    static const String CS_WHITE;

    /// Adds "Normal" (marked default), "Sepia" and "Dark" where missing.
    template <ColorThemeOwner Config>
    static void addDefaultColorThemes(Config& config) {
        addDefaultColorTheme(config, NORMAL, true);
        addDefaultColorTheme(config, SEPIA);
        addDefaultColorTheme(config, DARK);
    }

    /// The default themes, then "Sage", "Rose" and "Charcoal" where missing.
    template <ColorThemeOwner Config>
    static void addAllColorThemes(Config& config) {
        addDefaultColorThemes(config);
        addDefaultColorTheme(config, SAGE);
        addDefaultColorTheme(config, ROSE);
        addDefaultColorTheme(config, CHARCOAL);
    }

    template <ColorThemeOwner Config>
    static void addDefaultColorTheme(Config& config, const String& themeName) {
        addDefaultColorTheme(config, themeName, false);
    }

    /// Adds the theme when the configuration has none of that name (ignoring case). A theme
    /// already there keeps its name, enabled flag and default flag, except that the default mark
    /// sets it default; no other theme's default flag is cleared.
    template <ColorThemeOwner Config>
    static void addDefaultColorTheme(Config& config, const String& themeName, bool isDefault) {
        ColorThemes& themes = config.getColorThemes();
        auto existing = themes.getFromName(themeName);
        if (!existing) {
            config.addColorTheme(themeName, isDefault);
        } else if (isDefault) {
            existing->setDefault(true);
        }
    }

    /// True for exactly "Dark" or "Charcoal" (case matters).
    static bool isDarkColorTheme(const String& themeName);

    /// A palette shade of the colour by the shade's number (so "A200" gives the "200" shade),
    /// computed where the palette lacks it; the default colour for "Black", "White" (exactly)
    /// and a shade text without digits.
    static String getColor(const String& colorName, const String& shade, const String& defaultColor);

    /// Sets the theme's colour of the named definition (found as getFromName finds it) when the
    /// definition exists and the colour is not blank. The set's resolved-colour cache is kept.
    static void updateColorMapping(ColorDefs& colorDefs, const String& colorName, const String& themeName,
                                   const String& color);

    /// The column of the built-in scheme of exactly that name; the empty text when none has it.
    static String getColorSchemePrimaryColor(const String& schemeName);
    static String getColorSchemeAccentColor(const String& schemeName);
    static String getColorSchemeControlColor(const String& schemeName);

    /// A new list of the built-in schemes in table order, each with its own empty colour set.
    static ColorSchemes getColorSchemes();
};

} // namespace common
