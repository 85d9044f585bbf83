// The download page's texts (info lines, dates, image names) and its HTML.

#include "rizezivor/download/DownloadDisplayWriter.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/writer/ControlPictures.h"
#include "rizezivor/writer/display/PageScript.h"

#include <chrono>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;
using State = DownloadPageItemState;
using Level = DownloadPageItemLevel;

namespace {

/// Names, titles and info lines come from the publication and its translations: page text.
String pageText(const String& text) { return HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text)); }

// Writes one HTML attribute with a leading space, so it can follow a tag name directly. The value
// goes in unescaped and must hold no quotation mark; the callers pass fixed class names and ids
// made from a row number.
String attribute(const char16_t* name, const String& value) { return String(u" ") + name + u"=\"" + value + u"\""; }

} // namespace

// ----- Texts -----

String DownloadDisplayWriter::getInfoForDownloadPageItem(DownloadPageItem& item) {
    // The counts are taken once and handed on, so infoFor does not ask the library again.
    return infoFor(item, audioCounts(item));
}

// The first three states decide the text on any page, before the counts are looked at: a pending
// book row says it is waiting even when some of its files are present. Only then do the counts
// separate chapter rows from collection and book rows.
String DownloadDisplayWriter::infoFor(DownloadPageItem& item, const Counts& counts) {
    const auto& state = item.getDownloadState();
    if (state == State::DOWNLOAD_NOT_REQUIRED) return getString(RizezivorStringId::DOWNLOAD_CONTAINED_IN_APP);
    if (state == State::DOWNLOAD_PENDING) return getString(RizezivorStringId::DOWNLOAD_WAITING_TO_DOWNLOAD);
    if (state == State::DOWNLOADING) return downloadingInfo(item, counts);
    if (!counts) return getChapterLevelInfo(item);
    // A row whose state was never set also ends here, with an empty info line.
    if (state != State::DOWNLOADED && state != State::NOT_DOWNLOADED_YET) return String(u"");
    return getStringFormat(RizezivorStringId::DOWNLOAD_DOWNLOADED_X_OF_Y, {counts->first, counts->second});
}

// Takes the row by mutable reference because a file size looked up here is stored in it.
String DownloadDisplayWriter::getChapterLevelInfo(DownloadPageItem& item) {
    if (item.isState(State::NOT_DOWNLOADED_YET)) return getString(RizezivorStringId::DOWNLOAD_NOT_DOWNLOADED_YET);
    if (!item.isState(State::DOWNLOADED)) return String(u"");
    String info = getString(RizezivorStringId::DOWNLOAD_DOWNLOADED);
    // The audio file is asked only while the row has no size above 0; the stored size then serves
    // later info lines for the same row.
    if (!item.hasFileSize()) {
        if (const auto file = item.getAudioFileInfo()) item.setFileSize(file->getAudioFileSize());
    }
    // Date and size appear together or not at all: while the size is still 0, a downloaded row
    // shows just the word, even if it has a date.
    if (item.hasFileSize()) {
        info += u" ";
        if (item.hasDateDownloaded()) info += formatDate(*item.getDateDownloaded());
        info += u" (" + StringUtils::getFileSizeAsString(item.getFileSize()) + u")";
    }
    return info;
}

// Chapter rows show their own percent, and the plain text while progress is still 0. Collection
// and book rows show a position within their files instead.
String DownloadDisplayWriter::downloadingInfo(const DownloadPageItem& item, const Counts& counts) const {
    if (!counts) {
        if (item.hasProgress()) {
            return getStringFormat(RizezivorStringId::DOWNLOAD_DOWNLOADING_PERCENT, {item.getProgress()});
        }
        return getString(RizezivorStringId::DOWNLOAD_DOWNLOADING);
    }
    // The file now being fetched is not among the found ones, hence the 1: with 3 of 10 files
    // found the line names file 4 of 10.
    return getStringFormat(RizezivorStringId::DOWNLOAD_DOWNLOADING_X_OF_Y, {counts->first + 1, counts->second});
}

// The level comes from the current page, not from the row, so a row must belong to the list last
// built. A row without its collection or book gives 0 of 0, which is different from no counts at
// all.
DownloadDisplayWriter::Counts DownloadDisplayWriter::audioCounts(const DownloadPageItem& item) const {
    const Level level = currentItems().getLevel();
    if (level == Level::BOOK_COLLECTION) {
        const auto& collection = item.getBookCollection();
        if (!collection) return std::pair{0, 0};
        return std::pair{collection->getAudioFilesFoundCount(), collection->getAudioFileCount()};
    }
    if (level == Level::BOOK) {
        const auto& book = item.getBook();
        if (!book) return std::pair{0, 0};
        return std::pair{book->getAudioFilesFoundCount(), book->getAudioFileCount()};
    }
    // No counts marks a chapter page; infoFor, downloadingInfo and percentFor then turn to the
    // row's own state and progress.
    return std::nullopt;
}

// Unlike infoFor, this looks at neither the page level nor the row's state and gives the found and
// total numbers directly.
String DownloadDisplayWriter::getBookCollectionLevelInfo(const DownloadPageItem& item) const {
    const auto& collection = item.getBookCollection();
    const std::int32_t found = collection ? collection->getAudioFilesFoundCount() : 0;
    const std::int32_t count = collection ? collection->getAudioFileCount() : 0;
    return getStringFormat(RizezivorStringId::DOWNLOAD_DOWNLOADED_X_OF_Y, {found, count});
}

// The book counterpart of getBookCollectionLevelInfo; a row without a book reads as 0 of 0.
String DownloadDisplayWriter::getBookLevelInfo(const DownloadPageItem& item) const {
    const auto& book = item.getBook();
    const std::int32_t found = book ? book->getAudioFilesFoundCount() : 0;
    const std::int32_t count = book ? book->getAudioFileCount() : 0;
    return getStringFormat(RizezivorStringId::DOWNLOAD_DOWNLOADED_X_OF_Y, {found, count});
}

std::int32_t DownloadDisplayWriter::calculateProgressPercent(const DownloadPageItem& item) const {
    return percentFor(item, audioCounts(item));
}

// The division rounds down, so 2 of 3 files give 66 and 199 of 200 give 99. A result of 100
// therefore means that no counted file is lacking, which getJsMultipleItemsDownloaded relies on to
// mark the row as downloaded. The product is taken in 64 bits so that a large count cannot
// overflow.
std::int32_t DownloadDisplayWriter::percentFor(const DownloadPageItem& item, const Counts& counts) {
    if (!counts) return item.getProgress();
    // A listed collection or book has audio; the guard keeps a changed library from dividing by 0.
    return counts->second > 0 ? static_cast<std::int32_t>(std::int64_t{counts->first} * 100 / counts->second) : 0;
}

// ICU's UDate is milliseconds since 1970, so the tick count is passed on unscaled and common::Date
// must count in milliseconds. Without a date format the text is empty.
String DownloadDisplayWriter::formatDate(common::Date date) const {
    if (!mDateFormat) return String(u"");
    const auto millis = date.time_since_epoch().count();
    icu::UnicodeString text;
    mDateFormat->format(static_cast<UDate>(millis), text);
    // The length is passed along because an ICU buffer need not end in a null character.
    return String(std::u16string_view(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

// Read from the config at each call, so image names asked for after a theme change follow the new
// theme.
bool DownloadDisplayWriter::isDarkColorTheme() const { return mLibrary->getConfig().isDarkColorTheme(); }

String DownloadDisplayWriter::getCheckboxImageFilename(bool ticked) const {
    if (ticked) return ControlPictures::address(String(isDarkColorTheme() ? u"ic_checkbox_24_white.png" : u"ic_checkbox_24_black.png"));
    return ControlPictures::address(String(isDarkColorTheme() ? u"ic_checkbox_outline_24_white.png" : u"ic_checkbox_outline_24_black.png"));
}

String DownloadDisplayWriter::getDownloadDoneImageFilename() const {
    return ControlPictures::address(String(isDarkColorTheme() ? u"ic_download_done_white_24.png" : u"ic_download_done_black_24.png"));
}

// The chevron points the way the layout reads: left when right-to-left, else right.
String DownloadDisplayWriter::getChevronImageFilename() const {
    if (isLayoutRtl()) return String(isDarkColorTheme() ? u"ic_chevron_left_white_24.png" : u"ic_chevron_left_black_24.png");
    return String(isDarkColorTheme() ? u"ic_chevron_right_white_24.png" : u"ic_chevron_right_black_24.png");
}

// The result is HTML, so escaping it afterwards would show the break tags as text. The optional
// carriage return in the pattern makes a two-character line end give one break, not a break with a
// stray character before it.
String DownloadDisplayWriter::prepareTextForHtml(const String& text) const {
    static const common::Regex lineEnd = common::Regex::compile(u"\\r?\\n");
    return lineEnd.replaceAll(StringUtils::nullToEmpty(text).replace(u"~", mNbsp.view()), String(u"<br/>"));
}

// ----- Page -----

String DownloadDisplayWriter::getHtmlForDownloads() {
    const DownloadPageItems& items = currentItems();
    // These defaults stay when the collection or book is gone, giving a page with an empty title
    // and no select-all row. The collection page never offers select-all.
    String title(u"");
    bool withSelectAll = false;
    if (items.getLevel() == Level::BOOK_COLLECTION) {
        title = getString(RizezivorStringId::DOWNLOAD_TITLE);
    } else if (items.getLevel() == Level::BOOK) {
        if (const auto collection = items.getBookCollection()) {
            title = StringUtils::nullToEmpty(collection->getName().getFirstString());
            withSelectAll = hasSelectAllCheckbox(*collection);
        }
    } else if (const auto book = items.getBook()) {
        title = StringUtils::nullToEmpty(book->getName());
        withSelectAll = hasSelectAllCheckbox(*book);
    }
    return getHtmlForDownloadItems(title, withSelectAll);
}

// The rows must have been built first, since addDownloadPageItems uses the current list without a
// null check.
String DownloadDisplayWriter::getHtmlForDownloadItems(const String& title, bool withSelectAll) {
    // Starts afresh; otherwise a second build would append to the previous page.
    mHtml = String(u"");
    startHtml();
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    startStyle();
    writeCssElements();
    endStyle();
    endHead();
    startBody(String(u"downloads"));
    addLine(div(String(u"download-title"), pageText(title)));
    if (withSelectAll) addSelectAllCheckbox();
    addDownloadPageItems();
    addLine(String(u"<script>"));
    // The script follows the rows, so their elements already exist when it runs.
    writeJavaScriptAtEnd();
    addLine(String(u"</script>"));
    endBody();
    endHtml();
    return getHtml();
}

// The box starts unticked; getJsChangeCheckbox and the select-all scripts change it later.
void DownloadDisplayWriter::addSelectAllCheckbox() {
    addLine(String(u"<div class=\"download-select-all-items\" id=\"SELECT-ALL\">"));
    addLine(String(u"<table style=\"width: 100%;\">"));
    addLine(String(u"<tr>"));
    addLine(String(u"<td width=\"36px\">"));
    addLine(String(u"<div class=\"download-checkbox\">"));
    addLine(u"<span><img id=\"IMG-SELECT-ALL\" src=\"" + getCheckboxImageFilename(false) + u"\"></span>");
    addLine(String(u"</div>"));
    addLine(String(u"</td>"));
    addLine(String(u"<td>"));
    addLine(div(String(u"download-select-all"), pageText(getString(RizezivorStringId::DOWNLOAD_SELECT_ALL))));
    addLine(String(u"</td>"));
    addLine(String(u"</tr>"));
    addLine(String(u"</table>"));
    addLine(String(u"</div>"));
}

void DownloadDisplayWriter::addDownloadPageItems() {
    // This copy of the pointer keeps the list alive for the whole loop.
    const auto items = mDownloadPageItems;
    // The position in the list becomes the n in each id of the row, and the update scripts address
    // rows by the same number, so the order must not change while the page is in use.
    for (int index = 0; index < items->size(); ++index) addDownloadPageItem(*items->get(index), index);
}

void DownloadDisplayWriter::addDownloadPageItem(const DownloadPageItem& item, std::int32_t index) {
    String classes(u"download-item");
    if (item.isSelectable()) classes += u" selectable";
    if (item.isState(State::DOWNLOAD_PENDING)) {
        classes += u" download-item-pending";
    } else if (item.isState(State::DOWNLOADING)) {
        classes += u" download-item-downloading";
    }
    addLine(u"<div" + attribute(u"class", classes) + attribute(u"id", u"ITEM-" + String::number(index)) + u">");
    addLine(String(u"<table style=\"width:100%;\">"));
    addLine(String(u"<tr>"));
    // Building the info line may store a file size in the row, so the const is cast away for that
    // one cell.
    auto& mutableItem = const_cast<DownloadPageItem&>(item);
    // Right-to-left pages get the same three cells in reverse order.
    if (isLayoutRtl()) {
        addIconCellToTable(item, index);
        addItemNameAndInfoToTable(mutableItem, index);
        addCheckboxCellToTable(item, index);
    } else {
        addCheckboxCellToTable(item, index);
        addItemNameAndInfoToTable(mutableItem, index);
        addIconCellToTable(item, index);
    }
    addLine(String(u"</tr>"));
    addProgressBarRowToTable(item, index);
    addLine(String(u"</table>"));
    addLine(String(u"</div>"));
}

void DownloadDisplayWriter::addCheckboxCellToTable(const DownloadPageItem& item, std::int32_t index) {
    const String image = getCheckboxImageFilename(false);
    addLine(String(u"<td width=\"36px\">"));
    // A row that cannot be selected keeps an invisible box, so its name stays in line with the
    // others, but gets no id for a script to address.
    if (item.isSelectable()) {
        const String n = String::number(index);
        addLine(u"<div class=\"download-item-checkbox\" id=\"CHECKBOX-" + n + u"\">");
        addLine(u"<span><img id=\"IMG-CHECKBOX-" + n + u"\" src=\"" + image + u"\"></span>");
    } else {
        addLine(String(u"<div class=\"download-item-checkbox download-checkbox-invisible\">"));
        addLine(u"<span><img src=\"" + image + u"\"></span>");
    }
    addLine(String(u"</div>"));
    addLine(String(u"</td>"));
}

void DownloadDisplayWriter::addItemNameAndInfoToTable(DownloadPageItem& item, std::int32_t index) {
    addLine(String(u"<td style=\"text-align:left;\">"));
    addLine(div(String(u"download-item-name"), pageText(item.getName())));
    addLine(div(String(u"download-item-info"), u"INFO-" + String::number(index),
                pageText(getInfoForDownloadPageItem(item))));
    addLine(String(u"</td>"));
}

void DownloadDisplayWriter::addIconCellToTable(const DownloadPageItem& item, std::int32_t index) {
    const String n = String::number(index);
    String image;
    bool hidden = false;
    // A chapter row's done picture is written even when hidden, so its element is there to be
    // shown once the file arrives. Other rows lead to a further page and show a chevron in every
    // state.
    if (item.getLevel() == Level::CHAPTER) {
        image = getDownloadDoneImageFilename();
        hidden = !item.isState(State::DOWNLOADED) && !item.isState(State::DOWNLOAD_NOT_REQUIRED);
    } else {
        image = getChevronImageFilename();
    }
    addLine(String(u"<td width=\"36px\" style=\"text-align:right;\">"));
    addLine(u"<div class=\"download-item-icon\" id=\"ICON-" + n + u"\">");
    addLine(u"<span><img id=\"IMG-ICON-" + n + u"\" src=\"" + image + u"\"" +
            (hidden ? String(u" class=\"hidden\"") : String(u"")) + u"></span>");
    addLine(String(u"</div>"));
    addLine(String(u"</td>"));
}

// The bar sits in the middle of three cells, so this row fits both cell orders. Its width is the
// progress stored in the row, not a fresh count of files.
void DownloadDisplayWriter::addProgressBarRowToTable(const DownloadPageItem& item, std::int32_t index) {
    addLine(String(u"<tr>"));
    addLine(String(u"<td></td>"));
    addLine(String(u"<td>"));
    addLine(String(u"<div class=\"download-progress download-item-progress\">"));
    addLine(u"  <div class=\"download-progress-bar download-item-progress-bar\" id=\"PROGRESS-" +
            String::number(index) + u"\" style=\"width:" + String::number(item.getProgress()) + u"%;\"></div>");
    addLine(String(u"</div>"));
    addLine(String(u"</td>"));
    addLine(String(u"<td></td>"));
    addLine(String(u"</tr>"));
}

void DownloadDisplayWriter::writeCssElements() {
    AppLibrary& library = *mLibrary;
    writeFontsAndConfiguredStyles(library);
    Config& config = library.getConfig();
    const common::ColorDefs* colorDefs = &config.getColorDefs();
    const String colorTheme = config.getCurrentColorTheme();
    for (const auto& collection : library.getBookCollections()) {
        addSpecificStyleDefinition(String(u"div.download-bc-title"), colorDefs, colorTheme, *collection, nullptr,
                                   collection->getStylesInfo());
        for (const auto& book : collection->getBooks()) {
            // Books on default styles need no rule of their own.
            if (book->getStylesInfo().isUseDefaults()) continue;
            addSpecificStyleDefinition(String(u"div.download-book-title"), colorDefs, colorTheme, *collection,
                                       book, book->getStylesInfo());
        }
    }
    addLines({u".download-checkbox-invisible { visibility: hidden; }",
              u".download-progress { width:100%; margin-top:3px; border-radius:3px; overflow:hidden; height:4px; }",
              u".download-progress-bar { height:100%; border-radius:2px 0 0 2px; }",
              u".show { display: block; }",
              u".hidden { display: none; }"});
}

void DownloadDisplayWriter::writeJavaScriptAtEnd() {
    // The image names are fixed now, in the colour theme of this moment.
    const String ticked = getCheckboxImageFilename(true);
    const String unticked = getCheckboxImageFilename(false);
    const String done = getDownloadDoneImageFilename();
    // The script lines carry placeholders for the picture names, which are filled in line by line.
    for (const String& line : PageScript::downloads().getLines()) {
        addLine(line.replace(u"@CHECKBOX_TICKED@", ticked.view())
                    .replace(u"@CHECKBOX_UNTICKED@", unticked.view())
                    .replace(u"@DOWNLOAD_DONE@", done.view()));
    }
}

} // namespace rizezivor
