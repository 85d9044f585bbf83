// The application context's colours: native colours from the merged styles of book,
// collection and app for the current colour theme. Nothing is cached: every getter reads the
// configuration afresh, so a theme or collection change shows at the next call.

#include "context/Vedodurod.h"

#include "ApplicationCommon/Colors.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "colors/ColorNumber.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorTheme.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/color/CommonDefaultColors.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

namespace app {

namespace {

const common::String kColor = u"color";
const common::String kBackgroundColor = u"background-color";
const common::String kBorderColor = u"border-color";
const common::String kFontSize = u"font-size";
const common::String kHighlightPrefix = u"div.hlp";

/// The platform's standard grey: half white, opaque.
platform::Color grey() { return {0.5, 0.5, 0.5, 1}; }

/// UIColorFromRGB as a platform colour.
platform::Color colorFromText(const common::String& text, const std::optional<platform::Color>& defaultColor) {
    std::optional<Color> fallback;
    if (defaultColor) fallback = fromPlatformColor(*defaultColor);
    return toPlatformColor(UIColorFromRGB(text, fallback));
}

/// An app style's colour in the current theme; `blank` when the text is blank.
platform::Color barColorOf(rizezivor::Config& config, const common::String& style, const common::String& property,
                           const platform::Color& blank) {
    common::String value = config.getStylePropertyColorValue(style, property);
    if (common::StringUtils::isBlank(value)) return blank;
    return colorFromText(value, std::nullopt);
}

}  // namespace

// ---- Themes ----

common::StringList Vedodurod::getAvailableColorThemeNames() const {
    common::StringList names;
    for (const auto& theme : getConfig().getAvailableColorThemes()) {
        if (theme) names.push_back(theme->getName());
    }
    return names;
}

bool Vedodurod::isThemeAvailable_theme(const common::String& theme) const {
    for (const auto& name : getAvailableColorThemeNames()) {
        if (name == theme) return true;
    }
    return false;
}

bool Vedodurod::isNormalThemeAvailable() const { return isThemeAvailable_theme(common::CommonDefaultColors::NORMAL); }
bool Vedodurod::isSepiaThemeAvailable() const { return isThemeAvailable_theme(common::CommonDefaultColors::SEPIA); }
bool Vedodurod::isDarkThemeAvailable() const { return isThemeAvailable_theme(common::CommonDefaultColors::DARK); }

bool Vedodurod::themeIsDark() const { return getConfig().getCurrentColorTheme() == common::CommonDefaultColors::DARK; }
bool Vedodurod::themeIsSepia() const {
    return getConfig().getCurrentColorTheme() == common::CommonDefaultColors::SEPIA;
}

common::StringList Vedodurod::getStyleNames() const {
    common::StringList names;
    for (const auto& style : getConfig().getStyles()) {
        if (style) names.push_back(style->getName());
    }
    return names;
}

// ---- Style property lookups ----

common::String Vedodurod::getStylePropertyColorValue_styleName_property_collection(
    const common::String& styleName, const common::String& property, const std::shared_ptr<BookCollection>& collection,
    bool ignoreBC, const std::shared_ptr<Book>& book) const {
    if (ignoreBC) return getFinalStylePropertyColorValue_styleName_property(styleName, property);
    std::shared_ptr<BookCollection> bc = collection ? collection : getBookManager().getCurrentBookCollection();
    std::shared_ptr<rizezivor::Book> libBook;
    if (book) {
        libBook = book->getLibBook();
    } else if (bc) {
        if (auto current = bc->getCurrentBook()) libBook = current->getLibBook();
    }
    std::shared_ptr<rizezivor::BookCollection> libCollection = bc ? bc->getLibBookCollection() : nullptr;
    auto& config = getConfig();
    auto merged = config.getMergedStyle(styleName, libCollection.get(), libBook.get());
    if (!merged) return u"";
    common::String value = config.getStylePropertyColorValue(merged.get(), property);
    return value.isNull() ? common::String(u"") : value;
}

common::String Vedodurod::getStylePropertyColorValue_styleName_property(const common::String& styleName,
                                                                        const common::String& property) const {
    return getStylePropertyColorValue_styleName_property_collection(styleName, property, nullptr);
}

common::String Vedodurod::getFinalStylePropertyColorValue_styleName_property(const common::String& styleName,
                                                                             const common::String& property) const {
    auto& config = getConfig();
    auto style = config.getStyles().getStyle(styleName);
    if (!style) return u"";
    common::String value = config.getStylePropertyColorValue(style.get(), property);
    return value.isNull() ? common::String(u"") : value;
}

common::String Vedodurod::getColorStringFromStyle(const common::String& styleName,
                                                  const std::shared_ptr<BookCollection>& bc, bool ignoreBC,
                                                  const std::shared_ptr<Book>& book) const {
    return getStylePropertyColorValue_styleName_property_collection(styleName, kColor, bc, ignoreBC, book);
}

common::String Vedodurod::getBackgroundColorStringFromStyle(const common::String& styleName,
                                                            const std::shared_ptr<BookCollection>& bc, bool ignoreBC,
                                                            const std::shared_ptr<Book>& book) const {
    return getStylePropertyColorValue_styleName_property_collection(styleName, kBackgroundColor, bc, ignoreBC, book);
}

common::String Vedodurod::getHighlightColor() const {
    return getConfig().getStylePropertyColorValue(common::String(u"highlighting"), kBackgroundColor);
}

// ---- Style lookups with colour results ----

platform::Color Vedodurod::getColorFromStyle(const common::String& styleName,
                                             const std::shared_ptr<BookCollection>& bc, bool ignoreBC,
                                             const std::optional<platform::Color>& defaultColor) const {
    return colorFromText(getColorStringFromStyle(styleName, bc, ignoreBC), defaultColor);
}

platform::Color Vedodurod::getBackgroundColorFromStyle(const common::String& styleName,
                                                       const std::shared_ptr<BookCollection>& bc, bool ignoreBC,
                                                       const std::optional<platform::Color>& defaultColor) const {
    return colorFromText(getBackgroundColorStringFromStyle(styleName, bc, ignoreBC), defaultColor);
}

platform::Color Vedodurod::getBorderColorFromStyle_bc(const common::String& styleName,
                                                      const std::shared_ptr<BookCollection>& bc) const {
    return colorFromText(getStylePropertyColorValue_styleName_property_collection(styleName, kBorderColor, bc),
                         grey());
}

double Vedodurod::getFontSizeFromStyle_defaultValue(const common::String& styleName, int defaultValue) const {
    std::int32_t size = getConfig().getStylePropertyIntegerValue(styleName, kFontSize);
    return size != 0 ? static_cast<double>(size) : static_cast<double>(defaultValue);
}

std::vector<std::shared_ptr<common::Style>> Vedodurod::getHighlightStyles() const {
    std::vector<std::shared_ptr<common::Style>> styles;
    for (const auto& style : getConfig().getStyles()) {
        if (!style) continue;
        const common::String& name = style->getName();
        if (!name.isNull() && name.startsWith(kHighlightPrefix.view()) && name != kHighlightPrefix) {
            styles.push_back(style);
        }
    }
    return styles;
}

// ---- Colour definitions and fixed styles ----

platform::Color Vedodurod::getColorFromName_name(const common::String& name) const {
    auto& config = getConfig();
    return colorFromText(config.replaceColorVarsByHexCode(name, config.getCurrentColorTheme()), std::nullopt);
}

platform::Color Vedodurod::getColorFromString_name(const common::String& name) const {
    static const common::String kPrimaryColor = u"PrimaryColor";
    auto& config = getConfig();
    const common::String& theme = config.getCurrentColorTheme();
    common::String text = config.getColorDefs().getColorStringFromName(name, theme);
    // One step only: a definition holding the word "PrimaryColor" takes the primary colour.
    if (text == kPrimaryColor) text = config.getColorDefs().getColorStringFromName(kPrimaryColor, theme);
    return colorFromNumberText(text);
}

platform::Color Vedodurod::getPopupBackgroundColor() const {
    auto& config = getConfig();
    common::String text =
        config.getColorDefs().getColorStringFromName(u"PopupBackgroundColor", config.getCurrentColorTheme());
    return colorFromNumberText(text);
}

platform::Color Vedodurod::getLayoutSelectedTabBackgroundColor() const {
    return getColorFromString_name(u"LayoutItemSelectedBackgroundColor");
}

platform::Color Vedodurod::getViewerBackgroundColor() const {
    return colorFromText(getConfig().getViewerBackgroundColor(), std::nullopt);
}

platform::Color Vedodurod::getThemeSelectorButtonBackgroundColorForTheme(const common::String& theme) const {
    return colorFromText(getConfig().getStylePropertyColorValue(common::String(u"ui.bottom-navigation.bar"),
                                                                kBackgroundColor, theme),
                         std::nullopt);
}

// ---- Bar colours: app styles only, current theme ----

platform::Color Vedodurod::barColor(const char16_t* style, const char16_t* property, const platform::Color& blank) const {
    return barColorOf(getConfig(), common::String(style), common::String(property), blank);
}

platform::Color Vedodurod::getBarBackgroundColor_style(const common::String& style) const {
    return barColorOf(getConfig(), style, kBackgroundColor, platform::Color::white());
}

platform::Color Vedodurod::getBarButtonColor_style(const common::String& style) const {
    return barColorOf(getConfig(), style, kColor, grey());
}

platform::Color Vedodurod::getBarBackgroundColor() const {
    return barColor(u"ui.bar.action", u"background-color", platform::Color::black());
}

platform::Color Vedodurod::getNavBarTintColor() const {
    return barColor(u"ui.bar.action", u"color", platform::Color::white());
}

platform::Color Vedodurod::getActionBarBackgroundColor() const { return getBarBackgroundColor_style(u"ui.bar.text-select"); }

platform::Color Vedodurod::getActionBarButtonColor() const { return getBarButtonColor_style(u"ui.bar.text-select.icon"); }

// ---- One colour per interface element ----

platform::Color Vedodurod::getDrawerBackgroundColor() const { return getBackgroundColorFromStyle(u"ui.drawer"); }
platform::Color Vedodurod::getDrawerTextColor() const { return getColorFromStyle(u"ui.drawer.item.text"); }
platform::Color Vedodurod::getDrawerIconColor() const { return getColorFromStyle(u"ui.drawer.item.icon"); }
platform::Color Vedodurod::getUserAccountButtonMajorTextColor() const {
    return getColorFromStyle(u"ui.user-account.button.major");
}
platform::Color Vedodurod::getUserAccountButtonMinorTextColor() const {
    return getColorFromStyle(u"ui.user-account.button.minor");
}
platform::Color Vedodurod::getUserAccountButtonMajorBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getBackgroundColorFromStyle(u"ui.user-account.button.major", bc);
}
platform::Color Vedodurod::getBookGroupTitleColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.text.book-group-title", bc);
}
platform::Color Vedodurod::getChapterButtonColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.button.chapter-number", bc);
}
platform::Color Vedodurod::getChapterButtonBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getBackgroundColorFromStyle(u"ui.button.chapter-number", bc);
}
platform::Color Vedodurod::getIntroductionButtonBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getBackgroundColorFromStyle(u"ui.button.chapter-intro", bc);
}
platform::Color Vedodurod::getFootnoteBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getBackgroundColorFromStyle(u"body.footnote", bc);
}
platform::Color Vedodurod::getSearchInfoPanelColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.search.info-panel", bc);
}
platform::Color Vedodurod::getSearchCheckboxLabelColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.search.checkbox", bc);
}
platform::Color Vedodurod::getSearchEntryTextColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.search.entry-text", bc);
}
platform::Color Vedodurod::getSearchButtonBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getBackgroundColorFromStyle(u"ui.search.button", bc);
}
platform::Color Vedodurod::getSearchButtonColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.search.button", bc);
}
platform::Color Vedodurod::getLayoutTabBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getBackgroundColorFromStyle(u"ui.layouts.tabs", bc);
}
platform::Color Vedodurod::getLayoutTabColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.layouts.tabs", bc);
}
platform::Color Vedodurod::getLayoutTextColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"body", bc);
}
platform::Color Vedodurod::getSelectorTabBackgroundColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getBackgroundColorFromStyle(u"ui.selector.tabs", bc);
}
platform::Color Vedodurod::getSelectorTabColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.selector.tabs", bc);
}
platform::Color Vedodurod::getSelectorTabColor(const std::shared_ptr<BookCollection>& collection) const {
    return getSelectorTabColor_bc(collection);
}
platform::Color Vedodurod::getAudioButtonColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.bar.audio.icon", bc);
}
platform::Color Vedodurod::getAudioPlayButtonColor_bc(const std::shared_ptr<BookCollection>& bc) const {
    return getColorFromStyle(u"ui.bar.audio.play.icon", bc);
}
platform::Color Vedodurod::getAudioRepeatHintBackgroundColor() const {
    return getBackgroundColorFromStyle(u"ui.bar.audio.hint.text", nullptr, false, platform::Color::white());
}
platform::Color Vedodurod::getAudioRepeatTextColor() const {
    platform::Color fallback = themeIsDark() ? platform::Color::white() : platform::Color::black();
    return getColorFromStyle(u"ui.bar.audio.hint.text", nullptr, false, fallback);
}
platform::Color Vedodurod::getSongTitleTextColor() const { return getColorFromStyle(u"ui.song.title"); }
platform::Color Vedodurod::getSongNumberTextColor() const { return getColorFromStyle(u"ui.song.number"); }
platform::Color Vedodurod::getTitleColor() const { return getColorFromStyle(u"ui.screen-title"); }

// ---- Pictures ----

std::shared_ptr<platform::Image> Vedodurod::getBackButtonImage() const {
    auto image = platform::Image::named(rightToLeftInterface ? u"ic_toc_rtl" : u"ic_toc");
    return image ? image->asTemplate() : nullptr;
}

}  // namespace app
