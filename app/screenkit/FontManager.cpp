/*
 * Resolves a named style to a font in steps: the merged style gives a family, the family with its
 * weight and style gives a font name, and the name with a size gives a platform font. An empty
 * string passed along these steps stands for "no font named", and getFontForStyle turns it into
 * the system font at the end. The getters for single screen elements only choose a style name and
 * whether a collection or book takes part in the merge. The config may be null, and every step
 * that reads it checks for that first.
 */
#include "screenkit/FontManager.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStyleName.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/writingsystem/WritingSystem.h"
#include "platform/text/FontService.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StyleName.h"

namespace app {

namespace {

/// The property of the style, absent when the style or the property is.
std::optional<common::String> propertyOf(const std::shared_ptr<common::Style>& style, const common::String& property) {
    if (!style) return std::nullopt;
    common::String value = style->getPropertyValue(property);
    // Null and empty both count as absent, so a caller's value_or default applies to either: an
    // empty "font-weight" is looked up as "normal".
    if (value.isNull() || value.isEmpty()) return std::nullopt;
    return value;
}

}  // namespace

common::String FontManager::getFontFamilyForStyle(const std::shared_ptr<common::Style>& style) const {
    return propertyOf(style, u"font-family").value_or(common::String(u""));
}

std::shared_ptr<common::Style> FontManager::getMergedStyle(const common::String& styleName,
                                                           const std::shared_ptr<BookCollection>& collection,
                                                           const std::shared_ptr<Book>& book) const {
    if (mConfig == nullptr) return nullptr;
    std::shared_ptr<rizezivor::BookCollection> libCollection = collection ? collection->getLibBookCollection() : nullptr;
    if (libCollection) {
        // A book is only merged together with its collection.
        const rizezivor::Book* libBook = book ? book->getLibBook().get() : nullptr;
        return mConfig->getMergedStyle(styleName, libCollection.get(), libBook);
    }
    // A collection with no library collection behind it lands here too, and its book is then left
    // out. The result can be null, so callers test it before reading a property.
    return mConfig->getStyles().getStyle(styleName);
}

common::String FontManager::getFontNameForFamily(const common::String& family, const std::optional<common::String>& weight,
                                                 const std::optional<common::String>& style) {
    if (family.isNull() || family.isEmpty()) return u"";
    const common::String weightText = weight.value_or(common::String(u"normal"));
    const common::String styleText = style.value_or(common::String(u""));
    // The defaults are filled in before the key is built, so an absent weight and an explicit
    // "normal" share one entry: family "Serif" with neither weight nor style gives
    // "Serif:normal:".
    const common::String key = family + u":" + weightText + u":" + styleText;
    if (auto known = mRegisteredFonts.find(key); known != mRegisteredFonts.end()) return known->second;
    // Three outcomes: a name, which is cached; an empty string, when a publication font was found
    // but its file gave no name; nullopt, when there was nothing to try. Only the last goes on to
    // the desktop's fonts.
    std::optional<common::String> registered = registerPublicationFont(family, weightText, styleText);
    if (registered && !registered->isEmpty()) {
        // Only a success is stored, so a family whose file failed is tried again at the next call.
        mRegisteredFonts.emplace(key, *registered);
        return *registered;
    }
    // A file that failed leaves the system font. Without any publication font to try, a family
    // of the desktop's own fonts answers for itself.
    if (registered) return u"";
    // The size 12 serves the probe alone: the font made here is dropped and only the family's name
    // is returned. The answer is not cached, so the probe runs at each call.
    return platform::Font::make(family, 12) ? family : common::String(u"");
}

std::optional<common::String> FontManager::registerPublicationFont(const common::String& family,
                                                                   const common::String& weight,
                                                                   const common::String& style) {
    if (mConfig == nullptr) return std::nullopt;
    std::shared_ptr<common::Font> font = mConfig->getFonts().getFont(family, weight, style);
    const auto& assets = runtimeAssetsUrl();
    if (!font || !assets) return std::nullopt;
    // An empty string and not nullopt: the publication does have a font for this family, so the
    // caller must not go on to a desktop font of the same name.
    if (font->getFilename().isEmpty()) return common::String(u"");
    // The plain file name as one component of the assets folder; the service refuses anything else.
    auto face = platform::FontService::current().registerFile(*assets, font->getFilename());
    return face ? face->postScriptName : common::String(u"");
}

common::String FontManager::getFontNameForStyle(const common::String& styleName,
                                               const std::shared_ptr<BookCollection>& collection,
                                               const std::shared_ptr<Book>& book) {
    std::shared_ptr<common::Style> merged = getMergedStyle(styleName, collection, book);
    common::String family = getFontFamilyForStyle(merged);
    if (family.isEmpty()) {
        // A null config gets this far because getMergedStyle answers null for it, which leaves the
        // family empty; the call below needs the config.
        if (mConfig == nullptr) return u"";
        // The interface language's family, and the copy's weight and style with it.
        merged = mConfig->getCopyOfStyleWithInterfaceFont(styleName);
        family = getFontFamilyForStyle(merged);
        if (family.isEmpty()) return u"";
    }
    // Tested after the interface language's family has been filled in, so that "system" from
    // either source ends here and is never looked up as a family.
    if (family == u"system") return u"";
    return getFontNameForFamily(family, propertyOf(merged, u"font-weight"), propertyOf(merged, u"font-style"));
}

double FontManager::getFontSizeForStyle(const common::String& styleName, double defaultSize,
                                        const std::shared_ptr<BookCollection>& collection,
                                        const std::shared_ptr<Book>& book, bool relative) {
    std::shared_ptr<common::Style> merged = getMergedStyle(styleName, collection, book);
    long long size = merged ? merged->getPropertyIntegerValue(u"font-size") : 0;
    // The default loses its fraction as well: 17.5 becomes 17.
    if (size == 0) size = static_cast<long long>(defaultSize);
    if (relative && mConfig != nullptr) {
        if (auto language = mConfig->getCurrentInterfaceLanguage()) {
            const long long percent = language->getFontRelativeSize();
            // A relative size of 0 or less would give no text at all: it is not applied.
            if (percent > 0 && percent != 100) size = size * percent / 100;
        }
    }
    return static_cast<double>(size);
}

// Works through the virtual size, name and merge methods, so a subclass that overrides one of them
// changes the font made here as well.
platform::Font FontManager::getFontForStyle(const common::String& styleName, double defaultSize,
                                            const std::shared_ptr<BookCollection>& collection,
                                            const std::shared_ptr<Book>& book) {
    // The size comes from the app-level style alone, the family from the style that applies.
    const double size = getFontSizeForStyle(styleName, defaultSize, nullptr, nullptr, true);
    const common::String name = getFontNameForStyle(styleName, collection, book);
    // An absent weight compares unequal to "bold", so it needs no test of its own. The flag
    // matters only for the system font below; for a named font the weight was already handed to
    // getFontNameForFamily.
    const bool bold = propertyOf(getMergedStyle(styleName, collection, book), u"font-weight") == common::String(u"bold");
    if (!name.isEmpty()) {
        // A name that the platform cannot make a font from falls through to the system font at the
        // same size, so the caller gets a font either way.
        if (auto named = platform::Font::make(name, size)) return *named;
    }
    return bold ? platform::Font::boldSystemFont(size) : platform::Font::systemFont(size);
}

common::String FontManager::getSearchTextFontName() {
    return getFontNameForStyle(common::CommonStyleName::SEARCH_ENTRY_TEXT, nullptr, nullptr);
}

// Merged for the collection without a book, so a style set on a single book has no effect on this
// font; the same holds for the other getters that pass null as the book.
common::String FontManager::getSearchReferenceFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::SEARCH_RESULTS_REFERENCE, collection, nullptr);
}

common::String FontManager::getSearchContextFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::SEARCH_RESULTS_CONTEXT, collection, nullptr);
}

common::String FontManager::getBookListFontName(const std::shared_ptr<BookCollection>& collection, bool listView) {
    return getFontNameForStyle(listView ? rizezivor::StyleName::UI_BOOK_BUTTON_LIST : rizezivor::StyleName::UI_BOOK_BUTTON_GRID,
                               collection, nullptr);
}

common::String FontManager::getBookSectionHeaderFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::UI_BOOK_GROUP_TITLE, collection, nullptr);
}

common::String FontManager::getBookSelectorFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::UI_BOOK_SELECTOR, collection, nullptr);
}

common::String FontManager::getChapterSelectorFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::UI_CHAPTER_SELECTOR, collection, nullptr);
}

common::String FontManager::getChapterButtonFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::UI_CHAPTER_BUTTON, collection, nullptr);
}

common::String FontManager::getPane1SelectorFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::UI_PANE1_NAME, collection, nullptr);
}

common::String FontManager::getPane2SelectorFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(rizezivor::StyleName::UI_PANE2_NAME, collection, nullptr);
}

common::String FontManager::getUIMenuFontName(const std::shared_ptr<BookCollection>&) {
    return getFontNameForStyle(common::CommonStyleName::UI_MENU, nullptr, nullptr);
}

common::String FontManager::getUIDrawerFontName() {
    return getFontNameForStyle(common::CommonStyleName::UI_DRAWER_ITEM_TEXT, nullptr, nullptr);
}

// Calls the search getter instead of naming its style again, so an override of that getter is
// followed here too.
common::String FontManager::getUIMessageBoxName(const std::shared_ptr<BookCollection>&) { return getSearchTextFontName(); }

// The song getters pass the book on as well, so its own styles take part in the merge; without a
// collection the book is ignored.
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

common::String FontManager::getScreenTitleFontName() {
    auto context = Vedodurod::sharedInstance();
    // Read at each call, so the title follows a change of collection. Without a shared instance
    // the collection is null and the app-level style applies.
    auto current = context ? context->getBookManager().getCurrentBookCollection() : nullptr;
    return getFontNameForStyle(common::CommonStyleName::UI_SCREEN_TITLE, current, nullptr);
}

// The same style name as getSearchTextFontName, but merged for the collection, so the two can
// answer differently.
common::String FontManager::getSearchEntryFontName(const std::shared_ptr<BookCollection>& collection) {
    return getFontNameForStyle(common::CommonStyleName::SEARCH_ENTRY_TEXT, collection, nullptr);
}

common::String FontManager::getAudioRepeatHintFontName() {
    return getFontNameForStyle(rizezivor::StyleName::UI_AUDIO_HINT_TEXT, nullptr, nullptr);
}

common::String FontManager::getSettingsTitleFontName() {
    return getFontNameForStyle(u"div.settings-list-title", nullptr, nullptr);
}

}  // namespace app
