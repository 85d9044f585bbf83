/*
 * Turns a share request into a video in one blocking pass: the still picture if one is needed, the
 * cut clip, its length, then the video made over it. The outer step removes the cut clip whether
 * or not the video was made, and empties both folders after a failure. Phrase starts and the
 * clip's length are both counted over the stretches laid end to end, so they share one time scale.
 */
#include "sharing/VideoShareMaker.h"

#include "sharing/SharedVideoFolder.h"
#include "sharing/SingleImageVideo.h"

#include "platform/audio/GstAudioPlayer.h"
#include "platform/ui/Image.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

namespace app {

namespace {

// Cutting the clip comes first and is quick beside the pictures.
constexpr double kClipShare = 0.1;

}  // namespace

// The offset is the total length of the stretches before the current one. With stretches 1000 to
// 3000 and 6000 to 8000, a timing at 6500 starts at 2000 + 6500 - 6000 = 2500 in the clip.
std::vector<TimedPhrase> VideoShareMaker::phrasesInClip(const rizezivor::Timings& timings,
                                                        const std::vector<AudioClipRange>& ranges) {
    std::vector<TimedPhrase> phrases;
    std::int64_t offset = 0;
    for (const auto& range : ranges) {
        for (std::int32_t i = 0; i < timings.size(); ++i) {
            const auto& timing = timings.get(i);
            if (!timing) continue;
            const std::int64_t start = timing->getStart();
            // The start belongs to the stretch and the end does not, so a timing on the border of
            // two adjoining stretches is taken once.
            if (start < range.startMs || (range.endMs && start >= *range.endMs)) continue;
            const common::String& text = timing->getText();
            phrases.push_back({text.isNull() ? common::String(u"") : text, offset + start - range.startMs});
        }
        if (range.endMs) offset += std::max<std::int64_t>(*range.endMs - range.startMs, 0);
    }
    return phrases;
}

// One stretch without an end is enough to drop the sum so far and read the length of the whole cut
// file, so the clip must have been cut before this is called.
std::optional<std::int64_t> VideoShareMaker::clipLength(const std::vector<AudioClipRange>& ranges,
                                                        const std::filesystem::path& clip) {
    std::int64_t total = 0;
    for (const auto& range : ranges) {
        if (!range.endMs) {
            const auto read = platform::GstAudioPlayer::discoverDuration(common::String::fromUtf8(clip.string()));
            if (!read || *read <= 0) return std::nullopt;
            return static_cast<std::int64_t>(*read);
        }
        total += std::max<std::int64_t>(*range.endMs - range.startMs, 0);
    }
    return total > 0 ? std::optional<std::int64_t>(total) : std::nullopt;
}

VideoOutcome VideoShareMaker::make(const VideoShareRequest& request, const std::function<void(double)>& progress) {
    const bool single = request.kind == MediaShareTypes::singleImageVideo;
    std::shared_ptr<platform::Image> picture = request.picture;
    // Drawn before the clip is cut: a picture that cannot be made cuts nothing.
    if (single && !picture && request.still) picture = request.still->draw(request.videoFolder / request.videoName);
    VideoOutcome outcome = single && !picture
                               ? VideoOutcome::failure("InvalidImage", "the picture of the video could not be made")
                               : madeOverClip(request, picture, progress);
    std::error_code ignored;
    // The clip is only an intermediate file; a failed removal is ignored and leaves the outcome as
    // it is.
    std::filesystem::remove(request.clip.output, ignored);
    if (!outcome.made) {
        // Nothing of this share, nor an earlier share's pictures, stays to be shared.
        SharedVideoFolder::clear(request.videoFolder);
        SharedVideoFolder::clear(request.imagesFolder);
    }
    return outcome;
}

VideoOutcome VideoShareMaker::madeOverClip(const VideoShareRequest& request, const std::shared_ptr<platform::Image>& picture,
                                           const std::function<void(double)>& progress) {
    // Maps a maker's own progress from 0 to 1 onto what is left after the start: with a start of
    // 0.1, a fraction of 0.5 is reported as 0.55. The callbacks refer to the caller's function, so
    // they must not outlive this call.
    const auto step = [&progress](double start) {
        return [&progress, start](double fraction) {
            if (progress) progress(start + (1 - start) * fraction);
        };
    };
    const MediaFileMaker::Result clip = MediaFileMaker::make(request.clip);
    if (!clip.made) return VideoOutcome::failure("AudioError", "the clip of the video could not be cut: " + clip.problem);
    // Read only after the cut, as an open stretch needs the finished file.
    const auto length = clipLength(request.clip.ranges, request.clip.output);
    if (!length) return VideoOutcome::failure("AudioError", "the length of the video's clip could not be read");
    if (progress) progress(kClipShare);
    if (request.kind == MediaShareTypes::singleImageVideo) {
        if (!picture || !SingleImageVideo::store(*picture, request.imagesFolder)) {
            return VideoOutcome::failure("InvalidImage", "the composed picture could not be stored");
        }
        return SingleImageVideo::make({request.imagesFolder, request.videoFolder, request.clip.output, *length,
                                       request.videoName, step(kClipShare)});
    }
    return TimedPictureVideo::make({request.phrases, request.clip.output, *length, request.imagesFolder,
                                    request.videoFolder, request.videoName, request.fontFamily, step(kClipShare)});
}

}  // namespace app
