#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"
#include "rizezivor/download/DownloadPageItemLevel.h"
#include "rizezivor/download/DownloadPageItemState.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {
class AudioFileInfo;
}

namespace rizezivor {

class Book;
class BookCollection;

/// One row of the audio download page: a collection, a book or a chapter audio file, with its
/// selection, download state, progress, size and date. It refers to the library's collection
/// and book without owning them.
class DownloadPageItem {
public:
    DownloadPageItem() = default;

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    /// All ASCII digits of the id joined and read as one number ("3a4" is 34); 0 when there
    /// are none or more than 32 bits hold.
    std::int32_t getIdAsInt() const;

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name; }

    const std::optional<DownloadPageItemLevel>& getLevel() const noexcept { return mLevel; }
    void setLevel(std::optional<DownloadPageItemLevel> level) noexcept { mLevel = level; }

    const std::shared_ptr<BookCollection>& getBookCollection() const noexcept { return mBookCollection; }
    void setBookCollection(std::shared_ptr<BookCollection> collection) { mBookCollection = std::move(collection); }
    const std::shared_ptr<Book>& getBook() const noexcept { return mBook; }
    void setBook(std::shared_ptr<Book> book) { mBook = std::move(book); }

    bool isSelected() const noexcept { return mSelected; }
    void setSelected(bool selected) noexcept { mSelected = selected; }
    void toggleSelected() noexcept { mSelected = !mSelected; }
    bool isSelectable() const noexcept { return mSelectable; }
    void setSelectable(bool selectable) noexcept { mSelectable = selectable; }

    const std::optional<DownloadPageItemState>& getDownloadState() const noexcept { return mDownloadState; }
    void setDownloadState(std::optional<DownloadPageItemState> state) noexcept { mDownloadState = state; }
    bool isState(const DownloadPageItemState& state) const noexcept { return mDownloadState == state; }

    std::int32_t getProgress() const noexcept { return mProgress; }
    void setProgress(std::int32_t percent) noexcept { mProgress = percent; }
    bool hasProgress() const noexcept { return mProgress > 0; }

    std::int64_t getFileSize() const noexcept { return mFileSize; }
    void setFileSize(std::int64_t bytes) noexcept { mFileSize = bytes; }
    bool hasFileSize() const noexcept { return mFileSize > 0; }

    const std::optional<common::Date>& getDateDownloaded() const noexcept { return mDateDownloaded; }
    void setDateDownloaded(std::optional<common::Date> date) noexcept { mDateDownloaded = date; }
    bool hasDateDownloaded() const noexcept { return mDateDownloaded.has_value(); }

    /// The audio file of a chapter row (the book's audio for the chapter numbered by the id);
    /// null for other rows and chapters without audio.
    std::shared_ptr<common::AudioFileInfo> getAudioFileInfo() const;

private:
    common::String mId{u""};
    common::String mName{u""};
    std::optional<DownloadPageItemLevel> mLevel;
    std::shared_ptr<BookCollection> mBookCollection;
    std::shared_ptr<Book> mBook;
    bool mSelected = false;
    bool mSelectable = false;
    std::optional<DownloadPageItemState> mDownloadState;
    std::int32_t mProgress = 0;
    std::int64_t mFileSize = 0;
    std::optional<common::Date> mDateDownloaded;
};

} // namespace rizezivor
