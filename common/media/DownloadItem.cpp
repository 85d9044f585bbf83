#include "common/media/DownloadItem.h"

#include "common/media/DownloadFailure.h"
#include "common/text/StringUtils.h"

namespace common {

DownloadItem::DownloadItem(const DownloadItem& other)
    : mDownloadId(other.mDownloadId.load()), mStatus(other.mStatus.load()),
      mDownloadStartTime(other.mDownloadStartTime.load()), mProgress(other.mProgress.load()),
      mProgressGroupSize(other.mProgressGroupSize.load()), mProgressStart(other.mProgressStart.load()),
      mDownloadFailureCode(other.mDownloadFailureCode.load()) {
    std::lock_guard<std::mutex> lock(other.mMutex);
    mFileToFind = other.mFileToFind;
    mDownloadFailureMessage = other.mDownloadFailureMessage;
}

std::optional<DownloadStatus> DownloadItem::getStatus() const noexcept {
    const int status = mStatus;
    if (status == kNoStatus) return std::nullopt;
    return static_cast<DownloadStatus>(status);
}

void DownloadItem::setStatus(std::optional<DownloadStatus> status) noexcept {
    mStatus = status ? static_cast<int>(*status) : kNoStatus;
}

void DownloadItem::setProgressGroupSize(std::int32_t size) noexcept { mProgressGroupSize = size < 1 ? 1 : size; }

std::int32_t DownloadItem::getRelativeProgress() const noexcept {
    // The setter keeps the size at 1 or more.
    return mProgressStart + mProgress / mProgressGroupSize;
}

std::shared_ptr<void> DownloadItem::getFileToFind() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mFileToFind;
}

void DownloadItem::setFileToFind(std::shared_ptr<void> handle) {
    std::lock_guard<std::mutex> lock(mMutex);
    mFileToFind = std::move(handle);
}

String DownloadItem::getDownloadFailureMessage() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mDownloadFailureMessage;
}

bool DownloadItem::hasDownloadFailureMessage() const { return StringUtils::isNotBlank(getDownloadFailureMessage()); }

void DownloadItem::setDownloadFailureMessage(const String& message) {
    {
        std::lock_guard<std::mutex> lock(mMutex);
        mDownloadFailureMessage = message;
    }
    std::int32_t none = mDownloadFailureCode.load();
    while (none <= 0 && !mDownloadFailureCode.compare_exchange_weak(none, DownloadFailure::DOWNLOAD_FAILURE_UNKNOWN)) {
    }
}

} // namespace common
