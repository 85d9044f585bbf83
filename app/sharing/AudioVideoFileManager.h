#pragma once

#include "pages/MediaShareTypes.h"
#include "sharing/SharingDelegate.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class Image;
}

namespace rizezivor {
class Reference;
}

namespace app {

class AudioDownloadItem;
class AudioInfo;
class BookCollection;
class IMRConfig;
class RizezivorPageDelegate;

/// What the media maker asks of the page that started it: to clear its selection when no
/// video can be made.
class AudioVideoFileManagerDelegate {
public:
    virtual ~AudioVideoFileManagerDelegate() = default;
    virtual void clearSelectedTextItems() = 0;

    // Media from the contents page: asking before a download, and sharing what was made.
    /// Asks the reader whether to download the audio the media needs; on consent starts the
    /// download and sharing. Nothing by default.
    virtual void showDownloadAlert(const std::shared_ptr<AudioDownloadItem>& item, const common::String& sourcePath,
                                   const common::String& outputFileName, const std::shared_ptr<AudioInfo>& audioInfo,
                                   const std::shared_ptr<BookCollection>& bookCollection,
                                   const std::shared_ptr<rizezivor::Reference>& reference, MediaShareTypes action) {
        (void)item, (void)sourcePath, (void)outputFileName, (void)audioInfo, (void)bookCollection, (void)reference,
            (void)action;
    }
    /// Shares the finished media. Nothing by default.
    virtual void shareMedia_mediaToShare_action(const std::vector<common::String>& mediaToShare, MediaShareTypes action) {
        (void)mediaToShare, (void)action;
    }
};

/// The app's media maker: turns a composed picture and the chapter audio of a reference into a
/// video to share. Its least form makes no video (there is no media encoder on this desktop
/// build): it refuses, logging why, and never calls the completion. Main thread only.
class AudioVideoFileManager {
public:
    static AudioVideoFileManager& sharedInstance();

    /// The reading screen that progress and alerts go to.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;

    /// False with the log line "createVideo: No current book collection" without a collection
    /// or reference; false with "createVideo: no media maker" otherwise.
    /// Downloads the audio and then makes and shares the media through the delegate. Its least
    /// form: no media maker, logged; the delegate is never called.
    void downloadAndShareAudio(const std::shared_ptr<AudioDownloadItem>& item, const common::String& sourcePath,
                               const common::String& outputFileName, const std::shared_ptr<AudioInfo>& audioInfo,
                               const std::shared_ptr<BookCollection>& bookCollection, int64_t bookNumber,
                               const std::shared_ptr<rizezivor::Reference>& reference,
                               AudioVideoFileManagerDelegate* delegate, MediaShareTypes action);

    bool createVideo(IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                     const std::shared_ptr<BookCollection>& collection, int64_t bookNumber, int64_t chapterNumber,
                     int64_t tabNumber, const std::shared_ptr<rizezivor::Reference>& reference,
                     const std::shared_ptr<RizezivorPageDelegate>& reader, AudioVideoFileManagerDelegate* delegate,
                     const SharingDelegate::VideoCompletion& completion);
};

}  // namespace app
