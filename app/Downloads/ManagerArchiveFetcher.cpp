/*
 * Runs one archive download through the manager and translates its events for the caller. A fetch
 * subscribes first, then hands the item over; events of other items are ignored. Completion, error
 * or a cancel reported by the manager ends the subscription and calls done once, while cancel()
 * here ends it silently.
 */
#include "Downloads/ManagerArchiveFetcher.h"

#include "Downloads/AppDownloadItem.h"
#include "Downloads/DownloadManager.h"

namespace app {

ManagerArchiveFetcher::ManagerArchiveFetcher(DownloadManager& manager) : mManager(manager) {}

ManagerArchiveFetcher::~ManagerArchiveFetcher() { cancel(); }

bool ManagerArchiveFetcher::fetch(const std::string& url, const std::filesystem::path& file, std::uint64_t maxBytes,
                                  Progress progress, Done done) {
    // A fetch still running is dropped without its done being called.
    cancel();
    auto item = std::make_shared<AppDownloadItem>(common::String::fromUtf8(url));
    item->setDestination(file);
    item->setMaxBytes(maxBytes);
    mSubscription = mManager.downloadPublisher().subscribe(
        [this, item, progress = std::move(progress), done = std::move(done)](const DownloadEvent& event) {
            if (event.download != item) return;
            using Type = DownloadEvent::DownloadEventType;
            if (event.type == Type::progress) {
                if (!progress) return;
                // A negative fraction tells the caller that the length is unknown.
                if (!event.lengthKnown) return progress(-1.0, static_cast<std::uint64_t>(event.expectedBytes));
                // The bytes done are worked out from the fraction: 0.5 of 2000 expected bytes
                // gives 1000.
                return progress(event.progress,
                                static_cast<std::uint64_t>(static_cast<double>(event.progress) *
                                                           static_cast<double>(event.expectedBytes)));
            }
            Result result;
            if (event.type == Type::complete) {
                result.success = true;
                result.eTag = event.eTag;
                result.lastModified = event.lastModified;
            } else if (event.type == Type::error) {
                // Only a payload error marks the archive itself as unusable; other errors leave
                // the flag as it was.
                result.unusable = event.errorKind == DownloadEvent::ErrorKind::payload;
                result.error = event.error.toUtf8();
            } else if (event.type == Type::cancelled) {
                result.error = "the download was cancelled";
            } else {
                return;
            }
            // The subscriber is gone after this; what it needs is kept on the stack.
            const Done finished = done;
            // Comes before the call to done, so that done may start the next fetch without this
            // one's cleanup ending it.
            stopListening();
            if (finished) finished(result);
        });
    // Subscribed and stored before the start, so that events sent during the call below are not
    // missed.
    mItem = item;
    if (mManager.downloadAppAssets(item)) return true;
    // A start that fails is told by the return value alone.
    stopListening();
    return false;
}

void ManagerArchiveFetcher::cancel() {
    if (!mItem) return;
    // Keeps the item alive, as stopListening resets the member.
    const auto item = mItem;
    // Unsubscribing first keeps the manager's cancelled event from reaching done.
    stopListening();
    mManager.cancelAppAssets(item);
}

void ManagerArchiveFetcher::stopListening() {
    if (mSubscription != 0) mManager.downloadPublisher().unsubscribe(mSubscription);
    mSubscription = 0;
    mItem.reset();
}

}  // namespace app
