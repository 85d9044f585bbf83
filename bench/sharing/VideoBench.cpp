// The shared videos beside ffmpeg's own command for the same file, in one run: a 1-minute video
// of 30 timed 640 x 480 text pictures with its clip beside one concat-demuxer command over the
// same pictures and audio; one text picture drawn and encoded; a 30 s video of one 1080 x 1080
// picture beside `ffmpeg -loop 1`. Timed by the wall clock (the work is in child programs).
// Meaningful only in a build without sanitizers.
#include "sharing/ConcatList.h"
#include "sharing/SingleImageVideo.h"
#include "sharing/TextPicture.h"
#include "sharing/TimedPictureVideo.h"

#include "imprint/picture/PictureEncoder.h"
#include "platform/audio/CommandRunner.h"
#include "platform/ui/Image.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The folder is made on the first call and shared by every benchmark of the run. The process id in
// its name keeps two runs at once from writing over each other's files. The subfolders are made
// here because neither an ofstream nor ffmpeg creates a missing folder for its output; "peer"
// keeps the files of the ffmpeg commands apart from those of the app's own makers.
const std::filesystem::path& benchFolder() {
    static const std::filesystem::path folder = [] {
        auto made = std::filesystem::temp_directory_path() / ("kav-video-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(made / "Images");
        std::filesystem::create_directories(made / "VideoShare");
        std::filesystem::create_directories(made / "peer");
        return made;
    }();
    return folder;
}

void benchRun(const std::vector<std::string>& argv) {
    platform::CommandRunner::shared().run(argv, std::chrono::minutes(5));
}

/// A tone of that many seconds as an AAC clip, made once.
std::filesystem::path benchClip(int seconds) {
    const auto clip = benchFolder() / ("clip" + std::to_string(seconds) + ".m4a");
    if (!std::filesystem::exists(clip)) {
        // The "file:" prefix has ffmpeg take the rest as a plain path, even if it holds a colon.
        benchRun({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                  "sine=frequency=440:duration=" + std::to_string(seconds), "-c:a", "aac", "file:" + clip.string()});
    }
    return clip;
}

// Thirty phrases about two seconds apart, with uneven gaps: the times run 0, 2037, 4074, 6000, so
// the gaps repeat as 2037, 2037, 1926 ms. They must stay ascending and below the 60000 ms the
// callers give as the length; the last is 29 * 2000 + 2 * 37 = 58074.
std::vector<app::TimedPhrase> benchPhrases() {
    std::vector<app::TimedPhrase> phrases;
    for (int i = 0; i < 30; ++i) {
        phrases.push_back({common::String::fromUtf8("Phrase " + std::to_string(i + 1) +
                                                    " of the chapter, long enough to take two lines"),
                           i * 2000 + (i % 3) * 37});
    }
    return phrases;
}

void TimedPictureVideoOfOneMinute(benchmark::State& state) {
    const auto clip = benchClip(60);
    app::TimedPictureVideo::Request request{benchPhrases(), clip, 60000, benchFolder() / "Images",
                                            benchFolder() / "VideoShare", "share.mp4", u"", nullptr};
    for (auto _ : state) {
        const auto outcome = app::TimedPictureVideo::make(request);
        if (!outcome.made) state.SkipWithError(outcome.problem.c_str());
    }
}
BENCHMARK(TimedPictureVideoOfOneMinute)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void FfmpegConcatOfOneMinute(benchmark::State& state) {
    const auto clip = benchClip(60);
    // The same pictures, drawn once, in one list with their durations.
    std::vector<app::ListedPicture> pictures;
    const auto phrases = benchPhrases();
    // Taken from the maker's own calculation, so that both videos hold each picture equally long.
    // Entry i belongs to phrase i.
    const auto durations = app::TimedPictureVideo::durations(phrases, 60000);
    for (std::size_t i = 0; i < phrases.size(); ++i) {
        const auto file = benchFolder() / "peer" / ("image" + std::to_string(i + 1) + ".jpg");
        app::TextPicture::save(phrases[i].text, u"", file);
        pictures.push_back({file, durations[i]});
    }
    const auto list = benchFolder() / "peer" / "list.txt";
    // The unnamed stream is closed at the end of this statement, so the list is wholly on disk
    // before ffmpeg reads it.
    std::ofstream(list) << *app::ConcatList::write(pictures);
    const auto out = benchFolder() / "peer" / "concat.mp4";
    for (auto _ : state) {
        // "-safe 0" lets the list name absolute paths, and fps=30 repeats each picture into a
        // steady frame rate. The clip is already AAC, so its audio is copied and only the video is
        // encoded. "-y" lets later iterations write over the first one's file.
        benchRun({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "concat", "-safe", "0", "-i", list.string(), "-i",
                  clip.string(), "-vf", "fps=30,format=yuv420p", "-c:v", "libx264", "-preset", "veryfast", "-tune",
                  "stillimage", "-c:a", "copy", out.string()});
    }
}
BENCHMARK(FfmpegConcatOfOneMinute)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void TextPictureDrawnAndEncoded(benchmark::State& state) {
    const auto file = benchFolder() / "one.jpg";
    int i = 0;
    for (auto _ : state) {
        // The counter gives each iteration a different text, so no picture can be reused from the
        // one before.
        benchmark::DoNotOptimize(app::TextPicture::save(
            common::String::fromUtf8("In the beginning was the Word, and the Word was with God " + std::to_string(i++)),
            u"", file));
    }
}
BENCHMARK(TextPictureDrawnAndEncoded)->Unit(benchmark::kMillisecond);

// An opaque square whose red grows with the column and green with the row, blue staying constant.
std::shared_ptr<platform::Image> benchSquare() {
    // The size_t makes the whole product, 4,665,600 bytes, be worked out in that type.
    std::vector<std::uint8_t> rgba(std::size_t(1080) * 1080 * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const std::size_t pixel = i / 4;
        // Worked from left to right: the column comes first, then its scaling to a byte. Column
        // 540 gives 540 * 255 / 1080 = 127, and the last, 1079, gives 254, so the value always
        // fits.
        rgba[i] = static_cast<std::uint8_t>(pixel % 1080 * 255 / 1080);
        rgba[i + 1] = static_cast<std::uint8_t>(pixel / 1080 * 255 / 1080);
        rgba[i + 2] = 0x7A;
        rgba[i + 3] = 255;
    }
    return std::make_shared<platform::Image>(1080, 1080, std::move(rgba));
}

void SingleImageVideoOf30Seconds(benchmark::State& state) {
    const auto clip = benchClip(30);
    const auto square = benchSquare();
    app::SingleImageVideo::Request request{benchFolder() / "Images", benchFolder() / "VideoShare", clip, 30000,
                                           "single.mp4", nullptr};
    for (auto _ : state) {
        // Storing the picture is inside the loop, so its cost counts in this time; the peer below
        // encodes its JPEG once, before its loop.
        app::SingleImageVideo::store(*square, request.imagesFolder);
        const auto outcome = app::SingleImageVideo::make(request);
        if (!outcome.made) state.SkipWithError(outcome.problem.c_str());
    }
}
BENCHMARK(SingleImageVideoOf30Seconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void FfmpegLoopOf30Seconds(benchmark::State& state) {
    const auto clip = benchClip(30);
    const auto picture = benchFolder() / "peer" / "square.jpg";
    const auto bytes = imprint::PictureEncoder::jpeg(*benchSquare(), 1.0);
    std::ofstream(picture, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    const auto out = benchFolder() / "peer" / "loop.mp4";
    for (auto _ : state) {
        // "-loop 1" repeats the picture without end; "-shortest" is what stops the video when the
        // 30 s clip runs out.
        benchRun({"ffmpeg", "-nostdin", "-v", "error", "-y", "-loop", "1", "-framerate", "30", "-i", picture.string(),
                  "-i", clip.string(), "-vf", "format=yuv420p", "-c:v", "libx264", "-preset", "veryfast", "-tune",
                  "stillimage", "-c:a", "copy", "-shortest", out.string()});
    }
}
BENCHMARK(FfmpegLoopOf30Seconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
