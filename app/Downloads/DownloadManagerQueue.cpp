// The audio download queue: one file at a time on a worker thread, each stored in the "Audio"
// folder, recorded and announced on the main queue.

#include "Downloads/DownloadManager.h"

#include "Downloads/AudioDownloadItem.h"
#include "audio/AudioManager.h"
#include "container/PublicationDownload.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/text/StringUtils.h"
#include "platform/core/MainQueue.h"
#include "platform/web/WebAddress.h"

#include <condition_variable>
#include <thread>

namespace app {

namespace {

// Largest audio file downloaded: far above a chapter's.
constexpr std::uint64_t kMaxAudioBytes = 2ULL * 1024 * 1024 * 1024;

DownloadManager::FetchResult fetchWithCurl(const common::String& address, const std::filesystem::path& file,
                                           const DownloadManager::Progress& progress) {
    PublicationDownload::Options options;
    options.maxBytes = kMaxAudioBytes;
    // Plain http only for this computer's own servers: an address cannot be downgraded either.
    options.protocols = platform::isLoadableWebAddress(address) && address.startsWith(u"http:") ? "http" : "https";
    const auto result = PublicationDownload::fetch(address.toUtf8(), file, options, [&](double fraction, std::uint64_t bytes) {
        if (progress) progress(fraction, static_cast<std::int64_t>(bytes));
    });
    return {result.success, common::String::fromUtf8(result.error), result.eTag, result.lastModified};
}

std::condition_variable& downloadIdle() {
    static std::condition_variable idle;
    return idle;
}

}  // namespace

std::uint64_t DownloadPublisher::subscribe(Subscriber subscriber) {
    mSubscribers.emplace(++mLast, std::move(subscriber));
    return mLast;
}

void DownloadPublisher::unsubscribe(std::uint64_t subscription) { mSubscribers.erase(subscription); }

void DownloadPublisher::publish(const DownloadEvent& event) {
    // A subscriber may unsubscribe itself (or others) while being called.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, subscriber] : mSubscribers) ids.push_back(id);
    for (auto id : ids) {
        auto found = mSubscribers.find(id);
        if (found == mSubscribers.end()) continue;
        Subscriber subscriber = found->second;
        subscriber(event);
    }
}

void DownloadManager::fetchDownloadURL_audioDownloadItem_completion(const std::shared_ptr<AudioDownloadItem>& item,
                                                                    const AddressCompletion& completion) const {
    const auto source = item ? item->getAudioSource() : nullptr;
    const auto type = source ? source->getType() : std::nullopt;
    if (type == common::AudioSourceType::DOWNLOAD) {
        common::String address = item->getDownloadUrl();
        if (common::StringUtils::isBlank(address) && common::StringUtils::isNotBlank(source->getHttpAddress())) {
            address = source->getHttpAddress();
            if (!address.endsWith(u"/")) address += u"/";
            address += item->getFilename();
        }
        if (common::StringUtils::isBlank(address)) {
            completion(common::String::null(), u"No address for " + item->getFilename());
        } else {
            completion(address, u"");
        }
        return;
    }
    if (type == common::AudioSourceType::VOZO) {
        completion(common::String::null(), u"The online audio service cannot be reached from this app");
        return;
    }
    KAV_LOG_WARNING("Audio Source case not implemented");
    completion(common::String::null(), u"No address for " + (item ? item->getFilename() : common::String(u"")));
}

void DownloadManager::downloadAudioItem(const std::shared_ptr<AudioDownloadItem>& item) {
    if (!item) return;
    KAV_LOG_INFO("DownloadAudioItems: " + item->getFilename().toUtf8());
    bool start = false;
    {
        std::scoped_lock lock(mMutex);
        mQueue.push_front(item);
        start = !mWorking;
        mWorking = true;
    }
    if (start) std::thread([this] { workQueue(); }).detach();
}

DownloadManager::DownloadItems DownloadManager::getDownloadItems() const {
    std::scoped_lock lock(mMutex);
    return {mQueue, mCurrent};
}

void DownloadManager::clearQueue() {
    std::deque<std::shared_ptr<AudioDownloadItem>> dropped;
    {
        std::scoped_lock lock(mMutex);
        dropped.swap(mQueue);
    }
    for (auto& item : dropped) post({DownloadEvent::DownloadEventType::cancelled, item});
}

void DownloadManager::setFetcher(Fetcher fetcher) {
    std::scoped_lock lock(mMutex);
    mFetcher = std::move(fetcher);
}

bool DownloadManager::waitUntilIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mMutex);
    return downloadIdle().wait_for(lock, timeout, [this] { return !mWorking; });
}

void DownloadManager::post(DownloadEvent event) {
    platform::mainQueue().post([this, event] { mPublisher.publish(event); });
}

void DownloadManager::workQueue() {
    while (true) {
        std::shared_ptr<AudioDownloadItem> item;
        {
            std::scoped_lock lock(mMutex);
            if (mQueue.empty()) {
                mCurrent.reset();
                mWorking = false;
                downloadIdle().notify_all();
                return;
            }
            item = mQueue.front();
            mQueue.pop_front();
            mCurrent = item;
        }
        downloadOne(item);
    }
}

void DownloadManager::downloadOne(const std::shared_ptr<AudioDownloadItem>& item) {
    const auto failed = [&](const common::String& why) {
        DownloadEvent event{DownloadEvent::DownloadEventType::error, item};
        event.error = why;
        post(event);
    };
    common::String address;
    common::String reason{u""};
    fetchDownloadURL_audioDownloadItem_completion(item, [&](const common::String& found, const common::String& error) {
        address = found;
        reason = error;
    });
    if (common::StringUtils::isBlank(address)) return failed(reason.isEmpty() ? common::String(u"No address") : reason);
    const auto target = AudioManager::getAudioFilenameFromLocalStorage(item->getDownloadFilename());
    if (!target) return failed(u"The audio folder cannot be made");
    const std::filesystem::path partial = target->string() + ".part";
    Fetcher fetcher;
    {
        std::scoped_lock lock(mMutex);
        fetcher = mFetcher ? mFetcher : Fetcher(fetchWithCurl);
    }
    const FetchResult result = fetcher(address, partial, [&](double fraction, std::int64_t bytes) {
        DownloadEvent event{DownloadEvent::DownloadEventType::progress, item};
        event.progress = static_cast<float>(fraction);
        event.expectedBytes = fraction > 0 ? static_cast<std::int64_t>(static_cast<double>(bytes) / fraction) : 0;
        post(event);
    });
    std::error_code error;
    if (!result.success) {
        std::filesystem::remove(partial, error);
        return failed(result.error.isEmpty() ? common::String(u"The download failed") : result.error);
    }
    std::filesystem::rename(partial, *target, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return failed(u"The downloaded file cannot be stored");
    }
    const common::String stored = common::String::fromUtf8(target->string());
    platform::mainQueue().post([this, item, stored, result] {
        if (auto context = Vedodurod::sharedInstance()) context->getAudioManager().processDownloadedFile(item, true, stored);
        DownloadEvent event{DownloadEvent::DownloadEventType::complete, item};
        event.eTag = result.eTag;
        event.lastModified = result.lastModified;
        mPublisher.publish(event);
    });
}

}  // namespace app
