#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// Something the app downloads (chapter audio, a video, an app-asset archive): the download's
/// id, progress and failure code, and what each kind answers itself: its download address,
/// file name and the id of the audio source it comes from.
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
    /// Percent of this download.
    std::int32_t getProgress() const noexcept { return mProgress; }
    void setProgress(std::int32_t percent) noexcept { mProgress = percent; }
    /// How many downloads share one 0-100 progress scale, and where this one's share begins.
    std::int32_t getProgressGroupSize() const noexcept { return mProgressGroupSize; }
    void setProgressGroupSize(std::int32_t size) noexcept { mProgressGroupSize = size; }
    std::int32_t getProgressStart() const noexcept { return mProgressStart; }
    void setProgressStart(std::int32_t start) noexcept { mProgressStart = start; }
    /// Why the download failed; the item has a code when it is above 0.
    std::int32_t getDownloadFailureCode() const noexcept { return mDownloadFailureCode; }
    void setDownloadFailureCode(std::int32_t code) noexcept { mDownloadFailureCode = code; }
    bool hasDownloadFailureCode() const noexcept { return mDownloadFailureCode > 0; }

protected:
    DownloadItem(const DownloadItem&) = default;
    DownloadItem& operator=(const DownloadItem&) = default;

private:
    std::int64_t mDownloadId = 0;
    std::int32_t mProgress = 0;
    std::int32_t mProgressGroupSize = 1;
    std::int32_t mProgressStart = 0;
    std::int32_t mDownloadFailureCode = 0;
};

} // namespace common
