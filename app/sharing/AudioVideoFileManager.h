#pragma once

#include "sharing/SharingDelegate.h"

#include <cstdint>
#include <memory>

namespace platform {
class Image;
}

namespace rizezivor {
class Reference;
}

namespace app {

class BookCollection;
class IMRConfig;
class RizezivorPageDelegate;

/// What the media maker asks of the page that started it: to clear its selection when no
/// video can be made.
class AudioVideoFileManagerDelegate {
public:
    virtual ~AudioVideoFileManagerDelegate() = default;
    virtual void clearSelectedTextItems() = 0;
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
    bool createVideo(IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                     const std::shared_ptr<BookCollection>& collection, int64_t bookNumber, int64_t chapterNumber,
                     int64_t tabNumber, const std::shared_ptr<rizezivor::Reference>& reference,
                     const std::shared_ptr<RizezivorPageDelegate>& reader, AudioVideoFileManagerDelegate* delegate,
                     const SharingDelegate::VideoCompletion& completion);
};

}  // namespace app
