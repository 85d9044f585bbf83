#pragma once

#include "interfaces/MediaShareTypes.h"
#include "sharing/MediaFileMaker.h"
#include "sharing/SelectionPicture.h"
#include "sharing/TimedPictureVideo.h"
#include "sharing/VideoOutcome.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Image;
}
namespace rizezivor {
class Timings;
}

namespace app {

/// A share of verses as a video: the clip to cut and what the pictures show.
struct VideoShareRequest {
    /// The chapter audio and its stretches; `output` is where the clip is cut to (inside
    /// `videoFolder`; it is removed when the video is made or has failed).
    MediaMakeRequest clip;
    /// `video` (a picture per phrase) or `singleImageVideo` (one composed picture).
    MediaShareTypes kind = MediaShareTypes::video;
    std::vector<TimedPhrase> phrases;
    common::String fontFamily;
    /// The composed picture of `singleImageVideo`; without one, `still` is drawn here.
    std::shared_ptr<platform::Image> picture;
    std::optional<SelectionPicture> still;
    std::filesystem::path imagesFolder;
    std::filesystem::path videoFolder;
    std::string videoName;
};

/// Makes a video share off the main thread: the selection's picture drawn when it has none, the
/// clip (MediaFileMaker), then the video of the phrases or of the composed picture over it.
/// Blocks: call it on a worker.
class VideoShareMaker {
public:
    /// The timings that start inside the clip's stretches, in the clip's order, each with its
    /// start in the clip (the stretches laid end to end).
    static std::vector<TimedPhrase> phrasesInClip(const rizezivor::Timings& timings,
                                                  const std::vector<AudioClipRange>& ranges);
    /// The clip's length: the stretches' lengths added, or, when a stretch runs to the end of
    /// the file, the length of the cut clip as GStreamer reads it; none when neither is known.
    static std::optional<std::int64_t> clipLength(const std::vector<AudioClipRange>& ranges,
                                                  const std::filesystem::path& clip);
    static VideoOutcome make(const VideoShareRequest& request, const std::function<void(double)>& progress);

private:
    /// The clip cut, then the video over it of the phrases or of the picture.
    static VideoOutcome madeOverClip(const VideoShareRequest& request, const std::shared_ptr<platform::Image>& picture,
                                     const std::function<void(double)>& progress);
};

}  // namespace app
