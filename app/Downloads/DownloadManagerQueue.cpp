// The chapter queue, the dispatch by source type, and the starting and cancelling of transfers.

#include "Downloads/DownloadManager.h"

#include "Downloads/AppDownloadItem.h"
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DBTWrapper.h"
#include "Downloads/DownloadNames.h"
#include "Downloads/VideoDownloadItem.h"
#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSourceType.h"
#include "common/media/DownloadFailure.h"
#include "common/text/StringUtils.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/library/Reference.h"

#include <condition_variable>
#include <thread>
#include <unordered_set>

namespace app {

namespace {

// Largest file of each kind: far above a chapter's, a video's or an archive's.
constexpr std::uint64_t kMaxAudioBytes = 1ULL << 30;
// 4 GiB is 4,294,967,296, one more than an unsigned 32-bit number can hold, so the shift has to be
// done on a 64-bit value.
constexpr std::uint64_t kMaxVideoBytes = 4ULL << 30;
constexpr std::uint64_t kMaxArchiveBytes = 2ULL << 30;

// Gives nullopt when the folder cannot be had; callers treat that as a download that did not
// start.
std::optional<std::filesystem::path> audioFolder() {
    return getCreateSupportDirectory(Constants::AudioDirectory, true);
}

/// What names one download: the chapter, its file's name, the address and the source; two items
/// with the same key fetch the same file into the same place.
std::u16string downloadKey(const AudioDownloadItem& item) {
    const rizezivor::Reference reference = item.getReference();
    std::u16string key;
    for (const common::String& part : {reference.getBookCollectionId(), reference.getBookId(),
                                       reference.getChapterNumberAsString(), item.getDownloadFilename(),
                                       item.getDownloadUrl(), item.getSourceId()}) {
        // The closing NUL keeps neighbouring parts apart, so "ab" then "c" differs from "a" then
        // "bc". A null part is written as \x01 and so differs from an empty one.
        key.append(part.isNull() ? u"\x01" : part.view()).push_back(u'\0');
    }
    return key;
}

// Lives outside the manager, so a worker can still notify it after its own decrement has let a
// waiter go on and destroy the manager.
std::condition_variable& workersIdle() {
    static std::condition_variable idle;
    return idle;
}

}  // namespace

// The returned id is the handle for unsubscribe(). Ids only rise, so an old handle cannot hit a
// later subscriber.
std::uint64_t DownloadPublisher::subscribe(Subscriber subscriber) {
    mSubscribers.emplace(++mLast, std::move(subscriber));
    return mLast;
}

void DownloadPublisher::unsubscribe(std::uint64_t subscription) { mSubscribers.erase(subscription); }

// Subscribers may subscribe or unsubscribe while being called, so the ids are collected first and
// each is looked up again before its turn. One removed meanwhile is skipped, and one added
// meanwhile does not get this event.
void DownloadPublisher::publish(const DownloadEvent& event) {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, subscriber] : mSubscribers) ids.push_back(id);
    for (auto id : ids) {
        auto found = mSubscribers.find(id);
        if (found == mSubscribers.end()) continue;
        // The function is copied so that a subscriber removing itself does not destroy the code
        // that is running.
        Subscriber subscriber = found->second;
        subscriber(event);
    }
}

// Returns null when there is no usable address. Items other than chapters also get their file name
// appended to their own address; a chapter gets it only on its source's address.
common::String DownloadManager::fetchDownloadURLFromURL(const common::DownloadItem& item) const {
    common::String base = item.getDownloadUrl();
    // A chapter's own full address (its audio file's, or one set on it) is used as it is; the
    // source's base address gets the file name as one encoded segment.
    const auto* audio = dynamic_cast<const AudioDownloadItem*>(&item);
    // A blank address counts as none, so the chapter falls back to its source.
    const bool own = common::StringUtils::isNotBlank(base);
    if (audio != nullptr && !own) {
        const auto source = audio->getAudioSource();
        base = source ? source->getHttpAddress() : common::String::null();
    }
    if (base.isNull() || !isValidURLStrict(base)) {
        KAV_LOG_INFO("URL: undefined");
        return common::String::null();
    }
    if (audio != nullptr && own) return base;
    std::string address = base.toUtf8();
    // The slash is added only when absent: a base ending in "audio" or in "audio/" gives
    // "audio/01.mp3" either way.
    if (!address.ends_with("/")) address += "/";
    address += downloadnames::encodePathSegment(item.getFilename());
    KAV_LOG_INFO("URL: " + DBTWrapper::loggable(address));
    return common::String::fromUtf8(address);
}

// Calls completion once, before returning, whatever the source type. A null address comes with a
// text saying why. A null item or a missing source leaves type empty and ends in the last case.
void DownloadManager::fetchDownloadURL_audioDownloadItem_completion(const std::shared_ptr<AudioDownloadItem>& item,
                                                                    const AddressCompletion& completion) const {
    const auto source = item ? item->getAudioSource() : nullptr;
    const auto type = source ? source->getType() : std::nullopt;
    if (type == common::AudioSourceType::DOWNLOAD) {
        const common::String address = fetchDownloadURLFromURL(*item);
        if (address.isNull()) {
            completion(common::String::null(), u"No address for " + item->getFilename());
        } else {
            completion(address, u"");
        }
        return;
    }
    if (type == common::AudioSourceType::VOZO) {
        // Asked on the caller's thread; nothing of the manager or the item changes.
        if (source->getDbtKey().isNull() || source->getDbtKey().isEmpty() || source->getDamId().isNull() ||
            source->getDamId().isEmpty()) {
            completion(common::String::null(), u"The audio source has no service key or fileset");
            return;
        }
        const auto lookup = DBTWrapper::getAudioPath(source->getDbtKey(), DBTWrapper::usableBase(source->getHttpAddress()),
                                                     source->getDamId(), item->getBook() ? item->getBook()->getBookId() : common::String(u""), item->chapterNumber(),
                                                     item->isAudioStreamingSelected_ignoreExt(true));
        // The service's own error text is passed on; the general text stands in only when there is
        // neither an address nor an error.
        completion(lookup.url, lookup.url.isNull() && lookup.error.isEmpty() ? u"No address for " + item->getFilename()
                                                                             : lookup.error);
        return;
    }
    KAV_LOG_WARNING("Audio Source case not implemented");
    completion(common::String::null(), u"No address for " + (item ? item->getFilename() : common::String(u"")));
}

// With nothing waiting, the item starts at once and takes the place of a chapter under way. With
// others waiting, it goes to the front of the queue and the running chapter carries on.
void DownloadManager::downloadAudioItem(const std::shared_ptr<AudioDownloadItem>& item) {
    if (!item) return;
    // Asked again while it runs: the transfer goes on (a new one would throw its part away).
    if (runsAlready(*item)) {
        KAV_LOG_INFO("DownloadAudioItem: already under way: " + item->getFilename().toUtf8());
        return;
    }
    const auto waiting = mQueue.count();
    // Asked again while it waits: it moves to the front rather than being fetched twice.
    const std::u16string key = downloadKey(*item);
    mQueue.removeFirst(
        [&key](const std::shared_ptr<AudioDownloadItem>& queued) { return downloadKey(*queued) == key; });
    mQueue.prepend(item);
    KAV_LOG_INFO("DownloadAudioItems: " + item->getFilename().toUtf8());
    savePendingList();
    // The count was taken before the item was added, since the queue is no longer empty here.
    if (waiting == 0) processDownloadQueue();
}

void DownloadManager::downloadAudioItems(const std::vector<std::shared_ptr<AudioDownloadItem>>& items) {
    // A list goes at the back: behind the waiting chapters and the one under way.
    const bool busy = isDownloading();
    // A chapter running or waiting already (a list asked twice, a kept list taken up again) is
    // fetched once.
    std::unordered_set<std::u16string> asked;
    for (std::ptrdiff_t i = 0; i < mQueue.count(); ++i) asked.insert(downloadKey(**mQueue.itemAt(i)));
    for (const auto& item : items) {
        // insert() reports false for a key already in the set, which also catches a chapter listed
        // twice in items. The null test must stay first, as the others dereference the item.
        if (!item || runsAlready(*item) || !asked.insert(downloadKey(*item)).second) continue;
        mQueue.enqueue(item);
        KAV_LOG_INFO("DownloadAudioItems: " + item->getFilename().toUtf8());
    }
    savePendingList();
    // busy has to be read before the loop: isDownloading() is true as soon as one chapter waits,
    // and asking it here would leave a new list unstarted.
    if (!busy) processDownloadQueue();
}

// Takes one chapter per call and does not loop. A chapter that cannot be started is already out of
// the queue, so it is reported once and not tried again from here.
void DownloadManager::processDownloadQueue() {
    const auto next = mQueue.dequeue();
    if (!next) {
        // Saved even with nothing left to start, so that chapters already done leave the list on
        // disk.
        savePendingList();
        return;
    }
    const auto item = *next;
    if (!downloadAudioForChapter(item)) {
        KAV_LOG_WARNING("processDownloadQueue: download failed for " + item->getFilename().toUtf8());
        publishDownloadFailure(u"Download failed for " + item->getFilename(), item, item,
                               DownloadEvent::ErrorKind::lookup);
    }
    // Saving waits until the start has settled the item's status, because savePendingList() keeps
    // the current chapter only while it is downloading or fetching its address.
    savePendingList();
}

// True means that a transfer or an address lookup has begun, not that the file has arrived. The
// status is set here for both results; publishing a failure is left to the caller.
bool DownloadManager::downloadAudioForChapter(const std::shared_ptr<AudioDownloadItem>& item) {
    const auto source = item->getAudioSource();
    const auto type = source ? source->getType() : std::nullopt;
    bool started = false;
    if (type == common::AudioSourceType::DOWNLOAD) {
        started = downloadFileFromURL(item);
    } else if (type == common::AudioSourceType::VOZO) {
        started = downloadAudioFromVOZO(item);
    } else {
        KAV_LOG_WARNING("Audio Source case not implemented");
    }
    if (started) {
        // A lookup has already set its own status, and overwriting it would hide the lookup from
        // cancelDownload() and supersedeCurrent(), which recognise it by that status.
        if (item->getStatus() != common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION) {
            item->setStatus(common::DownloadStatus::DOWNLOADING);
        }
    } else {
        item->setStatus(common::DownloadStatus::DOWNLOAD_FAILED);
        item->setDownloadFailureCode(common::DownloadFailure::DOWNLOAD_FAILURE_FETCHING_DOWNLOAD_PATH);
    }
    KAV_LOG_INFO(std::string("downloadAudioForChapter retVal:") + (started ? "true" : "false"));
    return started;
}

// Address, file name and folder are all settled before startDownload(), because that call ends the
// chapter under way.
bool DownloadManager::downloadFileFromURL(const std::shared_ptr<AudioDownloadItem>& item) {
    const common::String address = fetchDownloadURLFromURL(*item);
    if (address.isNull()) return false;
    const auto name = downloadnames::safeChildName(item->getDownloadFilename());
    const auto folder = audioFolder();
    if (!name || !folder) return false;
    return startDownload(address, {item, item, Kind::audio, *folder / *name}) != 0;
}

// Either starts a transfer from the stored address at once or sends a worker to ask for one. True
// in the second case only says that the lookup is running; onLookup() brings the result.
bool DownloadManager::downloadAudioFromVOZO(const std::shared_ptr<AudioDownloadItem>& item) {
    const auto name = downloadnames::safeChildName(item->getDownloadFilename());
    const auto folder = audioFolder();
    if (!name || !folder) return false;
    const auto audio = item->getAudioInfo();
    const auto file = audio ? audio->getAudioFileInfo() : nullptr;
    const Active active{item, item, Kind::audio, *folder / *name};
    // A stored address without an expiry is used as it is.
    if (file && common::StringUtils::isNotBlank(file->getDownloadUrl()) &&
        file->getDownloadUrl().toUtf8().find("Expires=") == std::string::npos) {
        // A stored address that fails the check ends the attempt; the lookup is not tried in its
        // place.
        if (!isValidURLStrict(file->getDownloadUrl())) return false;
        KAV_LOG_INFO("URL: " + DBTWrapper::loggable(file->getDownloadUrl().toUtf8()));
        return startDownload(file->getDownloadUrl(), active) != 0;
    }
    const auto source = item->getAudioSource();
    // Checked before supersedeCurrent(), so a source without key or fileset fails without ending
    // the chapter under way.
    if (source->getDbtKey().isNull() || source->getDbtKey().isEmpty() || source->getDamId().isNull() ||
        source->getDamId().isEmpty()) {
        return false;
    }
    // The lookup runs on a worker; its answer comes back to the main thread, where it counts
    // only while the item is still the one waiting for it.
    supersedeCurrent(item);
    item->setStatus(common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION);
    mCurrent = item;
    // The number is this lookup's ticket. If it is 5 and a cancel or a newer start raises mLookup
    // to 6, the answer carrying 5 is dropped in onLookup().
    const std::uint64_t lookup = ++mLookup;
    // The values are read here, on the calling thread, so the worker need not read the item or its
    // source while they may be changing.
    const common::String key = source->getDbtKey();
    const common::String base = DBTWrapper::usableBase(source->getHttpAddress());
    const common::String fileset = source->getDamId();
    const common::String book = item->getBook() ? item->getBook()->getBookId() : common::String(u"");
    const int chapter = item->chapterNumber();
    const bool streaming = item->isAudioStreamingSelected_ignoreExt(true);
    // Counted before the thread exists, so waitUntilIdle() cannot see zero between the start and
    // the first work. The detached thread holds a bare this, so the manager must outlive it.
    ++mWorkers;
    std::thread([this, lookup, item, key, base, fileset, book, chapter, streaming] {
        const auto answer = DBTWrapper::getAudioPath(key, base, fileset, book, chapter, streaming);
        // Posted before the count goes down: once waitUntilIdle() sees no workers, the answer is
        // already on the main queue.
        platform::mainQueue().post([this, lookup, item, answer] { onLookup(lookup, item, answer.url, answer.error); });
        if (--mWorkers == 0) workersIdle().notify_all();
    }).detach();
    return true;
}

// Takes up the worker's answer on the main queue. The ticket and the item must both still match,
// since the same item may have been cancelled and asked for again.
void DownloadManager::onLookup(std::uint64_t lookup, const std::shared_ptr<AudioDownloadItem>& item,
                               const common::String& url, const common::String& error) {
    if (lookup != mLookup || mCurrent != item) return;  // superseded or cancelled meanwhile
    const auto name = downloadnames::safeChildName(item->getDownloadFilename());
    const auto folder = audioFolder();
    // The item is already mCurrent, so the supersedeCurrent() inside startDownload() does not
    // cancel it.
    if (!url.isNull() && isValidURLStrict(url) && name && folder &&
        startDownload(url, {item, item, Kind::audio, *folder / *name}) != 0) {
        item->setStatus(common::DownloadStatus::DOWNLOADING);
        return;
    }
    // One failure, with a text, for a lookup that gave no usable address.
    item->setStatus(common::DownloadStatus::DOWNLOAD_FAILED);
    // Status and code are set before the failure is published, so that a listener asking
    // isDownloading() no longer finds this item counted.
    item->setDownloadFailureCode(common::DownloadFailure::DOWNLOAD_FAILURE_FETCHING_DOWNLOAD_PATH);
    const common::String text = !error.isEmpty() ? error
                                : !url.isNull()   ? common::String(u"The audio service gave an unusable address for ") +
                                                      item->getFilename()
                                                  : u"Download failed for " + item->getFilename();
    publishDownloadFailure(text, item, item, DownloadEvent::ErrorKind::lookup);
}

// Bypasses the chapter queue. With no audio item in the entry, mCurrent and mAudioTask stay
// untouched, so a video runs beside a chapter.
bool DownloadManager::downloadVideo(const std::shared_ptr<VideoDownloadItem>& item) {
    if (!item) return false;
    const common::String address = item->getDownloadUrl();
    const auto name = downloadnames::safeChildName(item->getDownloadFilename());
    const auto folder = VideoDownloadItem::getApplicationSupportUrl();
    if (!isValidURLStrict(address) || !name || !folder) return false;
    return startDownload(address, {item, nullptr, Kind::video, *folder / *name}) != 0;
}

// The item's own destination wins; otherwise the archive goes to assets.zip in the support folder.
// False means that no transfer was started.
bool DownloadManager::downloadAppAssets(const std::shared_ptr<AppDownloadItem>& item) {
    if (!item) return false;
    std::optional<std::filesystem::path> file = item->destination();
    if (!file) {
        const auto folder = AppDownloadItem::getApplicationSupportUrl();
        if (folder) file = *folder / "assets.zip";
    }
    if (!isValidURLStrict(item->getDownloadUrl()) || !file) return false;
    return startDownload(item->getDownloadUrl(), {item, nullptr, Kind::archive, *file, item->maxBytes()}) != 0;
}

// The cancel waits until the loop is over, because cancelTask() erases from mActive. Zero can mean
// "not found", as startDownload() never records a task under it.
void DownloadManager::cancelAppAssets(const std::shared_ptr<AppDownloadItem>& item) {
    std::uint64_t found = 0;
    for (const auto& [task, active] : mActive) {
        if (active.kind == Kind::archive && active.item == item) found = task;
    }
    if (found != 0) cancelTask(found);
}

// Common start for chapters, videos and archives. Returns the task number, or 0 when nothing
// started. Progress and outcome come back through onReport() on the main queue, whether a set
// fetcher or the session does the work.
std::uint64_t DownloadManager::startDownload(const common::String& address, Active active) {
    KAV_LOG_INFO("Starting background download of " + DBTWrapper::loggable(address.toUtf8()));
    if (active.kind == Kind::audio) {
        // The order matters: supersedeCurrent() works on the old mCurrent and mAudioTask and may
        // clear both, so the new chapter is put in afterwards. Raising mLookup voids a lookup
        // answer still to come.
        supersedeCurrent(active.audio);
        mCurrent = active.audio;
        ++mLookup;
    }
    std::error_code ignored;
    // The error_code form keeps a failure to create the folder from throwing here.
    std::filesystem::create_directories(active.destination.parent_path(), ignored);
    platform::TransferSession::Limits limits;
    limits.idle = mIdleLimit;
    limits.maxBytes = active.kind == Kind::audio ? kMaxAudioBytes
                      : active.kind == Kind::video ? kMaxVideoBytes
                                                   : kMaxArchiveBytes;
    // An item can lower the limit for its kind but not raise it: for an archive, 100 MiB gives 100
    // MiB, 5 GiB stays at 2 GiB, and 0 means no limit of its own.
    if (active.maxBytes != 0) limits.maxBytes = std::min(limits.maxBytes, active.maxBytes);
    // Reports may come from other threads; posting them means onReport() touches the manager's
    // state on the main queue alone.
    const auto relay = [this](std::uint64_t task, Report report) {
        platform::mainQueue().post([this, task, report = std::move(report)] { onReport(task, report); });
    };
    std::uint64_t task = 0;
    Fetcher fetcher;
    {
        // The fetcher is copied under the lock because setFetcher() may replace it meanwhile. The
        // copy is then called without holding the lock.
        std::lock_guard lock(mMutex);
        fetcher = mFetcher;
    }
    if (fetcher) {
        task = ++mLastFetch;
        // Shared between the worker and mFetcherCancels, so the flag lives as long as either needs
        // it.
        auto cancelled = std::make_shared<std::atomic<bool>>(false);
        mFetcherCancels[task] = cancelled;
        const auto staged = platform::TransferSession::stagingPath(active.destination);
        ++mWorkers;
        std::thread([this, fetcher, address, staged, task, relay, cancelled] {
            const FetchResult result = fetcher(address, staged, [&](double fraction, std::int64_t bytes) {
                Report report;
                report.isProgress = true;
                // A negative count is raised to 0 first, since it would turn into a huge number as
                // an unsigned value.
                report.progress.received = static_cast<std::uint64_t>(std::max<std::int64_t>(bytes, 0));
                // The full size is worked out from the share done: 250 bytes at 0.25 give 1000. At
                // 0 there is nothing to divide by, and expected keeps its default.
                if (fraction > 0) {
                    report.progress.expected = static_cast<std::uint64_t>(static_cast<double>(bytes) / fraction);
                }
                relay(task, report);
            });
            Report report;
            report.outcome.task = task;
            report.outcome.eTag = result.eTag.toUtf8();
            report.outcome.lastModified = result.lastModified.toUtf8();
            // Tested ahead of success, so a fetch that completes after its cancel still counts as
            // cancelled. The flag is read once the fetcher has returned; setting it does not
            // interrupt the fetcher.
            if (*cancelled) {
                report.outcome.kind = platform::TransferSession::Outcome::Kind::cancelled;
            } else if (result.success) {
                report.outcome.kind = platform::TransferSession::Outcome::Kind::finished;
                // Filled in by hand so that the outcome reads like a successful HTTP transfer from
                // the session.
                report.outcome.status = 200;
                report.outcome.staged = staged;
                // A throwing file_size() would end the program here, as no exception may leave a
                // thread.
                std::error_code error;
                report.outcome.bytes = std::filesystem::file_size(staged, error);
            } else {
                report.outcome.kind = platform::TransferSession::Outcome::Kind::failed;
                report.outcome.error = result.error.toUtf8();
            }
            relay(task, report);
            if (--mWorkers == 0) workersIdle().notify_all();
        }).detach();
    } else {
        // The session's callbacks are wrapped in the same Report as the fetcher's, so onReport()
        // need not know which of the two ran.
        task = session().start({address.toUtf8(), active.destination, limits},
                               {[relay](const platform::TransferSession::Progress& progress) {
                                    Report report;
                                    report.isProgress = true;
                                    report.progress = progress;
                                    relay(progress.task, report);
                                },
                                [relay](const platform::TransferSession::Outcome& outcome) {
                                    Report report;
                                    report.outcome = outcome;
                                    relay(outcome.task, report);
                                }});
    }
    // Nothing is recorded for a task that did not start. For a chapter, mCurrent already holds the
    // item by now, and the caller marks it as failed.
    if (task == 0) return 0;
    if (active.kind == Kind::audio) mAudioTask = task;
    // Reports pass through the main queue, so when this runs on the main thread the entry is in
    // place before the first one is handled. The move comes last because active.kind is still read
    // above.
    mActive[task] = std::move(active);
    return task;
}

// A running transfer is cancelled even if next is the same item; a pending lookup is ended only
// for a different one, so that onLookup() can start the transfer of the item it served.
void DownloadManager::supersedeCurrent(const std::shared_ptr<AudioDownloadItem>& next) {
    // The newest chapter wins; the one it replaces (fetched, or waiting for its address)
    // ends as cancelled, and nothing said later of it can touch the newer one.
    if (mAudioTask != 0) {
        cancelTask(mAudioTask);
    } else if (mCurrent && mCurrent != next &&
               mCurrent->getStatus() == common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION) {
        // The copy keeps the item at hand, since endCurrent() resets mCurrent.
        const auto old = mCurrent;
        ++mLookup;
        old->setStatus(common::DownloadStatus::DOWNLOAD_CANCELLED);
        post({DownloadEvent::DownloadEventType::cancelled, old, old});
        endCurrent(old);
    }
}

// Created on first use. Code that only cancels or waits tests mSession instead, so as not to
// create a session for nothing.
platform::TransferSession& DownloadManager::session() {
    if (!mSession) mSession = std::make_unique<platform::TransferSession>();
    return *mSession;
}

// Ends a task of whatever kind at once, without waiting for the transfer to stop. An unknown or
// already ended task changes no item and posts no event.
void DownloadManager::cancelTask(std::uint64_t task) {
    if (const auto found = mFetcherCancels.find(task); found != mFetcherCancels.end()) {
        *found->second = true;
    } else if (mSession) {
        mSession->cancel(task);
    }
    // The item ends now; the session's late word on the task is dropped.
    const auto found = mActive.find(task);
    if (found == mActive.end()) return;
    // Copied before the erase, which destroys the entry that found points to.
    const Active active = found->second;
    mActive.erase(found);
    if (task == mAudioTask) mAudioTask = 0;
    active.item->setStatus(common::DownloadStatus::DOWNLOAD_CANCELLED);
    DownloadEvent event{DownloadEvent::DownloadEventType::cancelled, active.audio, active.item};
    post(event);
    // Videos and archives skip this, as they never take the place of the current chapter.
    if (active.kind == Kind::audio) endCurrent(active.item);
}

// A snapshot: later changes to the queue do not show in it, but the items themselves are shared.
// current may be null or a chapter that has failed.
DownloadManager::DownloadItems DownloadManager::getDownloadItems() const {
    DownloadItems items;
    for (std::ptrdiff_t i = 0; i < mQueue.count(); ++i) items.queue.push_back(*mQueue.itemAt(i));
    items.current = mCurrent;
    return items;
}

// Ends the waiting chapters only; the one under way goes on and stays in the saved list.
void DownloadManager::clearDownloadQueue() {
    while (const auto item = mQueue.dequeue()) {
        (*item)->setStatus(common::DownloadStatus::DOWNLOAD_CANCELLED);
        post({DownloadEvent::DownloadEventType::cancelled, *item, *item});
    }
    mQueue.clear();
    savePendingList();
}

// Ends the current chapter in either of its stages, transfer or address lookup. Waiting chapters
// stay queued, and this call does not start the next one.
void DownloadManager::cancelDownload() {
    KAV_LOG_INFO("Cancel download");
    if (mAudioTask != 0) {
        cancelTask(mAudioTask);
    } else if (mCurrent && mCurrent->getStatus() == common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION) {
        // A lookup under way: its answer will find it gone.
        const auto item = mCurrent;
        ++mLookup;
        item->setStatus(common::DownloadStatus::DOWNLOAD_CANCELLED);
        post({DownloadEvent::DownloadEventType::cancelled, item, item});
        endCurrent(item);
    }
    // Saved after the status change, so that the cancelled chapter is not taken up again at the
    // next start.
    savePendingList();
}

// The queue is emptied first, so that no waiting chapter is left to follow the running one when it
// ends.
void DownloadManager::cancelAllDownloads() {
    clearDownloadQueue();
    cancelDownload();
}

// Stops chapters and videos, while archive downloads carry on.
void DownloadManager::cancelForPublicationSwitch() {
    cancelAllDownloads();
    // The numbers are gathered first because cancelTask() erases from mActive, which must not
    // happen while the loop walks it.
    std::vector<std::uint64_t> videos;
    for (const auto& [task, active] : mActive) {
        if (active.kind == Kind::video) videos.push_back(task);
    }
    for (auto task : videos) cancelTask(task);
}

// Compares keys and not pointers, so a second item object made for the same chapter is recognised.
// A chapter that failed does not count and can be asked for again.
bool DownloadManager::runsAlready(const AudioDownloadItem& item) const {
    if (!mCurrent) return false;
    const auto status = mCurrent->getStatus();
    const bool running = status == common::DownloadStatus::DOWNLOADING ||
                         status == common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION;
    return running && downloadKey(*mCurrent) == downloadKey(item);
}

// Speaks of chapters only: videos and archives under way are not counted, while a chapter that
// merely waits is.
bool DownloadManager::isDownloading() const {
    if (!mQueue.isEmpty()) return true;
    if (!mCurrent) return false;
    const auto status = mCurrent->getStatus();
    return status == common::DownloadStatus::DOWNLOADING || status == common::DownloadStatus::FETCHING_DOWNLOAD_LOCATION;
}

// Applies from the next startDownload() on, as workers already running hold their own copy. An
// empty fetcher hands the work back to the session.
void DownloadManager::setFetcher(Fetcher fetcher) {
    std::lock_guard lock(mMutex);
    mFetcher = std::move(fetcher);
}

// Returns false when the time runs out. True means that no worker or session transfer is running;
// their last reports may still be waiting on the main queue.
bool DownloadManager::waitUntilIdle(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    std::unique_lock lock(mMutex);
    while (mWorkers != 0 || (mSession && mSession->runningCount() != 0)) {
        if (std::chrono::steady_clock::now() >= until) return false;
        // Waits in short slices because workers notify without holding mMutex, so a wake-up can be
        // missed, and session transfers have to be asked about again. The timeout may be overrun
        // by about one slice.
        workersIdle().wait_for(lock, std::chrono::milliseconds(20));
    }
    return true;
}

// Delivery is put off to the main queue, so subscribers run after the caller has finished its
// changes. The copied event keeps its items alive until then.
void DownloadManager::post(DownloadEvent event) {
    platform::mainQueue().post([this, event] { mPublisher.publish(event); });
}

void DownloadManager::endCurrent(const std::shared_ptr<common::DownloadItem>& item) {
    // Only the item that is still current is cleared, so a late end of an older chapter cannot
    // remove a newer one or its task number.
    if (mCurrent && mCurrent.get() == item.get()) {
        mCurrent.reset();
        mAudioTask = 0;
    }
}

}  // namespace app
