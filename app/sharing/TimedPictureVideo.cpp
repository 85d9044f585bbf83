/*
 * Draws one JPEG per phrase, joins the pictures into a silent video timed by the phrases' starts,
 * then merges the clip's sound into it. The list of files that the drawing step fills is matched
 * by index with the durations in the writing step, so both must follow the order of the phrases.
 * When a step fails, the later ones are skipped and both folders are emptied before its outcome is
 * returned. Progress reaches 0.4 with the last picture, 0.9 with the silent video and 1 after the
 * merge.
 */
#include "sharing/TimedPictureVideo.h"

#include "sharing/ConcatList.h"
#include "sharing/PictureVideoWriter.h"
#include "sharing/SharedVideoFolder.h"
#include "sharing/TextPicture.h"

#include <algorithm>

namespace app {

namespace {

void timedProgress(const TimedPictureVideo::Request& request, double fraction) {
    if (request.progress) request.progress(std::clamp(fraction, 0.0, 1.0));
}

// Drawing the pictures is most of the waiting before the encoder starts.
constexpr double kPicturesShare = 0.4;
constexpr double kEncodingShare = 0.5;

}  // namespace

// Starts are put in order first, then subtracted from one another. Starts of 500, 2000 and 1500 in
// a clip of 5000 become 0, 2000 and 2000, which gives lengths of 2000, 0 and 3000.
std::vector<std::int64_t> TimedPictureVideo::durations(const std::vector<TimedPhrase>& phrases, std::int64_t clipMs) {
    // A negative length counts as 0, which keeps the upper bound of the clamp below from falling
    // under its lower one.
    const std::int64_t end = std::max<std::int64_t>(clipMs, 0);
    std::vector<std::int64_t> starts;
    for (const auto& phrase : phrases) {
        const std::int64_t floor = starts.empty() ? 0 : starts.back();
        starts.push_back(starts.empty() ? 0 : std::clamp(phrase.startMs, floor, end));
    }
    std::vector<std::int64_t> lengths;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        lengths.push_back((i + 1 < starts.size() ? starts[i + 1] : end) - starts[i]);
    }
    return lengths;
}

VideoOutcome TimedPictureVideo::drawPictures(const Request& request, std::vector<std::filesystem::path>& pictures) {
    for (std::size_t i = 0; i < request.phrases.size(); ++i) {
        const auto file = request.imagesFolder / ("image" + std::to_string(i + 1) + ".jpg");
        if (!TextPicture::save(request.phrases[i].text, request.fontFamily, file)) {
            return VideoOutcome::failure("ImageLoadError", "the picture of phrase " + std::to_string(i + 1) +
                                                               " could not be drawn or saved");
        }
        pictures.push_back(file);
        timedProgress(request, kPicturesShare * static_cast<double>(i + 1) / static_cast<double>(request.phrases.size()));
    }
    return VideoOutcome::success({});
}

VideoOutcome TimedPictureVideo::writeVideo(const Request& request, const std::vector<std::filesystem::path>& pictures) {
    const auto lengths = durations(request.phrases, request.clipMs);
    std::vector<ListedPicture> listed;
    // The index is valid for both lists, as this step runs only after a picture was saved for each
    // phrase.
    for (std::size_t i = 0; i < pictures.size(); ++i) listed.push_back({pictures[i], lengths[i]});
    const auto silent = request.videoFolder / ("tmp" + request.videoName);
    VideoOutcome outcome = PictureVideoWriter::createVideoFromImages(listed, silent);
    if (!outcome.made) return outcome;
    timedProgress(request, kPicturesShare + kEncodingShare);
    outcome = PictureVideoWriter::mergeAudioWithVideo(silent, request.clip, request.videoFolder / request.videoName);
    std::error_code ignored;
    // The silent video goes whether or not the merge worked, and a failed removal does not change
    // the outcome.
    std::filesystem::remove(silent, ignored);
    return outcome;
}

VideoOutcome TimedPictureVideo::make(const Request& request) {
    // Checked before the folders are cleared, so a refused name leaves their contents alone.
    if (!SharedVideoFolder::plainName(request.videoName)) {
        return VideoOutcome::failure("NoImages", "the video has no name to be written under");
    }
    // The clip is passed along because it may lie in one of these folders and the merge still has
    // to read it.
    SharedVideoFolder::clear(request.imagesFolder, request.clip);
    SharedVideoFolder::clear(request.videoFolder, request.clip);
    timedProgress(request, 0);
    VideoOutcome outcome = request.phrases.empty() ? VideoOutcome::failure("NoImages", "the selection has no timed phrase")
                           : request.clipMs <= 0   ? VideoOutcome::failure("NoImages", "the clip has no length")
                                                   : VideoOutcome::success({});
    std::vector<std::filesystem::path> pictures;
    if (outcome.made) outcome = drawPictures(request, pictures);
    if (outcome.made) outcome = writeVideo(request, pictures);
    if (!outcome.made) {
        SharedVideoFolder::clear(request.imagesFolder, request.clip);
        SharedVideoFolder::clear(request.videoFolder, request.clip);
        return outcome;
    }
    timedProgress(request, 1);
    return outcome;
}

}  // namespace app
