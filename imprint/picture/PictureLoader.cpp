/*
 * Answers a load from the cache, with a refusal, or by work that ends in the completion. A local
 * file is read and decoded in one worker job; a download gathers its bytes first and then queues
 * only the decoding. Both meet in deliverLater, which returns to the main queue to fill the cache
 * and call back. Two tokens travel along: the ticket's cancelled flag, and a weak reference that
 * expires with the loader.
 */
#include "imprint/picture/PictureLoader.h"

#include "imprint/picture/PictureFile.h"

#include "platform/core/MainQueue.h"
#include "platform/core/SerialQueue.h"
#include "platform/net/HttpClient.h"

#include "common/lang/Log.h"
#include "common/writer/PageEscapes.h"

#include <variant>

namespace imprint {

// The cache is held by reference, like the worker, and has to outlive the loader.
PictureLoader::PictureLoader(PictureCache& cache, platform::SerialQueue& worker, PictureLimits limits)
    : mCache(cache), mWorker(worker), mLimits(limits) {}

namespace {

// The scheme is lowered first, so "HTTPS:" counts too. Plain http is let through here and left for
// HttpClient::refusalFor to judge.
bool isDownload(const common::String& address) {
    const common::String scheme = common::PageEscapes::getUrlScheme(address).toLowerCase();
    return scheme == u"https" || scheme == u"http";
}

}  // namespace

// load relies on this check: an address that passes and is no download has a local path.
std::optional<std::string> PictureLoader::refusal(const common::String& address) {
    if (address.isEmpty()) return std::string("no address");
    if (isDownload(address)) {
        const std::string refused = platform::HttpClient::refusalFor(address.toUtf8());
        if (!refused.empty()) return "the picture cannot be downloaded: " + refused;
        return std::nullopt;
    }
    if (!PictureFile::localPath(address.toUtf8())) return std::string("only local picture files and https addresses are read");
    return std::nullopt;
}

void PictureLoader::deliverLater(std::weak_ptr<bool> alive, std::shared_ptr<std::atomic<bool>> cancelled,
                                 std::shared_ptr<PictureFile::Result> read, const common::String& address,
                                 Completion completion) {
    platform::mainQueue().post([this, alive, cancelled, read, address, completion = std::move(completion)] {
        // The loader's life is tested before mCache is touched. A load cancelled during decoding
        // ends here, its picture neither cached nor handed over.
        if (alive.expired() || cancelled->load()) return;
        if (auto* picture = std::get_if<std::shared_ptr<platform::Image>>(read.get())) {
            mCache.put(address, *picture);
            completion(*picture, {});
        } else {
            KAV_LOG_INFO("IMR: picture not loaded: " + std::get<std::string>(*read));
            completion(nullptr, std::get<std::string>(*read));
        }
    });
}

void PictureLoader::decodeLater(std::shared_ptr<std::vector<std::uint8_t>> bytes, const common::String& address,
                                std::shared_ptr<std::atomic<bool>> cancelled, Completion completion) {
    std::weak_ptr<bool> alive = mAlive;
    // The job works from its own copies, limits included; it uses the loader only to reach
    // deliverLater, whose posted step tests alive before using a member.
    mWorker.async([this, alive, cancelled, bytes, address, limits = mLimits, completion = std::move(completion)]() mutable {
        // Spares the decoding when the ticket was cancelled while the job waited in the queue.
        if (cancelled->load()) return;
        auto read = std::make_shared<PictureFile::Result>(PictureFile::decode(*bytes, limits));
        deliverLater(alive, cancelled, read, address, std::move(completion));
    });
}

void PictureLoader::download(const common::String& address, Ticket& ticket, Completion completion) {
    platform::HttpRequest request;
    request.url = address.toUtf8();
    request.connectTimeout = kConnectTimeout;
    request.lowSpeedTime = kStallTimeout;
    request.totalTimeout = mLimits.maxDownloadTime;
    auto bytes = std::make_shared<std::vector<std::uint8_t>>();
    auto tooLarge = std::make_shared<bool>(false);
    // A box for the handle: the data handler is built before stream() returns the transfer it may
    // have to cancel, so both share a place that is filled afterwards.
    auto transfer = std::make_shared<std::shared_ptr<platform::HttpTransfer>>();
    const std::size_t maxBytes = mLimits.maxBytes;
    std::weak_ptr<bool> alive = mAlive;
    auto cancelled = ticket.mCancelled;
    *transfer = platform::HttpClient::current().stream(
        std::move(request),
        [bytes, tooLarge, transfer, maxBytes](std::string_view data) {
            if (*tooLarge) return;
            // Tested before the chunk is stored, so the buffer stays within maxBytes. With a limit
            // of 100 and 90 bytes held, a chunk of 10 is kept and one of 11 stops the download.
            if (bytes->size() + data.size() > maxBytes) {
                // Stopped at the limit: the rest is never received.
                *tooLarge = true;
                // The box is still empty if data comes before stream() has returned; the flag
                // alone then drops the later chunks.
                if (*transfer) (*transfer)->cancel();
                return;
            }
            bytes->insert(bytes->end(), data.begin(), data.end());
        },
        [this, alive, cancelled, bytes, tooLarge, transfer, address, completion = std::move(completion)](
            const platform::HttpResult& result) mutable {
            // Empties the shared box, so the handlers no longer keep the transfer alive through
            // it.
            transfer->reset();
            if (alive.expired() || cancelled->load()) return;
            std::string error;
            // Asked first, so a download stopped for its size gives that reason, whatever result
            // the cancelling leaves.
            if (*tooLarge) {
                error = "the downloaded picture is larger than the limit";
            } else if (!result.error.empty()) {
                error = "the picture could not be downloaded: " + result.error;
            } else if (!result.ok()) {
                error = "the picture could not be downloaded: status " + std::to_string(result.status);
            }
            if (!error.empty()) {
                KAV_LOG_INFO("IMR: picture not loaded: " + error);
                completion(nullptr, error);
                return;
            }
            decodeLater(bytes, address, cancelled, std::move(completion));
        });
    // The ticket keeps its own reference, through which cancel() reaches the transfer.
    ticket.mTransfer = *transfer;
}

PictureLoader::Ticket PictureLoader::load(const common::String& address, Completion completion) {
    Ticket ticket;
    ticket.mCancelled = std::make_shared<std::atomic<bool>>(false);
    // The cache comes before the refusal test, so an address it holds is answered without being
    // judged again.
    if (auto cached = mCache.get(address)) {
        completion(cached, {});
        return ticket;
    }
    if (auto reason = refusal(address)) {
        completion(nullptr, *reason);
        return ticket;
    }
    if (isDownload(address)) {
        download(address, ticket, std::move(completion));
        return ticket;
    }
    // Dereferenced without a test because refusal() has just found a path for this same address.
    const std::filesystem::path path = *PictureFile::localPath(address.toUtf8());
    std::weak_ptr<bool> alive = mAlive;
    auto cancelled = ticket.mCancelled;
    mWorker.async([this, alive, cancelled, path, address, limits = mLimits, completion = std::move(completion)]() mutable {
        if (cancelled->load()) return;
        auto read = std::make_shared<PictureFile::Result>(PictureFile::read(path, limits));
        deliverLater(alive, cancelled, read, address, std::move(completion));
    });
    return ticket;
}

}  // namespace imprint
