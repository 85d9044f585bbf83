#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/writer/BaseWriter.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace common {
class ColorDef;
class ColorDefs;
class Styles;
}

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;
class ContentsItem;
class ContentsItemLayoutType;
class ContentsScreen;

/// Writer of the page of one contents screen (the app's home menu): item blocks, headings,
/// carousels, grids and the verse-of-the-day card, each tappable block leading to its link
/// code ("I-n" for the item at link position n, "A-n" for its audio, "E-" and "S-x-y" for the
/// card's buttons). Link positions are those of ContentsScreen::getItemFromIndex.
///
/// Everything taken from the data reaches the page escaped or checked: titles, subtitles, alt
/// texts and the page title are HTML-escaped (a "~" still becomes a non-breaking space);
/// picture file names become URI paths and a name leaving its folder gives no picture; widths
/// and colours from item settings are used only when they are plain CSS lengths and colours.
class ContentsDisplayWriter : public common::BaseWriter {
public:
    /// Tells the writer whether a file exists; the path is relative to the assets folder.
    class ContentsDisplayCallback {
    public:
        virtual ~ContentsDisplayCallback() = default;
        virtual bool fileExists(const common::String& path) = 0;
    };

    /// Gives the writer the verse-of-the-day picture of the app: its data URI (a blank answer
    /// leaves the card out of the page), the verse's reference text and the share icon's colour.
    /// Asked on the thread that writes the page.
    class VerseOfTheDayDisplayCallback {
    public:
        virtual ~VerseOfTheDayDisplayCallback() = default;
        virtual common::String getImageDataUri() = 0;
        virtual common::String getReferenceText() = 0;
        virtual common::String getShareIconColor() = 0;
    };

    ContentsDisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType);

    void setCallback(std::shared_ptr<ContentsDisplayCallback> callback) { mCallback = std::move(callback); }
    const std::shared_ptr<ContentsDisplayCallback>& getCallback() const noexcept { return mCallback; }
    AppLibrary& getLibrary() const noexcept { return *mLibrary; }
    void setVerseOfTheDayDisplayCallback(std::shared_ptr<VerseOfTheDayDisplayCallback> callback) {
        mVerseOfTheDayCallback = std::move(callback);
    }
    const std::shared_ptr<VerseOfTheDayDisplayCallback>& getVerseOfTheDayDisplayCallback() const noexcept {
        return mVerseOfTheDayCallback;
    }

    /// The complete page of a screen.
    common::String getHtmlForContentsScreen(const ContentsScreen& screen);

    /// Forgets the addresses this writer chose by file tests. Those made without a test follow
    /// from the name, the export type, the base URL and the callback's presence alone, and stay
    /// shared by the thread's writers alike.
    void clearImageCache() { mImageFileCache.clear(); }
    /// The address of an item picture: the illustrations folder when the file is there, else the
    /// book's folder for an illustrated book, else the bare name; cached per name, collection and
    /// book. Null for a name that is absolute, has a scheme or leaves its folder ("..").
    common::String getFullImageFilename(const common::String& filename, const BookCollection* collection,
                                        const Book* book);
    common::String getFullIconFilename(const common::String& filename) const;
    /// The text for the interface language, else the default entry, else the first text.
    common::String getText(const common::Translations& translations) const;
    /// The text HTML-escaped, each "~" then a non-breaking space.
    common::String formatText(const common::String& text) const;
    common::String getCurrentInterfaceLanguage() const;
    /// The item's inline CSS (background and padding); "" when it has none.
    common::String getItemStyle(ContentsItem& item) const;
    /// " style=\"...\"" for the item style, or "".
    common::String getItemStyleAttr(ContentsItem& item) const;

    /// The fixed rules of the contents page, in order.
    static common::Styles getContentsSpecificStyles();
    /// Those rules as CSS text, one line each, colours resolved for the theme.
    static common::String getContentsCss(const common::ColorDefs* colorDefs, const common::String& theme);

    /// The start tags of the heading above a group and of its title and subtitle lines.
    struct HeadingClasses {
        std::u16string_view start;
        std::u16string_view title;
        std::u16string_view subtitle;
    };

private:
    /// The fixed rules, made once for every writer.
    static const common::Styles& fixedStyles();
    static const common::String& fixedCss(const common::String& touchColor, common::CssRuleStyle ruleStyle);
    /// Appends the configuration's body, contents and feed rules (not its interface styles),
    /// one line each: written once for a state of the styles and colours (StyleGeneration) and
    /// reused by every page until any of them changes.
    static void appendConfigurationCss(const common::Styles& styles, const common::ColorDefs& colorDefs,
                                       const common::String& theme, common::CssRuleStyle ruleStyle,
                                       common::String& out);
    /// The text getText chooses, without a copy; the languages are the page's.
    const common::String& chosenText(const common::Translations& translations) const;
    /// While the items are written the page text is held in mPage and appended to inline
    /// (fixed parts as whole tags; a call would cost more than most of the copies); the base
    /// writer's buffer gets it back for the closing script.
    [[gnu::always_inline]] void put(std::u16string_view text) { mPage.append(text.data(), text.size()); }
    /// A literal: its length is known where it is written, so the copy is made in place.
    template <std::size_t N>
    [[gnu::always_inline]] void put(const char16_t (&literal)[N]) {
        mPage.append(literal, N - 1);
    }
    [[gnu::always_inline]] void putNewline() {
        if (mNewline.size() == 1) {
            mPage.push_back(mNewline.front());
        } else {
            put(mNewline);
        }
    }
    [[gnu::always_inline]] void putLine(std::u16string_view text) {
        put(text);
        putNewline();
    }
    template <std::size_t N>
    [[gnu::always_inline]] void putLine(const char16_t (&literal)[N]) {
        put(literal);
        putNewline();
    }
    void putNumber(long long value);
    /// Appends text as formatText writes it (escaped, "~" a non-breaking space).
    void putFormatted(std::u16string_view text) { putReplaced(text, true); }
    /// Appends text HTML-escaped as HtmlUtils::escapeHtml does.
    void putEscaped(std::u16string_view text) { putReplaced(text, false); }
    void putReplaced(std::u16string_view text, bool formatted);
    void putItemStyleAttr(ContentsItem& item);
    void putSvgLine(const char16_t* glyph);
    /// A fixed line and the line end, appended to the base writer's buffer.
    void addLiteralLine(std::u16string_view line);
    void writeHead(const ContentsScreen& screen);
    void writeCssElements();
    void writeJavaScriptAtEnd();
    void addItem(ContentsItem& item);
    void addSingleItemOnRow(ContentsItem& item);
    /// getFullImageFilename's address as kept in the cache, without a copy.
    const common::String& imageAddress(const common::String& filename, const BookCollection* collection,
                                       const Book* book);
    /// The address for a cache entry just made: the file tests, the folder and the base URL.
    void resolveImageAddress(const common::String& filename, const BookCollection* collection, const Book* book,
                             common::String& address);
    void addImageBlock(ContentsItem& item, const ContentsItemLayoutType& layout, const BookCollection* collection,
                       const Book* book);
    void addTextBlock(ContentsItem& item, const BookCollection* collection, const Book* book);
    void addHeadingAboveItems(ContentsItem& item, const HeadingClasses& classes);
    void addGroup(ContentsItem& item, bool carousel);
    void addGroupCell(ContentsItem& subItem, bool carousel, int number);
    void addVerseOfTheDay(ContentsItem& item);
    bool isLocked(ContentsItem& item, const BookCollection* collection, Book* book) const;
    struct ItemBook {
        std::shared_ptr<BookCollection> collection;
        std::shared_ptr<Book> book;
    };
    ItemBook getBookCollectionAndBookForItem(ContentsItem& item) const;

    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<ContentsDisplayCallback> mCallback;
    std::shared_ptr<VerseOfTheDayDisplayCallback> mVerseOfTheDayCallback;
    /// Hashes a key and the text it is looked up by alike.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view key) const noexcept { return std::hash<std::u16string_view>{}(key); }
    };
    using ImageCache = std::unordered_map<std::u16string, common::String, KeyHash, std::equal_to<>>;
    /// Addresses that a file test chose, by name, collection and book: kept by this writer only,
    /// as files may appear or vanish between writers. Addresses made without a file test are
    /// kept for every writer of the thread (sharedImageCache).
    ImageCache mImageFileCache;
    /// The cache that addresses made without a file test are kept in: one per thread, for
    /// writers of the same export type, base URL and kind of callback (none or any); by the
    /// name alone for pictures without a collection and book, else by the longer key.
    ImageCache& sharedImageCache(bool byName) const;
    std::u16string mImageKey;
    std::u16string mPage;
    std::u16string_view mNewline;
    common::String mLanguage;
    /// Translations::DEFAULT() as the page began: read once, not for every text.
    common::String mDefaultLanguage;
    bool mShowTitles = true;
    bool mShowSubtitles = true;
    int mItemIndex = 0;
    /// The link positions of the carousel or grid just written; -1 for any other item.
    int mGroupPositions = -1;
};

}  // namespace rizezivor
