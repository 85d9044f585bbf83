#pragma once

#include "common/text/String.h"
#include "screenkit/StyledText.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <memory>
#include <optional>
#include <vector>

namespace rizezivor {
class Config;
}

namespace app {

class Book;
class BookCollection;

/// The app's font resolver (apart from the bindings' FontManager). A family is resolved after
/// its publication font file (when the definition names one) has been made known to the app's
/// text through the font service; it resolves to itself when the app's text knows it then.
class FontManager {
public:
    explicit FontManager(rizezivor::Config* config = nullptr) : mConfig(config) {}
    virtual ~FontManager() = default;

    /// The name of the font for the family, weight and style; empty when there is none.
    virtual common::String getFontNameForFamily(const common::String& family, const std::optional<common::String>& weight,
                                                const std::optional<common::String>& style);
    /// The font of the menu interface style ("ui.menu") for the collection; empty when none.
    virtual common::String getUIMenuFontName(const std::shared_ptr<BookCollection>& collection);
    /// The font of the book selector style ("ui.selector.book") for the collection (its own
    /// style first, then the publication's); empty when none.
    virtual common::String getBookSelectorFontName(const std::shared_ptr<BookCollection>& collection);
    /// The font of the style's family, weight and style for the collection (its own style
    /// first, then the publication's); empty when the style names no family, names "system",
    /// or names a family that no installed font has.
    virtual common::String getFontNameForStyle(const common::String& styleName,
                                               const std::shared_ptr<BookCollection>& collection,
                                               const std::shared_ptr<Book>& book);
    /// The drawer's item font ("ui.drawer.item.text"), without collection.
    virtual common::String getUIDrawerFontName();
    /// The book selector's button font: "ui.button.book-list" in the list, else "ui.button.book-grid".
    virtual common::String getBookListFontName(const std::shared_ptr<BookCollection>& collection, bool listView);
    /// The chapter and verse grids' button font ("ui.button.chapter-number").
    virtual common::String getChapterButtonFontName(const std::shared_ptr<BookCollection>& collection);
    /// The font of screen titles ("ui.screen-title"), without collection.
    virtual common::String getScreenTitleFontName();
    /// The book selector's heading font ("ui.text.book-group-title").
    virtual common::String getBookSectionHeaderFontName(const std::shared_ptr<BookCollection>& collection);
    /// The song selector's fonts: titles ("ui.song.title"), numbers ("ui.song.number") and the
    /// order switch ("ui.song.tabs").
    virtual common::String getSongTitleFontName(const std::shared_ptr<BookCollection>& collection,
                                                const std::shared_ptr<Book>& book);
    virtual common::String getSongNumberFontName(const std::shared_ptr<BookCollection>& collection,
                                                 const std::shared_ptr<Book>& book);
    virtual common::String getSongTabFontName(const std::shared_ptr<BookCollection>& collection,
                                              const std::shared_ptr<Book>& book);
    /// The fonts of the collection buttons over pane 1 ("ui.pane1") and pane 2 ("ui.pane2"),
    /// looked up as the book selector's; empty for the system font.
    virtual common::String getPane1SelectorFontName(const std::shared_ptr<BookCollection>& collection);
    virtual common::String getPane2SelectorFontName(const std::shared_ptr<BookCollection>& collection);
    /// The style's font size in points (the collection's style first, then the publication's);
    /// the default when the style gives none. Relative sizes ("120%") scale the default when
    /// `relative` is set and are ignored otherwise.
    virtual double getFontSizeForStyle(const common::String& styleName, double defaultSize,
                                       const std::shared_ptr<BookCollection>& collection,
                                       const std::shared_ptr<Book>& book, bool relative);

    // Storybook page: the caption's text.
    /// A text with the font and colour it is drawn in (none: the view's own).
    struct AttributedText {
        /// The text without its markup.
        common::String text;
        /// Its bold, italic and underlined runs (StyledText's allow-list).
        std::vector<StyledText::Run> runs;
        std::optional<platform::Font> font;
        std::optional<platform::Color> color;
    };
    /// The text in the style's font and colour for the collection; a given font (when it is
    /// there) over the whole text instead of the style's. The text's markup is read as styled
    /// text; unreadable markup gives an empty text.
    virtual AttributedText getAttributedString(const common::String& text, const common::String& styleName,
                                               const std::shared_ptr<BookCollection>& collection,
                                               const std::optional<platform::Font>& font);

private:
    /// Makes the publication's font file of the family known to the app's own text.
    void registerPublicationFont(const common::String& family);
    /// The installed font of the style's family (the collection's style first); empty when none.
    common::String styleFontName(const common::String& styleName, const std::shared_ptr<BookCollection>& collection);
    /// The property of the style as the collection declares it, else as the publication does.
    common::String styleProperty(const common::String& styleName, const common::String& property,
                                 const std::shared_ptr<BookCollection>& collection) const;

    rizezivor::Config* mConfig;
};

}  // namespace app
