#pragma once

#include "common/text/String.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Image;
}

namespace imprint {

class IMRConfig;

/// The host that turns the editor's composed picture into a video to share. Main thread only.
class SharingDelegate {
public:
    /// Whether the video was made, and its file address when it was.
    using VideoCompletion = std::function<void(bool success, const std::optional<common::String>& videoFile)>;

    virtual ~SharingDelegate() = default;

    /// Starts making the video; true when the work went ahead (the completion then follows),
    /// false when nothing was started.
    virtual bool createVideo(IMRConfig& config, const std::shared_ptr<platform::Image>& picture,
                             VideoCompletion completion) = 0;
};

}  // namespace imprint
