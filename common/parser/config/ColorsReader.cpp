// Reading of colour definitions, colour themes and the colour scheme, and the end-of-document
// steps that bring older colour settings up to date.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"

#include <array>
#include <string_view>

namespace common {

namespace {

// The one list type that getColorDefs knows; every other type gives no list.
const String MAIN_COLORS(u"main");
const String PRIMARY_COLOR(u"PrimaryColor");

/// The themes that every app has had from the start, and the later ones that follow them.
constexpr std::array<std::u16string_view, 3> kOriginalThemes = {u"Normal", u"Sepia", u"Dark"};
// A theme named here takes its on or off state from the three original ones when the file names
// some themes but not this one.
constexpr std::array<std::u16string_view, 3> kNewThemes = {u"Sage", u"Rose", u"Charcoal"};

void startColors(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String type = attributes.getValue(u"type");
    if (type.isNull()) return;
    // For an unknown type the current list becomes null, so startColor skips the colours inside
    // and they do not land in the main list.
    handler.setCurrentColorDefs(handler.getColorDefs(type));
    if (type == MAIN_COLORS) {
        // The built-in values first, so that the file's values (read next) override them.
        AppConfig& config = *handler.getAppConfig();
        config.addDefaultColors(config.getColorDefs());
    }
}

bool endColors(ConfigHandler& handler, const String&) {
    // Colours resolved for pages before this read must not outlive the values just read.
    if (ColorDefs* colorDefs = handler.getCurrentColorDefs()) colorDefs->rebuildLookup();
    // From here on a `color` element counts as outside any list again.
    handler.setCurrentColorDefs(nullptr);
    return true;
}

/// A colour of the current list; a `color` outside any list (the adaptive icon's background)
/// belongs to the images area.
void startColor(ConfigHandler& handler, const XmlAttributes& attributes) {
    ColorDefs* colorDefs = handler.getCurrentColorDefs();
    if (!colorDefs) return;
    const String name = attributes.getValue(u"name");
    if (name.isNull()) return;
    // An existing definition is reused, so a built-in colour takes the file's values and no second
    // definition of the same name is added.
    auto colorDef = colorDefs->getFromName(name);
    if (!colorDef) colorDef = colorDefs->add(name);
    handler.setCurrentColorDef(std::move(colorDef));
}

bool endColor(ConfigHandler& handler, const String&) {
    // Without this reset, a mapping read after the colour has closed would still change it.
    handler.setCurrentColorDef(nullptr);
    return true;
}

void startColorMapping(ConfigHandler& handler, const XmlAttributes& attributes) {
    const auto& colorDef = handler.getCurrentColorDef();
    // A colour without a name, or one in an unknown list, was never made current, so its mappings
    // are dropped here.
    if (!colorDef) return;
    const String theme = attributes.getValue(u"theme");
    const String value = attributes.getValue(u"value");
    if (theme.isNull() || value.isNull()) return;
    colorDef->updateColorMapping(theme, value);
}

void startColorTheme(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String name = attributes.getValue(u"name");
    if (name.isNull()) return;
    // Recorded before the lookup, so that processNewColorThemes can tell which themes the file has
    // named, even ones the app does not have.
    handler.getColorThemeNamesInConfig().push_back(name);
    AppConfig& config = *handler.getAppConfig();
    // The file only switches the app's themes on and off; it never adds one.
    auto theme = config.getColorThemes().getFromName(name);
    if (!theme) return;
    const String enabled = attributes.getValue(u"enabled");
    if (!enabled.isNull()) theme->setEnabled(enabled.equalsIgnoreCase(u"true"));
    const String isDefault = attributes.getValue(u"default");
    if (isDefault.isNull()) return;
    if (isDefault.equalsIgnoreCase(u"true")) {
        // Making a theme the default goes through the config by name, while "false" clears the
        // flag of this one theme only.
        config.setDefaultColorTheme(name);
    } else {
        theme->setDefault(false);
    }
}

void startColorScheme(ConfigHandler& handler, const XmlAttributes& attributes) {
    const String name = attributes.getValue(u"name");
    if (!name.isNull()) handler.getAppConfig()->setColorScheme(name);
}

void removeColorDef(ColorDefs& colorDefs, const String& name) {
    // A name that is not in the list is ignored, so callers need not check first.
    if (auto colorDef = colorDefs.getFromName(name)) colorDefs.remove(colorDef.get());
}

/// The definition named `from`, when present, hands its mappings to the one named `to` (when
/// present) and is removed.
void mergeColorDefInto(ColorDefs& colorDefs, const String& from, const String& to) {
    auto source = colorDefs.getFromName(from);
    if (!source) return;
    if (auto target = colorDefs.getFromName(to)) target->copyColorMappings(*source);
    // The mappings must be copied before this. The source goes even when there is no target, and
    // its mappings are then lost with it.
    colorDefs.remove(source.get());
}

} // namespace

void registerColorsElements(ConfigHandler::Registry& registry) {
    // The end steps are numbered so that old colours are converted and the new themes switched on
    // or off before the default and the current theme are checked.
    registry.onStart(ConfigTag::COLORS, startColors)
        .onEnd(ConfigTag::COLORS, endColors)
        .onStart(ConfigTag::COLOR, startColor)
        .onEnd(ConfigTag::COLOR, endColor)
        .onStart(ConfigTag::COLOR_MAPPING, startColorMapping)
        .onStart(ConfigTag::COLOR_THEME, startColorTheme)
        .onStart(ConfigTag::COLOR_SCHEME, startColorScheme)
        .atEnd(5, [](ConfigHandler& handler) { handler.processOldColors(); })
        .atEnd(6, [](ConfigHandler& handler) { handler.processNewColorThemes(); })
        .atEnd(7, [](ConfigHandler& handler) { handler.getAppConfig()->ensureDefaultColorThemeIsAvailable(); })
        .atEnd(8, [](ConfigHandler& handler) { handler.getAppConfig()->ensureCurrentColorThemeIsAvailable(); });
}

// The result points into the app config, which keeps ownership; callers must allow for null.
ColorDefs* ConfigHandler::getColorDefs(const String& type) {
    return type == MAIN_COLORS ? &mAppConfig->getColorDefs() : nullptr;
}

// The top colour survives and the bottom one is dropped: PrimaryColor takes over the mappings of
// ActionBarTopColor, and AudioBarColor those of AudioBarTopColor. A list with none of the old
// names is left unchanged.
void ConfigHandler::processOldColors() {
    ColorDefs& colorDefs = mAppConfig->getColorDefs();
    const String actionBarTop(u"ActionBarTopColor");
    if (auto topColor = colorDefs.getFromName(actionBarTop)) {
        if (auto primary = colorDefs.getFromName(PRIMARY_COLOR)) primary->copyColorMappings(*topColor);
        if (auto actionBar = colorDefs.getFromName(u"ActionBarColor")) {
            // The string set here is a colour name, not a colour value: ActionBarColor then refers
            // to PrimaryColor in each theme it has a mapping for.
            for (const auto& mapping : actionBar->getColorMappings()) mapping->setColorString(PRIMARY_COLOR);
        }
        for (const auto& style : mAppConfig->getStyles()) {
            // Styles refer to colours by name, so these values must move to the new name or they
            // would point to a definition that is removed below.
            for (const auto& declaration : style->getDeclarations()) {
                if (declaration->getValue() == actionBarTop) declaration->setValue(PRIMARY_COLOR);
            }
            for (auto& declaration : style->getVersionedDeclarations()) {
                if (declaration.getValue() == actionBarTop) declaration.setValue(PRIMARY_COLOR);
                // A versioned declaration holds two values and either can name the old colour, so
                // both are tested.
                if (declaration.getReplacedValue() == actionBarTop) declaration.setReplacedValue(PRIMARY_COLOR);
            }
        }
        colorDefs.remove(topColor.get());
    }
    removeColorDef(colorDefs, u"ActionBarBottomColor");
    mergeColorDefInto(colorDefs, u"AudioBarTopColor", u"AudioBarColor");
    removeColorDef(colorDefs, u"AudioBarBottomColor");
}

void ConfigHandler::processNewColorThemes() {
    // A file that names no theme at all leaves the app's own switches as they are.
    if (mColorThemeNamesInConfig.empty()) return;
    // Worked out once, before any new theme changes. With Normal, Sepia and Dark all on, an
    // unnamed Sage is switched on; with Sepia off, it is switched off.
    const bool enabled = areOriginalColorThemesEnabled();
    for (std::u16string_view name : kNewThemes) processNewColorTheme(String(name), enabled);
}

void ConfigHandler::processNewColorTheme(const String& name, bool enabled) {
    // What the file says about a theme wins over the state derived from the original ones.
    if (hasColorThemeInConfig(name)) return;
    if (auto theme = mAppConfig->getColorThemes().getFromName(name)) theme->setEnabled(enabled);
}

bool ConfigHandler::areOriginalColorThemesEnabled() const {
    for (std::u16string_view name : kOriginalThemes) {
        // One original theme that is off, or that the app does not have, is enough to make the
        // answer false.
        if (!isColorThemeEnabled(String(name))) return false;
    }
    return true;
}

bool ConfigHandler::isColorThemeEnabled(const String& name) const {
    auto theme = mAppConfig->getColorThemes().getFromName(name);
    return theme && theme->isEnabled();
}

bool ConfigHandler::hasColorThemeInConfig(const String& name) const {
    for (const String& named : mColorThemeNamesInConfig) {
        // Letter case is ignored, so "sage" in the file counts as naming Sage.
        if (named.equalsIgnoreCase(name)) return true;
    }
    return false;
}

} // namespace common
