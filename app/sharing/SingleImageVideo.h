#pragma once

#include "sharing/VideoOutcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class Image;
}

namespace app {

/// The video of one composed picture for the whole of a clip, with the clip as its sound. The
/// picture is stored first (Images/"image.png", JPEG data at full quality, as the editor
/// hands it over); the video has ceil(30 x the clip's length) frames, so the clip is never cut.
/// A failure empties VideoShare and removes the stored picture, so that nothing of it, nor an
/// earlier picture, is shared. Blocks: call it off the main thread.
class SingleImageVideo {
public:
    static std::filesystem::path pictureFile(const std::filesystem::path& imagesFolder);
    /// Removes the earlier picture, then stores this one; false, with no picture stored, when
    /// it cannot be encoded or written.
    static bool store(const platform::Image& picture, const std::filesystem::path& imagesFolder);

    struct Request {
        std::filesystem::path imagesFolder;
        std::filesystem::path videoFolder;
        std::filesystem::path clip;
        std::int64_t clipMs = 0;
        /// A plain file name ending in ".mp4".
        std::string videoName;
        std::function<void(double)> progress;
    };
    static VideoOutcome make(const Request& request);
};

}  // namespace app
