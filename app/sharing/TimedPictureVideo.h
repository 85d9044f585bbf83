#pragma once

#include "sharing/VideoOutcome.h"

#include "common/text/String.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace app {

/// A phrase of a shared selection and where its audio starts in the selection's clip.
struct TimedPhrase {
    common::String text;
    std::int64_t startMs = 0;
};

/// The video of a verse selection's phrases: one text picture per phrase (Images/imageN.jpg),
/// each shown from the frame nearest to its start in the clip to the next one's, the last to
/// the clip's end, then the clip's sound put in (VideoShare/tmp<name>, then VideoShare/<name>).
/// Both folders are emptied first; a failure empties them again and says what failed, so
/// nothing of it is left to share. Blocks: call it off the main thread.
class TimedPictureVideo {
public:
    struct Request {
        std::vector<TimedPhrase> phrases;
        std::filesystem::path clip;
        /// The clip's length: the last picture lasts until it ends.
        std::int64_t clipMs = 0;
        std::filesystem::path imagesFolder;
        std::filesystem::path videoFolder;
        /// A plain file name ending in ".mp4".
        std::string videoName;
        /// The family the text is drawn in; empty for the system's bold sans-serif.
        common::String fontFamily;
        /// Told the share made so far, from 0 to 1, on the making thread.
        std::function<void(double)> progress;
    };

    /// How long each phrase's picture shows: from its start (the first from the clip's start)
    /// to the next phrase's start, the last to the clip's end; starts are kept within the clip
    /// and in order, so the durations add up to the clip's length.
    static std::vector<std::int64_t> durations(const std::vector<TimedPhrase>& phrases, std::int64_t clipMs);
    static VideoOutcome make(const Request& request);

private:
    static VideoOutcome drawPictures(const Request& request, std::vector<std::filesystem::path>& pictures);
    static VideoOutcome writeVideo(const Request& request, const std::vector<std::filesystem::path>& pictures);
};

}  // namespace app
