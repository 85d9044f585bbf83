// The media maker's share of the contents tab: sharing an item's audio.
#include "sharing/AudioVideoFileManager.h"
#include "common/lang/Log.h"

namespace app {

void AudioVideoFileManager::downloadAndShareAudio(const std::shared_ptr<AudioDownloadItem>&, const common::String&,
                                                  const common::String&, const std::shared_ptr<AudioInfo>&,
                                                  const std::shared_ptr<BookCollection>&, int64_t,
                                                  const std::shared_ptr<rizezivor::Reference>&,
                                                  AudioVideoFileManagerDelegate*, MediaShareTypes) {
    KAV_LOG_INFO(u"downloadAndShareAudio: no media maker");
}

}  // namespace app
