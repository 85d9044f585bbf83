/*
 * Makes videos by building ffmpeg argument vectors and running each to its end. The two picture
 * paths take the size from a picture and count whole frames, then encode a silent video; the merge
 * puts an audio stream beside it without encoding again. Several pictures go in through a list
 * file written next to the output, a single one directly. Each path ends in the same run step,
 * which turns the program's result into an outcome. No state is kept between calls.
 */
#include "sharing/PictureVideoWriter.h"

#include "sharing/VideoFrames.h"

#include "imprint/picture/PictureFile.h"
#include "platform/audio/CommandRunner.h"

#include <algorithm>
#include <fstream>
#include <variant>

namespace app {

namespace {

const std::vector<std::string> kWriterStart = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};

// The order of the parts matters: ffmpeg applies an option to the next file named after it, so
// input options have to stand before their -i and encoder options before the output.
std::vector<std::string> writerCommand(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> argv = kWriterStart;
    for (const auto& part : parts) argv.insert(argv.end(), part.begin(), part.end());
    return argv;
}

// The path is made absolute because the concat demuxer would look for a relative name beside the
// list file, not in the working directory.
std::string writerFile(const std::filesystem::path& file) { return "file:" + std::filesystem::absolute(file).string(); }

/// The encoder's settings, the same for both kinds: H.264 in 4:2:0 at 30 frames a second. The
/// silent video is only read by the merge, so its index is not moved to the front.
std::vector<std::string> writerEncoding(PictureVideoWriter::Size size, std::int64_t frames, const std::string& before = {}) {
    // Text in `before` has to end with a comma, as it is put straight in front of the fps filter.
    // Scaling goes to exactly this size, so a picture of another shape is stretched; 4:2:0 needs
    // both sides even.
    return {"-vf", before + "fps=30,scale=" + std::to_string(size.width) + ":" + std::to_string(size.height) + ",format=yuv420p",
            "-frames:v", std::to_string(frames), "-r", "30", "-c:v", "libx264", "-preset", "veryfast",
            "-tune", "stillimage", "-an", "-f", "mp4"};
}

bool writerHasContent(const std::filesystem::path& file) {
    std::error_code error;
    // On an error file_size gives the largest value, which is greater than zero, so the error has
    // to be tested after it.
    return std::filesystem::is_regular_file(file, error) && std::filesystem::file_size(file, error) > 0 && !error;
}

void writerRemove(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
}

}  // namespace

std::optional<PictureVideoWriter::Size> PictureVideoWriter::videoSize(const std::filesystem::path& picture) {
    const auto read = imprint::PictureFile::read(picture);
    const auto* image = std::get_if<std::shared_ptr<platform::Image>>(&read);
    if (!image || !*image || (*image)->width() <= 0 || (*image)->height() <= 0) return std::nullopt;
    const auto [width, height] = VideoFrames::size((*image)->width(), (*image)->height());
    return Size{width, height};
}

// Each start is rounded from the summed milliseconds, so rounding errors do not add up over many
// pictures. Two pictures of 1010 ms start at frames 0 and 30 (30.3 rounded) and the total is 61
// (60.6 rounded up), which gives them 30 and 31 frames. A negative duration counts as zero, so the
// starts do not run backwards.
PictureVideoWriter::Timeline PictureVideoWriter::timeline(const std::vector<ListedPicture>& pictures) {
    Timeline line;
    std::int64_t startMs = 0;
    for (const auto& picture : pictures) {
        line.startFrames.push_back(VideoFrames::frameAt(startMs));
        startMs += std::max<std::int64_t>(picture.durationMs, 0);
    }
    line.totalFrames = VideoFrames::framesCovering(startMs);
    return line;
}

std::optional<std::string> PictureVideoWriter::encoderList(const std::vector<ListedPicture>& pictures) {
    const Timeline line = timeline(pictures);
    std::string text = "ffconcat version 1.0\n";
    std::string last;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A picture lasts until the next one's start, the last until the total. A first picture of
        // 10 ms gets no frame, as the next one also starts at frame 0 (0.3 rounded).
        const std::int64_t end = i + 1 < pictures.size() ? line.startFrames[i + 1] : line.totalFrames;
        const std::int64_t frames = end - line.startFrames[i];
        if (frames <= 0) continue;
        const std::string name = writerFile(pictures[i].picture);
        // The length of 3 is given so that the NUL is searched for too. A line break in a name
        // would start a new directive in the list.
        if (name.find_first_of(std::string_view("\n\r\0", 3)) != std::string::npos) return std::nullopt;
        // Read at 30 frames a second, the durations are whole frames and no time is rounded.
        char seconds[32];
        last = "file " + ConcatList::quoted(name) + "\noption framerate 30\n";
        text += last + "duration " + VideoFrames::secondsText(frames, seconds) + "\n";
    }
    if (last.empty()) return std::nullopt;
    // The last picture is named once more without a duration, because the concat demuxer may
    // otherwise not hold it for its full time; the frame limit cuts off what this adds.
    return text + last;
}

// The list names absolute files with a protocol prefix, which the demuxer refuses unless -safe is
// 0.
std::vector<std::string> PictureVideoWriter::picturesArguments(const std::filesystem::path& list, Size size,
                                                               std::int64_t frames, const std::filesystem::path& output) {
    // One filter graph for all pictures: a picture of another size is scaled into the first's
    // instead of the graph being made again (which loses the frames counted so far).
    return writerCommand({{"-reinit_filter", "0", "-protocol_whitelist", "file", "-f", "concat", "-safe", "0", "-i",
                           writerFile(list)},
                          writerEncoding(size, frames), {writerFile(output)}});
}

// The loop count is of repeats after the first frame: a video of 90 frames asks for 89.
std::vector<std::string> PictureVideoWriter::pictureArguments(const std::filesystem::path& picture, Size size,
                                                              std::int64_t frames, const std::filesystem::path& output) {
    // The picture is decoded once and its frame repeated, rather than read again for every frame.
    const std::string repeat = "loop=loop=" + std::to_string(std::max<std::int64_t>(frames - 1, 0)) + ":size=1:start=0,";
    return writerCommand({{"-protocol_whitelist", "file", "-framerate", "30", "-i", writerFile(picture)},
                          writerEncoding(size, frames, repeat), {writerFile(output)}});
}

std::vector<std::string> PictureVideoWriter::mergeArguments(const std::filesystem::path& video,
                                                            const std::filesystem::path& audio,
                                                            const std::filesystem::path& output) {
    // The protocol limit holds for one input, so it is given for both. The maps take the first
    // video stream of one file and the first audio stream of the other, and the run fails if
    // either is absent. With the index at the front, playing can begin before the whole file has
    // arrived.
    return writerCommand({{"-protocol_whitelist", "file", "-i", writerFile(video), "-protocol_whitelist", "file", "-i",
                           writerFile(audio), "-map", "0:v:0", "-map", "1:a:0", "-c", "copy", "-movflags", "+faststart",
                           "-f", "mp4", writerFile(output)}});
}

// A good exit status is not enough: the output also has to exist and hold bytes. On failure the
// output path is removed even when the program did not start, so an older file of that name goes
// too.
VideoOutcome PictureVideoWriter::run(const std::vector<std::string>& argv, const std::filesystem::path& output,
                                     const char* domain, const char* what) {
    const auto result = platform::CommandRunner::shared().run(argv, TimeLimit, platform::CommandRunner::Priority::background);
    std::string problem;
    if (!result.started) {
        problem = std::string("ffmpeg could not be started to make ") + what;
    } else if (result.timedOut) {
        problem = std::string("ffmpeg ran too long making ") + what;
    } else if (!result.succeeded()) {
        problem = std::string("ffmpeg failed making ") + what;
    } else if (!writerHasContent(output)) {
        problem = std::string("ffmpeg made no file for ") + what;
    }
    if (problem.empty()) return VideoOutcome::success(output);
    writerRemove(output);
    return VideoOutcome::failure(domain, problem);
}

VideoOutcome PictureVideoWriter::createVideoFromImages(const std::vector<ListedPicture>& pictures,
                                                       const std::filesystem::path& output) {
    if (pictures.empty()) return VideoOutcome::failure("NoImages", "the video has no pictures");
    const auto size = videoSize(pictures.front().picture);
    if (!size) return VideoOutcome::failure("InvalidFirstImage", "the first picture of the video cannot be read");
    // Only the first picture has been decoded by now; here each is checked just for being there
    // and not empty.
    for (const auto& picture : pictures) {
        if (!writerHasContent(picture.picture)) {
            return VideoOutcome::failure("ImageLoadError", "a picture of the video is missing: " + picture.picture.string());
        }
    }
    const auto text = encoderList(pictures);
    if (!text) return VideoOutcome::failure("NoImages", "the video's pictures give no frame");
    const std::filesystem::path list = output.parent_path() / (output.filename().string() + ".list");
    {
        // The flush shows a failed write, such as on a full disk, and the scope closes the file
        // before ffmpeg opens it.
        std::ofstream out(list, std::ios::binary | std::ios::trunc);
        out << *text;
        if (!out.flush()) {
            writerRemove(list);
            return VideoOutcome::failure("EncodeError", "the list of the video's pictures cannot be written");
        }
    }
    const VideoOutcome outcome = run(picturesArguments(list, *size, timeline(pictures).totalFrames, output), output,
                                     "EncodeError", "the video of the pictures");
    writerRemove(list);
    return outcome;
}

VideoOutcome PictureVideoWriter::createVideoFromImage(const std::filesystem::path& picture, std::int64_t durationMs,
                                                      const std::filesystem::path& output) {
    const auto size = videoSize(picture);
    if (!size) return VideoOutcome::failure("InvalidImage", "the picture of the video cannot be read");
    const std::int64_t frames = VideoFrames::framesCovering(durationMs);
    if (frames <= 0) return VideoOutcome::failure("EncodeError", "the video would have no frame");
    return run(pictureArguments(picture, *size, frames, output), output, "EncodeError", "the video of the picture");
}

VideoOutcome PictureVideoWriter::mergeAudioWithVideo(const std::filesystem::path& video,
                                                     const std::filesystem::path& audio,
                                                     const std::filesystem::path& output) {
    if (!writerHasContent(video)) return VideoOutcome::failure("MergeError", "the silent video is missing");
    if (!writerHasContent(audio)) return VideoOutcome::failure("MergeError", "the sound of the video is missing");
    return run(mergeArguments(video, audio, output), output, "MergeError", "the video with its sound");
}

}  // namespace app
