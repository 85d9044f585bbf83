#include "screenkit/FontManager.h"

#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "platform/text/FontService.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "platform/ui/Font.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/config/StylesInfo.h"

#include <cmath>
#include <string>

namespace app {

common::String FontManager::getFontNameForFamily(const common::String& family, const std::optional<common::String>&,
                                                 const std::optional<common::String>&) {
    if (family.isEmpty()) return u"";
    registerPublicationFont(family);
    return platform::Font::make(family, 12) ? family : common::String(u"");
}

void FontManager::registerPublicationFont(const common::String& family) {
    if (mConfig == nullptr) return;
    auto font = mConfig->getFonts().getFirstFontVariantForFamily(family);
    const auto& assets = runtimeAssetsUrl();
    if (!font || font->getFilename().isEmpty() || !assets) return;
    // Known from then on to the app's own text; a file that cannot be used leaves the system's font.
    platform::FontService::current().registerFile(*assets, font->getFilename());
}

common::String FontManager::getUIMenuFontName(const std::shared_ptr<BookCollection>&) {
    if (mConfig == nullptr) return u"";
    common::String family = mConfig->getStylePropertyValue(u"ui.menu", u"font-family");
    if (family.isEmpty()) return u"";
    return getFontNameForFamily(family, std::nullopt, std::nullopt);
}

common::String FontManager::getBookSelectorFontName(const std::shared_ptr<BookCollection>& collection) {
    return styleFontName(rizezivor::StyleName::UI_BOOK_SELECTOR, collection);
}

common::String FontManager::getPane1SelectorFontName(const std::shared_ptr<BookCollection>& collection) {
    return styleFontName(rizezivor::StyleName::UI_PANE1, collection);
}

common::String FontManager::getPane2SelectorFontName(const std::shared_ptr<BookCollection>& collection) {
    return styleFontName(rizezivor::StyleName::UI_PANE2, collection);
}

common::String FontManager::styleFontName(const common::String& styleName,
                                          const std::shared_ptr<BookCollection>& collection) {
    common::String family = styleProperty(styleName, u"font-family", collection);
    if (family.isEmpty()) return u"";
    return getFontNameForFamily(family, std::nullopt, std::nullopt);
}

common::String FontManager::getFontNameForStyle(const common::String& styleName,
                                               const std::shared_ptr<BookCollection>& collection,
                                               const std::shared_ptr<Book>&) {
    common::String family = styleProperty(styleName, u"font-family", collection);
    if (family.isEmpty() || family.toLowerCase() == u"system") return u"";
    std::optional<common::String> weight;
    if (common::String value = styleProperty(styleName, u"font-weight", collection); !value.isEmpty()) weight = value;
    std::optional<common::String> style;
    if (common::String value = styleProperty(styleName, u"font-style", collection); !value.isEmpty()) style = value;
    return getFontNameForFamily(family, weight, style);
}

common::String FontManager::getUIDrawerFontName() { return getFontNameForStyle(u"ui.drawer.item.text", nullptr, nullptr); }

common::String FontManager::getBookListFontName(const std::shared_ptr<BookCollection>& collection, bool listView) {
    return getFontNameForStyle(listView ? rizezivor::StyleName::UI_BOOK_BUTTON_LIST : rizezivor::StyleName::UI_BOOK_BUTTON_GRID,
                               collection, nullptr);
}

common::String FontManager::getChapterButtonFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::UI_CHAPTER_BUTTON, collection, nullptr);
}

common::String FontManager::getScreenTitleFontName() { return getFontNameForStyle(u"ui.screen-title", nullptr, nullptr); }

common::String FontManager::getBookSectionHeaderFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::UI_BOOK_GROUP_TITLE, collection, nullptr);
}

common::String FontManager::getSongTitleFontName(const std::shared_ptr<BookCollection>& collection,
                                                 const std::shared_ptr<Book>& book) {
    return getFontNameForStyle(rizezivor::StyleName::UI_SONG_TITLE, collection, book);
}

common::String FontManager::getSongNumberFontName(const std::shared_ptr<BookCollection>& collection,
                                                  const std::shared_ptr<Book>& book) {
    return getFontNameForStyle(rizezivor::StyleName::UI_SONG_NUMBER, collection, book);
}

common::String FontManager::getSongTabFontName(const std::shared_ptr<BookCollection>& collection,
                                               const std::shared_ptr<Book>& book) {
    return getFontNameForStyle(rizezivor::StyleName::UI_SONG_TABS, collection, book);
}

namespace {

/// A CSS length as points: "18", "18pt", "18px" (taken as points) or "120%" (of the default,
/// when relative sizes apply). None for anything else, or a size that is not finite and positive.
std::optional<double> readFontSize(const common::String& text, double defaultSize, bool relative) {
    std::string value = text.toUtf8();
    bool percent = false;
    for (const char* unit : {"pt", "px", "%"}) {
        const std::string suffix(unit);
        if (value.size() > suffix.size() && value.compare(value.size() - suffix.size(), suffix.size(), suffix) == 0) {
            percent = suffix == "%";
            value.erase(value.size() - suffix.size());
            break;
        }
    }
    if (percent && !relative) return std::nullopt;
    std::size_t used = 0;
    double number = 0;
    try {
        number = std::stod(value, &used);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (used != value.size()) return std::nullopt;
    if (percent) number = defaultSize * number / 100.0;
    if (!std::isfinite(number) || number <= 0) return std::nullopt;
    return number;
}

}  // namespace

double FontManager::getFontSizeForStyle(const common::String& styleName, double defaultSize,
                                        const std::shared_ptr<BookCollection>& collection,
                                        const std::shared_ptr<Book>&, bool relative) {
    const common::String declared = styleProperty(styleName, u"font-size", collection);
    if (declared.isEmpty()) return defaultSize;
    return readFontSize(declared, defaultSize, relative).value_or(defaultSize);
}

common::String FontManager::styleProperty(const common::String& styleName, const common::String& property,
                                          const std::shared_ptr<BookCollection>& collection) const {
    if (collection) {
        rizezivor::StylesInfo& info = collection->getStylesInfo();
        if (info.hasStyles()) {
            if (auto style = info.getStyles().getStyle(styleName)) {
                common::String value = style->getPropertyValue(property);
                if (!value.isEmpty()) return value;
            }
        }
    }
    if (mConfig == nullptr) return u"";
    common::String value = mConfig->getStylePropertyValue(styleName, property);
    return value.isNull() ? common::String(u"") : value;
}

}  // namespace app
