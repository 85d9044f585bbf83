#include "sharing/AudioVideoFileManager.h"

#include "common/lang/Log.h"

namespace app {

AudioVideoFileManager& AudioVideoFileManager::sharedInstance() {
    static AudioVideoFileManager manager;
    return manager;
}

bool AudioVideoFileManager::createVideo(IMRConfig&, const std::shared_ptr<platform::Image>&,
                                        const std::shared_ptr<BookCollection>& collection, int64_t, int64_t, int64_t,
                                        const std::shared_ptr<rizezivor::Reference>& reference,
                                        const std::shared_ptr<RizezivorPageDelegate>&, AudioVideoFileManagerDelegate*,
                                        const SharingDelegate::VideoCompletion&) {
    if (!collection || !reference) {
        KAV_LOG_WARNING(u"createVideo: No current book collection");
        return false;
    }
    KAV_LOG_WARNING(u"createVideo: no media maker");
    return false;
}

}  // namespace app
