#pragma once

#include "common/media/DownloadStatus.h"
#include "common/text/String.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

namespace common {

/// Something the app downloads (chapter audio, a video, an app-asset archive): the download's
/// id, state, progress and failure, and what each kind answers itself: its download address,
/// file name and the id of the media source it comes from. Transfer threads write the state and
/// progress while screens read them: the numbers are atomic and the message is guarded, so an
/// item may be read and written from any thread. Items are equal only to themselves.
class DownloadItem {
public:
    DownloadItem() = default;
    virtual ~DownloadItem() = default;

    virtual String getDownloadUrl() const = 0;
    virtual bool hasDownloadUrl() const = 0;
    virtual void setDownloadUrl(const String& url) = 0;
    virtual String getFilename() const = 0;
    /// The audio source id; empty when the item names none.
    virtual String getSourceId() const = 0;

    /// The id the download service gave the transfer; the item has one when it is above 0.
    std::int64_t getDownloadId() const noexcept { return mDownloadId; }
    void setDownloadId(std::int64_t id) noexcept { mDownloadId = id; }
    bool hasDownloadId() const noexcept { return mDownloadId > 0; }
    /// The state; none before the download manager sets one.
    std::optional<DownloadStatus> getStatus() const noexcept;
    void setStatus(std::optional<DownloadStatus> status) noexcept;
    bool isCancelled() const noexcept { return getStatus() == DownloadStatus::DOWNLOAD_CANCELLED; }
    std::int64_t getDownloadStartTime() const noexcept { return mDownloadStartTime; }
    void setDownloadStartTime(std::int64_t time) noexcept { mDownloadStartTime = time; }
    /// Percent of this download.
    std::int32_t getProgress() const noexcept { return mProgress; }
    void setProgress(std::int32_t percent) noexcept { mProgress = percent; }
    /// How many downloads share one 0-100 progress scale (at least 1), and where this one's
    /// share begins.
    std::int32_t getProgressGroupSize() const noexcept { return mProgressGroupSize; }
    /// A size below 1 is taken as 1: the relative progress divides by it.
    void setProgressGroupSize(std::int32_t size) noexcept;
    std::int32_t getProgressStart() const noexcept { return mProgressStart; }
    void setProgressStart(std::int32_t start) noexcept { mProgressStart = start; }
    /// The start plus the progress divided by the group size (truncated): the item's place on
    /// its group's scale. A group smaller than its item count goes past 100.
    std::int32_t getRelativeProgress() const noexcept;
    /// What the platform's download code attaches to find the file again; stored only.
    std::shared_ptr<void> getFileToFind() const;
    void setFileToFind(std::shared_ptr<void> handle);
    bool hasFileToFind() const { return getFileToFind() != nullptr; }
    /// Why the download failed; the item has a code when it is above 0.
    std::int32_t getDownloadFailureCode() const noexcept { return mDownloadFailureCode; }
    void setDownloadFailureCode(std::int32_t code) noexcept { mDownloadFailureCode = code; }
    bool hasDownloadFailureCode() const noexcept { return mDownloadFailureCode > 0; }
    String getDownloadFailureMessage() const;
    /// True when the message is not blank.
    bool hasDownloadFailureMessage() const;
    /// Stores the message; an item without a failure code then has the unknown failure (1000).
    void setDownloadFailureMessage(const String& message);

protected:
    DownloadItem(const DownloadItem& other);
    DownloadItem& operator=(const DownloadItem&) = delete;

private:
    static constexpr int kNoStatus = -1;

    std::atomic<std::int64_t> mDownloadId{0};
    std::atomic<int> mStatus{kNoStatus};
    std::atomic<std::int64_t> mDownloadStartTime{0};
    std::atomic<std::int32_t> mProgress{0};
    std::atomic<std::int32_t> mProgressGroupSize{1};
    std::atomic<std::int32_t> mProgressStart{0};
    std::atomic<std::int32_t> mDownloadFailureCode{0};
    mutable std::mutex mMutex;
    std::shared_ptr<void> mFileToFind;
    String mDownloadFailureMessage;
};

} // namespace common
