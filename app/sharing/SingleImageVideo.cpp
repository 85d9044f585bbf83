/*
 * Stores one picture, then makes it into a video as long as the clip, with the clip as its sound.
 * Storing has to come first, because the making reads the picture back from its fixed name in the
 * images folder. The making has two steps, a silent video and then the merge. When it fails, the
 * stored picture is removed too, so another try needs it stored again.
 */
#include "sharing/SingleImageVideo.h"

#include "sharing/PictureVideoWriter.h"
#include "sharing/SharedVideoFolder.h"

#include "imprint/picture/PictureEncoder.h"
#include "platform/ui/Image.h"

#include <fstream>

namespace app {

namespace {

void singleProgress(const SingleImageVideo::Request& request, double fraction) {
    if (request.progress) request.progress(fraction);
}

VideoOutcome singleVideo(const SingleImageVideo::Request& request) {
    if (!SharedVideoFolder::plainName(request.videoName)) {
        return VideoOutcome::failure("InvalidImage", "the video has no name to be written under");
    }
    const auto picture = SingleImageVideo::pictureFile(request.imagesFolder);
    std::error_code error;
    if (!std::filesystem::is_regular_file(picture, error)) {
        return VideoOutcome::failure("InvalidImage", "no picture is stored for the video");
    }
    if (request.clipMs <= 0) return VideoOutcome::failure("InvalidImage", "the clip has no length");
    // The prefix keeps the silent video apart from the final one, as the merge reads the one while
    // writing the other: "a.mp4" is built from "tmpa.mp4".
    const auto silent = request.videoFolder / ("tmp" + request.videoName);
    VideoOutcome outcome = PictureVideoWriter::createVideoFromImage(picture, request.clipMs, silent);
    if (!outcome.made) return outcome;
    singleProgress(request, 0.8);
    outcome = PictureVideoWriter::mergeAudioWithVideo(silent, request.clip, request.videoFolder / request.videoName);
    std::filesystem::remove(silent, error);
    return outcome;
}

}  // namespace

std::filesystem::path SingleImageVideo::pictureFile(const std::filesystem::path& imagesFolder) {
    return imagesFolder / "image.png";
}

bool SingleImageVideo::store(const platform::Image& picture, const std::filesystem::path& imagesFolder) {
    const auto file = pictureFile(imagesFolder);
    std::error_code error;
    // The old picture goes first, so that a failed encoding does not leave it to be used for a new
    // video.
    std::filesystem::remove(file, error);
    const auto bytes = imprint::PictureEncoder::jpeg(picture, 1.0);
    if (!bytes || bytes->empty()) return false;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes->data()), static_cast<std::streamsize>(bytes->size()));
        if (out.flush()) return true;
    }
    std::filesystem::remove(file, error);
    return false;
}

VideoOutcome SingleImageVideo::make(const Request& request) {
    // The clip may lie in the folder being emptied and is still needed for the merge, so it is
    // passed as the file to keep.
    SharedVideoFolder::clear(request.videoFolder, request.clip);
    singleProgress(request, 0);
    VideoOutcome outcome = singleVideo(request);
    if (!outcome.made) {
        SharedVideoFolder::clear(request.videoFolder, request.clip);
        std::error_code ignored;
        std::filesystem::remove(pictureFile(request.imagesFolder), ignored);
        return outcome;
    }
    singleProgress(request, 1);
    return outcome;
}

}  // namespace app
