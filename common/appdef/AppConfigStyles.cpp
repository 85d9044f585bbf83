// The colour-theme bookkeeping and the style and colour queries of AppConfig.

#include "common/appdef/AppConfig.h"

#include "common/config/PropertyName.h"
#include "common/config/color/CommonDefaultColors.h"
#include "common/config/style/Style.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace common {

namespace {

/// The built-in themes in the order the reader is offered them.
constexpr std::pair<std::u16string_view, std::int32_t> kThemeDisplayOrder[] = {
    {u"Normal", 1}, {u"Sage", 2}, {u"Rose", 3}, {u"Sepia", 4}, {u"Charcoal", 5}, {u"Dark", 6},
};
constexpr std::int32_t kOtherThemeDisplayOrder = 100;

} // namespace

// ---- Colour themes and scheme ----

void AppConfig::addColorTheme(const String& name, bool isDefault) {
    auto theme = std::make_shared<ColorTheme>(name);
    theme->setDefault(isDefault);
    mColorThemes->add(std::move(theme));
}

void AppConfig::setDefaultColorTheme(const String& name) {
    for (const auto& theme : *mColorThemes) theme->setDefault(theme->getName().equalsIgnoreCase(name));
}

ColorThemes AppConfig::getAvailableColorThemes() const {
    std::vector<std::shared_ptr<ColorTheme>> enabled;
    for (const auto& theme : *mColorThemes) {
        if (theme->isEnabled()) enabled.push_back(theme);
    }
    std::stable_sort(enabled.begin(), enabled.end(), [](const auto& a, const auto& b) {
        return getColorThemeDisplayOrder(*a) < getColorThemeDisplayOrder(*b);
    });
    ColorThemes available;
    for (auto& theme : enabled) available.add(std::move(theme));
    return available;
}

std::shared_ptr<ColorTheme> AppConfig::getDefaultAvailableColorTheme() const {
    return getDefaultAvailableColorTheme(getAvailableColorThemes());
}

std::shared_ptr<ColorTheme> AppConfig::getDefaultAvailableColorTheme(const ColorThemes& themes) {
    if (themes.isEmpty()) return nullptr;
    auto marked = std::find_if(themes.begin(), themes.end(), [](const auto& theme) { return theme->isDefault(); });
    return marked != themes.end() ? *marked : themes.get(0);
}

std::int32_t AppConfig::getColorThemeDisplayOrder(const ColorTheme& theme) {
    for (const auto& [name, order] : kThemeDisplayOrder) {
        if (theme.getName() == name) return order;
    }
    return kOtherThemeDisplayOrder;
}

void AppConfig::ensureDefaultColorThemeIsAvailable() {
    if (auto theme = getDefaultAvailableColorTheme()) setDefaultColorTheme(theme->getName());
}

void AppConfig::ensureCurrentColorThemeIsAvailable() {
    const ColorThemes available = getAvailableColorThemes();
    if (available.isEmpty()) return;
    if (!available.contains(getCurrentColorTheme())) {
        mCurrentColorTheme = getDefaultAvailableColorTheme(available)->getName();
    }
}

const String& AppConfig::getCurrentColorTheme() {
    if (mCurrentColorTheme.isNull()) {
        auto theme = getDefaultAvailableColorTheme();
        mCurrentColorTheme = theme ? theme->getName() : CommonDefaultColors::NORMAL;
    }
    return mCurrentColorTheme;
}

bool AppConfig::isDarkColorTheme() { return CommonDefaultColors::isDarkColorTheme(getCurrentColorTheme()); }

void AppConfig::addDefaultColors(ColorDefs& /*colorDefs*/) {}

// ---- Style values ----

String AppConfig::getStylePropertyValue(const String& styleName, const String& propertyName) {
    auto style = mStyles->getStyle(styleName);
    return style ? style->getPropertyValue(propertyName) : String(u"");
}

std::int32_t AppConfig::getStylePropertyIntegerValue(const String& styleName, const String& propertyName) {
    auto style = mStyles->getStyle(styleName);
    return style ? style->getPropertyIntegerValue(propertyName) : 0;
}

String AppConfig::getStylePropertyColorValue(const String& styleName, const String& propertyName) {
    return getStylePropertyColorValue(mStyles->getStyle(styleName).get(), propertyName, getCurrentColorTheme());
}

String AppConfig::getStylePropertyColorValue(const String& styleName, const String& propertyName,
                                             const String& themeName) {
    return getStylePropertyColorValue(mStyles->getStyle(styleName).get(), propertyName, themeName);
}

String AppConfig::getStylePropertyColorValue(const Style* style, const String& propertyName) {
    return getStylePropertyColorValue(style, propertyName, getCurrentColorTheme());
}

String AppConfig::getStylePropertyColorValue(const Style* style, const String& propertyName,
                                             const String& themeName) const {
    if (style == nullptr) return String(u"");
    return replaceColorVarsByHexCode(style->getPropertyValue(propertyName), themeName);
}

String AppConfig::replaceColorVarsByHexCode(const String& value, const String& themeName) const {
    // The colour definitions resolve chains of variables and stop one that comes back to a
    // name it has followed, so definitions naming each other cannot loop.
    return mColorDefs->resolveColorToHex(value, themeName);
}

std::shared_ptr<Style> AppConfig::getCopyOfStyleWithInterfaceFont(const String& styleName) {
    auto style = mStyles->getStyle(styleName);
    auto copy = style ? std::make_shared<Style>(*style) : std::make_shared<Style>(styleName);
    auto language = getCurrentInterfaceLanguage();
    copy->addOrModifyDeclaration(PropertyName::FONT_FAMILY,
                                 language ? language->getFontFamily() : WritingSystem::SYSTEM_FONT);
    return copy;
}

} // namespace common
