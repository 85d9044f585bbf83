// What the contents tab asks of the contents model: the pages of its screens, an item's audio
// and the verse of the day for the text-over-image editor.
#include "contents/Contents.h"

#include "sharing/AudioVideoFileManager.h"
#include "common/lang/Log.h"

namespace app {

common::String Contents::getCurrentScreenHtml() const {
    // The contents page writer writes no screens in this build.
    return u"";
}

common::String Contents::moveToScreenHtml(const common::String& id) {
    moveToScreen(id);
    return getCurrentScreenHtml();
}

std::optional<common::String> Contents::getContentsAudioFilename_index(int) const { return std::nullopt; }

void Contents::setVerseOfDayForEdit_avDelegate(const std::weak_ptr<AudioVideoFileManagerDelegate>& delegate) {
    if (!mLastVod) return;
    mVodDelegate = delegate;
}

void AudioVideoFileManager::downloadAndShareAudio(const std::shared_ptr<AudioDownloadItem>&, const common::String&,
                                                  const common::String&, const std::shared_ptr<AudioInfo>&,
                                                  const std::shared_ptr<BookCollection>&, int64_t,
                                                  const std::shared_ptr<rizezivor::Reference>&,
                                                  AudioVideoFileManagerDelegate*, MediaShareTypes) {
    KAV_LOG_INFO(u"downloadAndShareAudio: no media maker");
}

}  // namespace app
