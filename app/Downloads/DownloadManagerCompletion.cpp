// What happens after a transfer started: progress, the check of the answer, the file put in
// place, the record, and the events.

#include "Downloads/DownloadManager.h"

#include "Downloads/AudioDownloadItem.h"
#include "books/AudioInfo.h"
#include "container/ArchiveUnpacker.h"
#include "common/lang/Log.h"
#include "common/media/DownloadFailure.h"
#include "platform/core/MainQueue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>

namespace app {

namespace {

DownloadManager::AudioFileRecorder& audioFileRecorder() {
    static DownloadManager::AudioFileRecorder recorder;
    return recorder;
}

} // namespace

void DownloadManager::setAudioFileRecorder(AudioFileRecorder recorder) { audioFileRecorder() = std::move(recorder); }

namespace {

using ErrorKind = DownloadEvent::ErrorKind;

/// The text trimmed of white space at both ends, cut to 200 characters and "..." past that.
common::String preview(const std::string& bytes) {
    common::String text = common::String::fromUtf8(bytes).trim();
    if (text.length() > 200) text = text.substring(0, 200) + u"...";
    return text;
}

bool isUtf8(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (more < 0 || i + static_cast<std::size_t>(more) >= bytes.size() + (more == 0 ? 1 : 0)) return false;
        for (int k = 1; k <= more; ++k) {
            if ((static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) >> 6) != 2) return false;
        }
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

std::string readSmall(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes(1024, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

/// The archive's entries unpack with their checksums right; the reason otherwise.
std::string archiveProblem(const std::filesystem::path& archive) {
    std::random_device random;
    const auto folder = archive.parent_path() / (".check-" + std::to_string(random()));
    std::error_code ignored;
    std::string problem;
    try {
        std::filesystem::create_directories(folder);
        ArchiveUnpacker::unpack(archive, folder);
    } catch (const std::exception& error) {
        problem = error.what();
    }
    std::filesystem::remove_all(folder, ignored);
    return problem;
}

}  // namespace

DownloadManager::Check DownloadManager::validateDownloadStatus(long status, const std::string& bodyPreview,
                                                               const std::filesystem::path& file,
                                                               const common::String& name) {
    if (status != 200) {
        const common::String body = isUtf8(bodyPreview) ? preview(bodyPreview) : common::String(u"");
        return {false,
                u"HTTP error " + common::String::number(status) + u" while downloading " + name +
                    u" - response body: " + body,
                ErrorKind::http, status};
    }
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size < 1 || size >= 1024) return {};
    const std::string bytes = readSmall(file);
    if (!isUtf8(bytes)) return {};
    std::string lower = bytes;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* marker : {"404", "not found", "error", "<html", "<doctype"}) {
        if (lower.find(marker) != std::string::npos) {
            return {false,
                    u"Server returned small/text payload instead of expected file for " + name +
                        u". Body preview: " + preview(bytes),
                    ErrorKind::payload};
        }
    }
    return {};
}

void DownloadManager::onReport(std::uint64_t task, const Report& report) {
    const auto found = mActive.find(task);
    // A superseded or cancelled transfer's words concern no item any more.
    if (found == mActive.end()) return;
    const Active& active = found->second;
    if (!report.isProgress) {
        const Active ended = active;
        mActive.erase(found);
        if (task == mAudioTask) mAudioTask = 0;
        mFetcherCancels.erase(task);
        finishTransfer(task, ended, report);
        return;
    }
    DownloadEvent event{DownloadEvent::DownloadEventType::progress, active.audio, active.item};
    const auto& progress = report.progress;
    if (progress.expected && *progress.expected > 0) {
        const double fraction = std::clamp(static_cast<double>(progress.received) / static_cast<double>(*progress.expected),
                                           0.0, 1.0);
        event.progress = static_cast<float>(fraction);
        event.expectedBytes = static_cast<std::int64_t>(*progress.expected);
        active.item->setProgress(static_cast<std::int32_t>(std::floor(fraction * 100)));
        if (fraction >= 1.0 && active.audio && active.audio->getAudioInfo()) {
            active.audio->getAudioInfo()->setAudioFileSize(static_cast<std::int64_t>(*progress.expected));
        }
    } else {
        // Unknown length: the bar goes indeterminate and the item's percentage stays.
        event.lengthKnown = false;
        event.expectedBytes = static_cast<std::int64_t>(progress.received);
    }
    mPublisher.publish(event);
}

void DownloadManager::finishTransfer(std::uint64_t, Active active, const Report& report) {
    using OutcomeKind = platform::TransferSession::Outcome::Kind;
    const auto& outcome = report.outcome;
    const auto& item = active.item;
    const common::String name = item->getFilename();
    if (outcome.kind == OutcomeKind::cancelled) {
        item->setStatus(common::DownloadStatus::DOWNLOAD_CANCELLED);
        post({DownloadEvent::DownloadEventType::cancelled, active.audio, item});
        if (active.kind == Kind::audio) endCurrent(item);
        return;
    }
    const auto fail = [&](const common::String& message, DownloadEvent::ErrorKind kind, long status = 0,
                          std::optional<std::uint64_t> roomNeeded = std::nullopt) {
        KAV_LOG_WARNING(message.toUtf8());
        item->setStatus(common::DownloadStatus::DOWNLOAD_FAILED);
        if (kind != ErrorKind::move) item->setDownloadFailureCode(common::DownloadFailure::DOWNLOAD_FAILURE_UNKNOWN);
        std::error_code ignored;
        if (!outcome.staged.empty()) std::filesystem::remove(outcome.staged, ignored);
        publishDownloadFailure(message, item, active.audio, kind, u"", u"", status, roomNeeded);
    };
    if (outcome.kind == OutcomeKind::failed) {
        return fail(common::String::fromUtf8(outcome.error), outcome.diskFull ? ErrorKind::diskFull : ErrorKind::transfer,
                    0, outcome.roomNeeded);
    }
    const Check check = validateDownloadStatus(outcome.status, outcome.bodyPreview, outcome.staged, name);
    if (!check.success) return fail(check.message, check.kind, check.status);
    if (active.kind == Kind::archive) {
        if (const std::string problem = archiveProblem(outcome.staged); !problem.empty()) {
            return fail(u"The publication archive is damaged: " + common::String::fromUtf8(problem), ErrorKind::payload);
        }
    }
    std::string moveError;
    KAV_LOG_INFO("Moving file to " + active.destination.filename().string());
    if (!platform::TransferSession::commit(outcome.staged, active.destination, &moveError)) {
        return fail(common::String::fromUtf8(moveError), ErrorKind::move);
    }
    // Recorded only once it is in place, and only a download to keep: a stream copy is a
    // temporary file, which the next chapter replaces.
    if (active.audio && !active.audio->isStreamCopy()) {
        if (const AudioFileRecorder& record = audioFileRecorder()) {
            record(active.audio, common::String::fromUtf8(active.destination.string()));
        }
    }
    item->setStatus(common::DownloadStatus::DOWNLOAD_SUCCESSFUL);
    item->setProgress(100);
    DownloadEvent event{DownloadEvent::DownloadEventType::complete, active.audio, item};
    event.eTag = common::String::fromUtf8(outcome.eTag);
    event.lastModified = common::String::fromUtf8(outcome.lastModified);
    // The event names the item captured now, whatever is current when it is delivered.
    platform::mainQueue().post([this, event, audio = active.kind == Kind::audio, item] {
        mPublisher.publish(event);
        if (!audio) return;
        endCurrent(item);
        if (!mCurrent) processDownloadQueue();
    });
    if (active.kind == Kind::audio) savePendingList();
}

void DownloadManager::publishDownloadFailure(const common::String& message,
                                             const std::shared_ptr<common::DownloadItem>& item,
                                             const std::shared_ptr<AudioDownloadItem>& audio,
                                             DownloadEvent::ErrorKind kind, const common::String& eTag,
                                             const common::String& lastModified, long httpStatus,
                                             std::optional<std::uint64_t> roomNeeded) {
    KAV_LOG_WARNING("Completion Handler: Failure");
    DownloadEvent event{DownloadEvent::DownloadEventType::error, audio, item};
    event.error = message.isEmpty() ? common::String(u"The download failed") : message;
    event.errorKind = kind;
    event.httpStatus = httpStatus;
    event.roomNeeded = roomNeeded;
    event.eTag = eTag;
    event.lastModified = lastModified;
    if (audio) endCurrent(item);
    post(event);
    // One failure fails one chapter: the ones waiting go on, each on a later turn (a run of
    // failures does not nest).
    if (audio) {
        platform::mainQueue().post([this] {
            if (!mCurrent) processDownloadQueue();
        });
    }
}

}  // namespace app
