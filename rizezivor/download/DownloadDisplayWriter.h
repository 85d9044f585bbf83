#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "rizezivor/download/DownloadPageItems.h"
#include "rizezivor/writer/TextWriter.h"

#include <unicode/smpdtfmt.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace common {
class AudioFileInfo;
class AudioSource;
class DownloadItem;
} // namespace common

namespace rizezivor {

class AppLibrary;
class AudioInfo;
class Book;
class BookCollection;
class Config;

/// Writes the audio download page: the book collections, the books of one collection or the
/// chapters of one book, one row each with checkbox, name, info line, icon and progress bar,
/// and the page script that turns taps into the link codes "SELECT-ALL", "CHECKBOX-n" and
/// "ITEM-n". It keeps the rows of the page last built and writes the short update scripts that
/// the downloads screen runs while downloads go on. Names, titles and info lines reach the page
/// escaped as HTML text, and the update scripts as script string literals. Main thread only.
class DownloadDisplayWriter : public TextWriter {
public:
    /// Takes the default locale (for dates) and the layout direction now.
    explicit DownloadDisplayWriter(std::shared_ptr<AppLibrary> library);
    ~DownloadDisplayWriter() override;

    Config& getConfig() const;
    const std::shared_ptr<AppLibrary>& getLibrary() const noexcept { return mLibrary; }
    /// The rows of the page last built; null before the first build.
    const std::shared_ptr<DownloadPageItems>& getDownloadPageItems() const noexcept { return mDownloadPageItems; }

    // ----- Rows -----
    /// The rows for the page id (blank, a collection id, or collection id "|" book id), kept as
    /// the current rows.
    std::shared_ptr<DownloadPageItems> buildDownloadPageItems(const common::String& pageId);
    std::shared_ptr<BookCollection> getBookCollection(const common::String& pageId) const;
    std::shared_ptr<Book> getBook(const common::String& pageId) const;
    bool isMultipleBookCollections() const;
    void buildDownloadPageItemsForBookCollectionLevel();
    void buildDownloadPageItemsForBookLevel(const std::shared_ptr<BookCollection>& collection);
    /// A new list of the book's chapter rows; the current rows are not touched. An audio file
    /// whose source the library does not know gives no row.
    std::shared_ptr<DownloadPageItems> buildDownloadPageItemsForChapterLevel(
        const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book);
    /// One entry per audio section when the book has sections, else the book's audio list.
    std::vector<std::shared_ptr<AudioInfo>> getAudioInfoListForDownloads(Book& book) const;
    std::shared_ptr<common::AudioSource> getAudioSource(const common::AudioFileInfo* file) const;
    bool isAllAudioInAssets(Book& book) const;
    bool isAllAudioStreamingOnly(Book& book) const;
    common::String getDownloadPageItemName(BookCollection& collection, Book& book, AudioInfo& audioInfo) const;
    /// The current row of a running audio download; null for any other download.
    std::shared_ptr<DownloadPageItem> getDownloadPageItem(const common::DownloadItem& download) const;
    bool hasSelectAllCheckbox(BookCollection& collection) const;
    bool hasSelectAllCheckbox(Book& book) const;

    // ----- Texts -----
    common::String getInfoForDownloadPageItem(DownloadPageItem& item);
    common::String getBookCollectionLevelInfo(const DownloadPageItem& item) const;
    common::String getBookLevelInfo(const DownloadPageItem& item) const;
    /// Found x 100 / count of the row's collection or book (collection and book pages), the
    /// row's own progress on a chapter page; 0 when there is nothing to count.
    std::int32_t calculateProgressPercent(const DownloadPageItem& item) const;
    /// "dd MMM yyyy" in the locale taken at construction.
    common::String formatDate(common::Date date) const;
    bool isLayoutRtl() const noexcept { return mLayoutDirection == 1; }
    common::String getCheckboxImageFilename(bool ticked) const;
    common::String getDownloadDoneImageFilename() const;
    common::String getChevronImageFilename() const;
    /// "~" as a non-breaking space and line ends as "<br/>".
    common::String prepareTextForHtml(const common::String& text) const;

    // ----- Page -----
    common::String getHtmlForDownloads();
    common::String getHtmlForDownloadItems(const common::String& title, bool withSelectAll);

    // ----- Update scripts -----
    common::String getJsChangeCheckbox(std::int32_t index, bool ticked, bool allTicked) const;
    common::String getJsSelectAllCheckboxes() const;
    common::String getJsDeselectAllCheckboxes() const;
    common::String getJsUpdateProgress(DownloadPageItem& item, std::int32_t index);
    common::String getJsItemDownloaded(DownloadPageItem& item, std::int32_t index);
    common::String getJsMultipleItemsDownloaded(DownloadPageItem& item, std::int32_t index);
    common::String getJsChapterItemDownloaded(DownloadPageItem& item, std::int32_t index);
    common::String getJsItemsDownloadPending(const std::vector<std::int32_t>& indexes) const;
    common::String getJsItemNotDownloaded(DownloadPageItem& item);

private:
    void addSelectAllCheckbox();
    void addDownloadPageItems();
    void addDownloadPageItem(const DownloadPageItem& item, std::int32_t index);
    void addCheckboxCellToTable(const DownloadPageItem& item, std::int32_t index);
    void addItemNameAndInfoToTable(DownloadPageItem& item, std::int32_t index);
    void addIconCellToTable(const DownloadPageItem& item, std::int32_t index);
    void addProgressBarRowToTable(const DownloadPageItem& item, std::int32_t index);
    void writeCssElements();
    void writeJavaScriptAtEnd();
    common::String getChapterLevelInfo(DownloadPageItem& item);
    /// Found and total audio files of the row's collection (collection page) or book (book
    /// page); none on a chapter page.
    using Counts = std::optional<std::pair<std::int32_t, std::int32_t>>;
    Counts audioCounts(const DownloadPageItem& item) const;
    common::String infoFor(DownloadPageItem& item, const Counts& counts);
    static std::int32_t percentFor(const DownloadPageItem& item, const Counts& counts);
    common::String downloadingInfo(const DownloadPageItem& item, const Counts& counts) const;
    bool isDownloadableOrPresent(const common::AudioSource& source) const;
    const DownloadPageItems& currentItems() const;
    bool isDarkColorTheme() const;

    std::shared_ptr<AppLibrary> mLibrary;
    std::unique_ptr<icu::SimpleDateFormat> mDateFormat;
    std::int32_t mLayoutDirection = 0;
    std::shared_ptr<DownloadPageItems> mDownloadPageItems;
};

} // namespace rizezivor
