#pragma once

#include "common/text/String.h"
#include "screenkit/StyledText.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class Style;
}

namespace rizezivor {
class Config;
}

namespace app {

class Book;
class BookCollection;

/// The app's font resolver (apart from the bindings' FontManager): turns the publication's named
/// styles into fonts for the native screens. A family resolves to a font file of the publication,
/// made known to the app's own text through the font service the first time it is asked, and is
/// answered by that file's PostScript name; an empty name means the system font. Main thread only.
class FontManager {
public:
    explicit FontManager(rizezivor::Config* config = nullptr) : mConfig(config) {}
    virtual ~FontManager() = default;

    /// From "family:weight:style" to the PostScript name of the file registered for it; only grows.
    const std::map<common::String, common::String>& getRegisteredFonts() const { return mRegisteredFonts; }

    /// The style's "font-family" exactly as it holds it; empty without a style or a family.
    virtual common::String getFontFamilyForStyle(const std::shared_ptr<common::Style>& style) const;
    /// The style that applies: with a collection (and book) a merge over the app-level style,
    /// which always exists; without, the app-level style, absent when there is none.
    virtual std::shared_ptr<common::Style> getMergedStyle(const common::String& styleName,
                                                          const std::shared_ptr<BookCollection>& collection,
                                                          const std::shared_ptr<Book>& book) const;
    /// The PostScript name of the publication's best font for the family, weight ("normal" when
    /// absent) and style ("" when absent), registered once and cached by "family:weight:style".
    /// A family the publication does not ship resolves to another of its fonts; without any font,
    /// assets folder or readable file the answer is empty and nothing is cached. A publication
    /// without fonts (or an assets folder) lets a family the desktop has answer for itself.
    virtual common::String getFontNameForFamily(const common::String& family, const std::optional<common::String>& weight,
                                                const std::optional<common::String>& style);
    /// The font of the style that applies; the interface language's family when the style names
    /// none; empty for "system".
    virtual common::String getFontNameForStyle(const common::String& styleName,
                                               const std::shared_ptr<BookCollection>& collection,
                                               const std::shared_ptr<Book>& book);
    /// The style's font size in whole points: the digits of its "font-size" ("1.5em" gives 15),
    /// the default when none or 0; scaled by the interface language's relative size (truncated,
    /// and only for a size above 0) when `relative` is set.
    virtual double getFontSizeForStyle(const common::String& styleName, double defaultSize,
                                       const std::shared_ptr<BookCollection>& collection,
                                       const std::shared_ptr<Book>& book, bool relative = true);
    /// A font, never absent: the style's named font at the app-level style's scaled size, else the
    /// system font of that size (bold when "font-weight" is exactly "bold").
    virtual platform::Font getFontForStyle(const common::String& styleName, double defaultSize,
                                           const std::shared_ptr<BookCollection>& collection,
                                           const std::shared_ptr<Book>& book);

    // The fonts of the screens' elements, each from one fixed style name.
    virtual common::String getSearchTextFontName();
    virtual common::String getSearchReferenceFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getSearchContextFontName(const std::shared_ptr<BookCollection>& collection);
    /// "ui.button.book-list" when the books are shown as a list, else "ui.button.book-grid".
    virtual common::String getBookListFontName(const std::shared_ptr<BookCollection>& collection, bool listView);
    virtual common::String getBookSectionHeaderFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getBookSelectorFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getChapterSelectorFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getChapterButtonFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getPane1SelectorFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getPane2SelectorFontName(const std::shared_ptr<BookCollection>& collection);
    /// "ui.menu" of the publication; the collection is not used.
    virtual common::String getUIMenuFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getUIDrawerFontName();
    /// The search entry's font (not a message box style of its own); the collection is not used.
    virtual common::String getUIMessageBoxName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getSongTitleFontName(const std::shared_ptr<BookCollection>& collection,
                                                const std::shared_ptr<Book>& book);
    virtual common::String getSongNumberFontName(const std::shared_ptr<BookCollection>& collection,
                                                 const std::shared_ptr<Book>& book);
    virtual common::String getSongTabFontName(const std::shared_ptr<BookCollection>& collection,
                                              const std::shared_ptr<Book>& book);
    /// "ui.screen-title" for the current collection.
    virtual common::String getScreenTitleFontName();
    virtual common::String getSearchEntryFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getAudioRepeatHintFontName();
    virtual common::String getSettingsTitleFontName();

    /// A text with the font and colour it is drawn in (none: the view's own).
    struct AttributedText {
        /// The text without its markup.
        common::String text;
        /// Its bold, italic and underlined runs (StyledText's allow-list).
        std::vector<StyledText::Run> runs;
        std::optional<platform::Font> font;
        std::optional<platform::Color> color;
    };
    /// The text in the style's font (the app-level style's size, 20 without one, unscaled) and
    /// colour (black when the style has none) for the collection; a given font over the whole
    /// text instead. The text's markup is read as styled text; unreadable markup gives an empty text.
    virtual AttributedText getAttributedString(const common::String& text, const common::String& styleName,
                                               const std::shared_ptr<BookCollection>& collection,
                                               const std::optional<platform::Font>& font);

private:
    /// The publication font's PostScript name for the family, registered now; empty when its
    /// file cannot be used; nothing without a publication font or an assets folder.
    std::optional<common::String> registerPublicationFont(const common::String& family, const common::String& weight,
                                           const common::String& style);

    rizezivor::Config* mConfig;
    std::map<common::String, common::String> mRegisteredFonts;
};

}  // namespace app
