#include "rizezivor/writer/ContentsDisplayWriter.h"

#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Styles.h"
#include "common/io/ContainedPath.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/display/PageScript.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// What PageEscapes::isAbsoluteUrl finds in a text without ':' (so without a scheme): a "/" as
/// its first character above the space, which browsers skip.
bool startsAsAbsolutePath(std::u16string_view path) {
    for (const char16_t c : path) {
        if (c > u' ') return c == u'/';
    }
    return false;
}

/// A picture name from the data that may become an address: relative, inside its folder.
bool isContainedRelativePath(const String& path) {
    return path.indexOf(u':') < 0 && !startsAsAbsolutePath(path.view()) && common::ContainedPath::isInside(path);
}

/// A colour text made only of the characters of CSS colour forms (names, "#hex", rgb(...)).
bool isPlainCssColor(const String& color) {
    if (StringUtils::isBlank(color) || color.length() > 64) return false;
    for (char16_t c : color) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'#' || c == u'(' || c == u')' || c == u',' || c == u'.' || c == u'%' || c == u' ';
        if (!ok) return false;
    }
    return true;
}

} // namespace

ContentsDisplayWriter::ContentsDisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType)
    : common::BaseWriter(library, exportType), mLibrary(std::move(library)) {}

namespace {

/// Room for the page in one allocation: the head, the script and a block for each item and
/// sub-item.
std::size_t pageCapacity(const ContentsScreen& screen) {
    std::size_t blocks = 0;
    for (const auto& item : screen.getItems()) {
        if (item) blocks += 1 + (item->hasSubItems() ? static_cast<std::size_t>(item->getSubItems().size()) : 0);
    }
    return 16384 + 448 * blocks;
}

} // namespace

String ContentsDisplayWriter::getHtmlForContentsScreen(const ContentsScreen& screen) {
    startHtml();
    getHtmlStringBuilder().reserve(pageCapacity(screen));
    mLanguage = getCurrentInterfaceLanguage();
    mDefaultLanguage = common::Translations::DEFAULT();
    writeHead(screen);
    const common::Features& features = mLibrary->getContents().getFeatures();
    mShowTitles = features.getBooleanValue(Contents::SHOW_TITLES);
    mShowSubtitles = features.getBooleanValue(Contents::SHOW_SUBTITLES);
    startBody(String(u"contents"));
    // The items are appended to the page text itself, taken out of the base buffer (a move).
    mPage = getHtmlStringBuilder().release();
    mNewline = NEWLINE.view();
    putLine(u"<div id=\"content\">");
    mItemIndex = 0;
    const String& language = mLanguage;
    for (const auto& item : screen.getItems()) {
        if (!item || !item->isShownForInterfaceLanguage(language)) continue;
        // The numbering follows the screen's own count, so "I-n" always resolves to the
        // item that getItemFromIndex(n) gives.
        const int start = mItemIndex;
        mGroupPositions = -1;
        addItem(*item);
        // A carousel or grid has counted the sub-items it shows, as getLinkPositionCount would.
        mItemIndex = start + (mGroupPositions >= 0 ? mGroupPositions : ContentsScreen::getLinkPositionCount(*item, language));
    }
    putLine(u"</div>");
    putLine(u"<script>");
    getHtmlStringBuilder() = String(std::move(mPage));
    writeJavaScriptAtEnd();
    addLiteralLine(u"</script>");
    endBody();
    endHtml();
    // The page leaves the writer: the next one starts from an empty buffer anyway.
    return std::move(getHtmlStringBuilder());
}

void ContentsDisplayWriter::writeHead(const ContentsScreen& screen) {
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<title>Contents - " + common::HtmlUtils::escapeHtml(StringUtils::nullToEmpty(screen.getTitle().getFirstText())) +
            u"</title>");
    startStyle();
    writeCssElements();
    endStyle();
    endHead();
    addLiteralLine(u"");
}

void ContentsDisplayWriter::writeCssElements() {
    Config& config = mLibrary->getConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    if (config.getContentsFontSize() > 0) {
        // Kept in the configuration's own style, as the reader's text size there applies.
        if (auto body = config.getStyles().getStyle(String(u"body.contents"))) {
            body->addOrModifyDeclaration(String(u"font-size"), String::number(config.getContentsFontSize()) + u"px");
        }
    }
    const common::ColorDefs* colorDefs = &config.getColorDefs();
    const String theme = config.getCurrentColorTheme();
    const common::CssRuleStyle ruleStyle =
        getExportType() == common::ExportType::HTML ? common::CssRuleStyle::MULTI_LINE : common::CssRuleStyle::SINGLE_LINE;
    appendConfigurationCss(config.getStyles(), *colorDefs, theme, ruleStyle, getHtmlStringBuilder());
    addLiteralLine(u"#content {");
    if (getExportType() == common::ExportType::HTML) {
        addLines({u"    width: 100%;", u"    max-width: 300px;", u"    margin: 0 auto;"});
    } else {
        addLines({u"    -webkit-tap-highlight-color: rgba(0,0,0,0);", u"    -webkit-tap-highlight-color: transparent;"});
    }
    addLiteralLine(u"}");
    addLiteralLine(u"");
    const String touch = colorDefs->getColorStringFromName(String(u"ContentsItemTouchColor"), theme);
    getHtmlStringBuilder() += fixedCss(touch, ruleStyle);
    if (getExportType() == common::ExportType::HTML) {
        addLines({u"div.contents-verse-of-the-day-edit, div.contents-verse-of-the-day-share {", u"    bottom: 8px;",
                  u"    width: 30px;", u"    height: 30px;", u"}", u"div.contents-verse-of-the-day-edit {",
                  u"    right: 46px;", u"}", u"div.contents-verse-of-the-day-share {", u"    right: 8px;", u"}",
                  u"div.contents-verse-of-the-day-edit svg, div.contents-verse-of-the-day-share svg {",
                  u"    width: 18px;", u"    height: 18px;", u"}"});
    }
}

void ContentsDisplayWriter::writeJavaScriptAtEnd() {
    Config& config = mLibrary->getConfig();
    String touch = config.getColorDefs().getColorStringFromName(String(u"ContentsItemTouchColor"), config.getCurrentColorTheme());
    if (!isPlainCssColor(touch)) touch = u"";
    // The same for every page of a touch colour and line end: written once, then copied whole.
    static std::mutex lock;
    static std::map<String, String> scripts;
    const String key = touch + u"|" + NEWLINE;
    String& page = getHtmlStringBuilder();
    std::lock_guard<std::mutex> guard(lock);
    auto found = scripts.find(key);
    if (found != scripts.end()) {
        page += found->second;
        return;
    }
    const std::size_t from = page.size();
    for (const String& line : PageScript::contents().getLines()) page += line.replace(u"@TOUCH_COLOR@", touch.view()) + NEWLINE;
    addDarkenColorForHoverFunction();
    addLines({u"document.addEventListener('DOMContentLoaded', function() {",
              u"    setupHoverBlocks('.contents-item-block-base');",
              u"    setupHoverBlocks('.contents-grid-item-block-base');",
              u"    setupHoverBlocks('.contents-carousel-item-block-base');",
              u"    setupHoverBlocks('.contents-feed-heading');", u"});"});
    scripts.emplace(key, String(page.view().substr(from)));
}

String ContentsDisplayWriter::getCurrentInterfaceLanguage() const {
    return mLibrary->getConfig().getTranslationMappings().getLanguage();
}

String ContentsDisplayWriter::getText(const common::Translations& translations) const {
    String text = translations.getString(getCurrentInterfaceLanguage());
    if (StringUtils::isBlank(text)) text = translations.getString(common::Translations::DEFAULT());
    if (StringUtils::isBlank(text)) text = translations.getFirstText();
    return StringUtils::nullToEmpty(text);
}

const String& ContentsDisplayWriter::chosenText(const common::Translations& translations) const {
    // getText's order: the page's language, the default entry, the first entry with text.
    static const String empty(u"");
    for (const String* language : {&mLanguage, &mDefaultLanguage}) {
        const common::Translation* entry = translations.findTranslation(*language);
        if (entry && StringUtils::isNotBlank(entry->getText())) return entry->getText();
    }
    for (const auto& entry : translations) {
        if (StringUtils::isNotBlank(entry->getText())) return entry->getText();
    }
    return empty;
}

String ContentsDisplayWriter::formatText(const String& text) const {
    return common::HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text)).replace(u"~", u"&nbsp;");
}

namespace {

using Units8 = std::uint16_t __attribute__((vector_size(16)));

/// The page's replacement for a character, or an empty text when it stays: the five of
/// HtmlUtils::escapeHtml and, in a formatted text, "~" as the non-breaking space.
std::u16string_view replacementOf(char16_t c, bool formatted) {
    // One test passes most characters: all five are at most '>'.
    constexpr std::uint64_t kEscaped = (1ULL << u'"') | (1ULL << u'&') | (1ULL << u'\'') | (1ULL << u'<') | (1ULL << u'>');
    if (c <= u'>' && ((kEscaped >> c) & 1U) != 0) {
        switch (c) {
            case u'"': return u"&quot;";
            case u'&': return u"&amp;";
            case u'\'': return u"&#39;";
            case u'<': return u"&lt;";
            default: return u"&gt;";
        }
    }
    return formatted && c == u'~' ? std::u16string_view(u"&nbsp;") : std::u16string_view();
}

/// The position of the first character from `from` on that has a replacement, or the length.
/// Eight characters are tested at once while none of them has one.
std::size_t nextReplaced(std::u16string_view text, std::size_t from, bool formatted) {
    const auto splat = [](char16_t c) { return Units8{c, c, c, c, c, c, c, c}; };
    const Units8 quote = splat(u'"'), amp = splat(u'&'), apos = splat(u'\''), lt = splat(u'<'), gt = splat(u'>');
    // Without "~" to replace, the quote stands in its place.
    const Units8 tilde = splat(formatted ? u'~' : u'"');
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        Units8 units;
        std::memcpy(&units, text.data() + i, sizeof units);
        const auto hits = (units == quote) | (units == amp) | (units == apos) | (units == lt) | (units == gt) | (units == tilde);
        std::uint64_t lanes[2];
        std::memcpy(lanes, &hits, sizeof lanes);
        if ((lanes[0] | lanes[1]) != 0) break;
    }
    for (; i < text.size(); ++i) {
        if (!replacementOf(text[i], formatted).empty()) return i;
    }
    return text.size();
}

} // namespace

void ContentsDisplayWriter::putReplaced(std::u16string_view text, bool formatted) {
    // Runs without a character to replace are copied whole.
    std::size_t run = 0;
    for (std::size_t at = nextReplaced(text, 0, formatted); at < text.size(); at = nextReplaced(text, run, formatted)) {
        put(text.substr(run, at - run));
        put(replacementOf(text[at], formatted));
        run = at + 1;
    }
    put(text.substr(run));
}

void ContentsDisplayWriter::putNumber(long long value) {
    char16_t digits[24];
    std::size_t length = 0;
    unsigned long long rest = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[sizeof digits / sizeof digits[0] - 1 - length++] = static_cast<char16_t>(u'0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (value < 0) digits[sizeof digits / sizeof digits[0] - 1 - length++] = u'-';
    put(std::u16string_view(digits + sizeof digits / sizeof digits[0] - length, length));
}

void ContentsDisplayWriter::addLiteralLine(std::u16string_view line) { getHtmlStringBuilder().append(line).append(NEWLINE); }

String ContentsDisplayWriter::getItemStyle(ContentsItem& item) const {
    String style(u"");
    const ContentsItemFormattingType background = item.getBackgroundType();
    if (background == ContentsItemFormattingType::CUSTOM) {
        Config& config = mLibrary->getConfig();
        auto defaultDef = config.getColorDefs().getFromNameForResolving(String(u"ContentsItemBlockRefColor"));
        const common::ColorDef color = item.getCustomBackgroundColor(defaultDef ? *defaultDef : common::ColorDef(String(u"")));
        const String text = color.getColorString(config.getCurrentColorTheme());
        // A colour that is not a plain CSS colour would end the declaration: it is left out.
        style += u"background-color: " + (isPlainCssColor(text) ? text : String(u"")) + u";";
    } else if (background == ContentsItemFormattingType::NONE) {
        style += u"background-color: inherit; border-radius: 0; box-shadow: none;";
    }
    const ContentsItemFormattingType padding = item.getPaddingType();
    if (padding == ContentsItemFormattingType::CUSTOM) {
        style += u" padding: " + String::number(item.getPaddingTop()) + u"px " + String::number(item.getPaddingRight()) +
                 u"px " + String::number(item.getPaddingBottom()) + u"px " + String::number(item.getPaddingLeft()) + u"px;";
    } else if (padding == ContentsItemFormattingType::NONE) {
        style += u" padding: 0;";
    }
    return style;
}

String ContentsDisplayWriter::getItemStyleAttr(ContentsItem& item) const {
    const String style = getItemStyle(item);
    return StringUtils::isBlank(style) ? String(u"") : u" style=\"" + style + u"\"";
}

void ContentsDisplayWriter::putItemStyleAttr(ContentsItem& item) {
    // Most items have neither background nor padding settings: nothing to make then.
    if (item.getBackgroundType() == ContentsItemFormattingType::DEFAULT &&
        item.getPaddingType() == ContentsItemFormattingType::DEFAULT) {
        return;
    }
    const String style = getItemStyle(item);
    if (StringUtils::isBlank(style)) return;
    put(u" style=\"");
    put(style);
    put(u"\"");
}

ContentsDisplayWriter::ItemBook ContentsDisplayWriter::getBookCollectionAndBookForItem(ContentsItem& item) const {
    ItemBook result;
    if (!item.isLinkToReference()) return result;
    const Reference reference = item.getReference();
    result.collection = reference.hasBookCollectionId() ? mLibrary->getBookCollection(reference.getBookCollectionId())
                                                        : mLibrary->getFirstBookCollection();
    if (result.collection && !reference.getBookId().isNull()) result.book = result.collection->getBook(reference.getBookId());
    return result;
}

String ContentsDisplayWriter::getFullImageFilename(const String& filename, const BookCollection* collection, const Book* book) {
    return imageAddress(filename, collection, book);
}

ContentsDisplayWriter::ImageCache& ContentsDisplayWriter::sharedImageCache(bool byName) const {
    // Such an address follows from the name, the export type's folder, the base URL and whether
    // a callback is set (then the illustrations folder, untested): the same for every writer
    // alike, so it is kept past this one. One thread's writers share it, without a lock.
    struct Kind {
        common::ExportType exportType;
        bool withCallback;
        String baseUrl;
        /// By the name alone, for pictures of items without a collection and book (most).
        ImageCache byName;
        ImageCache byPlace;
    };
    constexpr std::size_t kKinds = 4;
    constexpr std::size_t kAddresses = 4096;
    thread_local std::vector<Kind> kinds;
    const bool withCallback = mCallback != nullptr;
    Kind* kind = nullptr;
    for (Kind& candidate : kinds) {
        if (candidate.exportType == getExportType() && candidate.withCallback == withCallback &&
            candidate.baseUrl == getBaseUrl()) {
            kind = &candidate;
            break;
        }
    }
    if (kind == nullptr) {
        if (kinds.size() >= kKinds) kinds.clear();
        kind = &kinds.emplace_back(Kind{getExportType(), withCallback, getBaseUrl(), {}, {}});
    }
    ImageCache& addresses = byName ? kind->byName : kind->byPlace;
    // Bounded: past the cap the addresses are made again.
    if (addresses.size() >= kAddresses) addresses.clear();
    return addresses;
}

namespace {

/// Appends a part of an image cache key: its length, then its text, so that no two parts run
/// into each other whatever characters the names hold.
void appendKeyPart(std::u16string& key, std::u16string_view part) {
    const auto length = static_cast<std::uint32_t>(part.size());
    key.append(1, static_cast<char16_t>(length >> 16)).append(1, static_cast<char16_t>(length & 0xFFFFU)).append(part);
}

} // namespace

const String& ContentsDisplayWriter::imageAddress(const String& filename, const BookCollection* collection, const Book* book) {
    ImageCache* cache = nullptr;
    if (collection == nullptr && book == nullptr) {
        cache = &sharedImageCache(true);
        // Found by the name itself, without a key made for it: the usual case.
        const auto found = cache->find(filename.view());
        if (found != cache->end()) return found->second;
        mImageKey.assign(filename.view());
    } else {
        mImageKey.clear();
        appendKeyPart(mImageKey, filename.view());
        appendKeyPart(mImageKey, collection ? collection->getId().view() : std::u16string_view());
        appendKeyPart(mImageKey, book ? book->getBookId().view() : std::u16string_view());
        // With a callback, a collection and a book the address depends on which files exist
        // now: kept by this writer only. Any other is the same for every writer alike.
        cache = mCallback && collection && book ? &mImageFileCache : &sharedImageCache(false);
    }
    // One look-up finds the address or makes its place, null until it is written.
    const auto [entry, added] = cache->try_emplace(mImageKey);
    String& address = entry->second;
    if (added && isContainedRelativePath(filename)) resolveImageAddress(filename, collection, book, address);
    return address;
}

void ContentsDisplayWriter::resolveImageAddress(const String& filename, const BookCollection* collection, const Book* book,
                                                String& address) {
    const String* path = &filename;
    String found;
    if (mCallback) {
        String illustration = getIllustrationFullPathAndFilename(filename);
        if (collection && book) {
            String bookPath = u"books/" + collection->getId() + u"/" + book->getBookId() + u"/" + filename;
            if (mCallback->fileExists(illustration)) {
                found = std::move(illustration);
                path = &found;
            } else if (book->isUsingPetalPlayer() && mCallback->fileExists(bookPath)) {
                found = std::move(bookPath);
                path = &found;
            }
        } else {
            found = std::move(illustration);
            path = &found;
        }
    }
    // addBaseUrl's rule: the base URL in front unless the path (an illustration) begins with
    // it. Only the part after the base is a file path to escape: the base's ':' stays as it is.
    const String& base = getBaseUrl();
    const bool based = !base.isEmpty() && path->startsWith(base);
    address = common::PageEscapes::uriPath(based ? path->substring(base.length()) : *path);
    if (based || (!StringUtils::isBlank(address) && !base.isEmpty() && !address.startsWith(base))) address = base + address;
}

String ContentsDisplayWriter::getFullIconFilename(const String& filename) const {
    return addBaseUrl(getExportType() == common::ExportType::HTML ? u"images/" + filename : filename);
}

void ContentsDisplayWriter::addItem(ContentsItem& item) {
    const ContentsItemType& type = item.getItemType();
    if (type.isSingleItemPerRow()) {
        addSingleItemOnRow(item);
    } else if (type.isCarousel() || type.isGrid()) {
        addGroup(item, type.isCarousel());
    } else if (type.isVideo()) {
        putLine(u"<div class=\"contents-video\">");
        putLine(u"</div>");
    } else if (type.isVerseOfTheDay()) {
        addVerseOfTheDay(item);
    }
    // A feed item writes nothing while the app has no feed reader.
}

}  // namespace rizezivor
