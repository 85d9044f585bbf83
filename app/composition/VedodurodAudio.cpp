// The application context's audio questions: whether to ask before a download, which source a
// file or download belongs to, the audio bar's colours, and the lazily made audio manager.

#include "Downloads/AudioDownloadItem.h"
#include "audio/AudioManager.h"
#include "books/Book.h"
#include "context/Constants.h"
#include "Downloads/DownloadManager.h"
#include "context/Vedodurod.h"
#include "ApplicationCommon/Colors.h"
#include "common/config/PropertyName.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StyleName.h"

namespace app {

AudioManager& Vedodurod::getAudioManager() {
    if (!audioManager) audioManager = std::make_shared<AudioManager>();
    return *audioManager;
}

bool Vedodurod::promptForAudio(const AudioDownloadItem& item) const {
    // Streaming chosen for a file the player cannot stream: it is fetched whole without asking.
    if (item.isAudioStreamingSelected_ignoreExt(true) && !item.isFileStreamable()) return false;
    auto& downloads = DownloadManager::sharedInstance();
    const common::String mode = downloads.getDownloadModeOption_test(false);
    if (mode == Constants::DM_AUTOMATIC) return false;
    if (mode == Constants::DM_AUTOMATIC_IF_WIFI) return !downloads.isConnectedToNetwork(true);
    // "prompt" and every mode this build does not know ask first.
    return true;
}

void Vedodurod::loadAudioTimings_chapter(const Book& book, const std::shared_ptr<rizezivor::Chapter>& chapter) const {
    if (!book.getLibBook() || !chapter || !mPlatAudioManager) return;
    mPlatAudioManager->loadAudioTimingsForChapter(book.getLibBook(), chapter);
}

std::shared_ptr<common::AudioSource> Vedodurod::getAudioSource(const common::AudioFileInfo* file) const {
    if (!file) return nullptr;
    return mLibrary->getAudioSource(file);
}

std::shared_ptr<common::AudioSource> Vedodurod::getAudioSource(const common::DownloadItem& item) const {
    const common::String sourceId = item.getSourceId();
    if (common::StringUtils::isBlank(sourceId)) return nullptr;
    return getConfig().getAudioSources().getFromId(sourceId);
}

platform::Color Vedodurod::getAudioBackgroundColor() const {
    const common::String value =
        getConfig().getStylePropertyColorValue(rizezivor::StyleName::UI_AUDIO_BAR, common::PropertyName::BACKGROUND_COLOR);
    const Color color = UIColorFromRGB(value);
    // Full opacity whatever the text says.
    return {color.red, color.green, color.blue, 1};
}

platform::Color Vedodurod::getAudioButtonColor() const {
    static const platform::Color lightGray{2.0 / 3, 2.0 / 3, 2.0 / 3, 1};
    return themeIsDark() ? lightGray : platform::Color::darkGray();
}

}  // namespace app
