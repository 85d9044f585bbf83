#include "imprint/picture/PictureLoader.h"

#include "imprint/picture/PictureFile.h"

#include "platform/core/MainQueue.h"
#include "platform/core/SerialQueue.h"

#include "common/lang/Log.h"
#include "common/writer/PageEscapes.h"

#include <variant>

namespace imprint {

PictureLoader::PictureLoader(PictureCache& cache, platform::SerialQueue& worker, PictureLimits limits)
    : mCache(cache), mWorker(worker), mLimits(limits) {}

std::optional<std::string> PictureLoader::refusal(const common::String& address) {
    if (address.isEmpty()) return std::string("no address");
    const common::String scheme = common::PageEscapes::getUrlScheme(address);
    if (scheme == u"https") return std::string("pictures from the network are not fetched yet");
    if (!PictureFile::localPath(address.toUtf8())) return std::string("only local picture files are read");
    return std::nullopt;
}

PictureLoader::Ticket PictureLoader::load(const common::String& address, Completion completion) {
    Ticket ticket;
    ticket.mCancelled = std::make_shared<std::atomic<bool>>(false);
    if (auto cached = mCache.get(address)) {
        completion(cached, {});
        return ticket;
    }
    if (auto reason = refusal(address)) {
        completion(nullptr, *reason);
        return ticket;
    }
    const std::filesystem::path path = *PictureFile::localPath(address.toUtf8());
    std::weak_ptr<bool> alive = mAlive;
    auto cancelled = ticket.mCancelled;
    mWorker.async([this, alive, cancelled, path, address, limits = mLimits, completion = std::move(completion)]() mutable {
        if (cancelled->load()) return;
        auto read = std::make_shared<PictureFile::Result>(PictureFile::read(path, limits));
        platform::mainQueue().post([this, alive, cancelled, read, address, completion = std::move(completion)] {
            if (alive.expired() || cancelled->load()) return;
            if (auto* picture = std::get_if<std::shared_ptr<platform::Image>>(read.get())) {
                mCache.put(address, *picture);
                completion(*picture, {});
            } else {
                KAV_LOG_INFO("IMR: picture not loaded: " + std::get<std::string>(*read));
                completion(nullptr, std::get<std::string>(*read));
            }
        });
    });
    return ticket;
}

}  // namespace imprint
