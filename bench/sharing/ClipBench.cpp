// The audio clip of "1-3, 5" cut from a 10-minute chapter (an MP3 of ten-second verses), as
// M4A and as MP3, by the media maker beside one hand-written ffmpeg command making the same
// file in the same run (the share's fixed delays are not part of either). Run:
// build/release/bench/kav_share_bench
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "sharing/AudioClipRanges.h"
#include "sharing/MediaFileMaker.h"
#include "platform/audio/CommandRunner.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kVerses = 60;
constexpr int kVerseMs = 10000;
constexpr std::chrono::minutes kLimit{2};

struct Chapter {
    std::filesystem::path folder;
    std::filesystem::path audio;
    rizezivor::Timings timings;
    std::vector<app::AudioClipRange> ranges;
    bool made = false;

    Chapter() {
        char pattern[] = "/var/tmp/kav-share-bench-XXXXXX";
        folder = ::mkdtemp(pattern);
        audio = folder / "chapter.mp3";
        made = platform::CommandRunner::shared()
                   .run({"ffmpeg", "-nostdin", "-v", "error", "-y", "-f", "lavfi", "-i",
                         "sine=frequency=440:sample_rate=44100:duration=600", "-ac", "2", "-c:a", "libmp3lame",
                         "file:" + audio.string()},
                        kLimit)
                   .succeeded();
        // Each verse 9.5 s of its 10 s, the rest a pause.
        for (int verse = 1; verse <= kVerses; ++verse) {
            timings.add((verse - 1) * kVerseMs, (verse - 1) * kVerseMs + kVerseMs * 95 / 100)
                ->setVerse(common::String::number(static_cast<long long>(verse)));
        }
        ranges = app::AudioClipRanges::forVerseRange(timings, u"1-3, 5", kVerses * kVerseMs);
    }
    ~Chapter() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    /// The maker's own filter, written out once as a person would type it.
    std::vector<std::string> handWritten(const std::string& codec, const std::filesystem::path& out) const {
        return {"ffmpeg", "-nostdin", "-v", "error", "-y", "-i", audio.string(), "-filter_complex",
                "[0:a]atrim=start=0:end=29.5,asetpts=PTS-STARTPTS[a];"
                "[0:a]atrim=start=40:end=49.5,asetpts=PTS-STARTPTS[b];[a][b]concat=n=2:v=0:a=1[clip]",
                "-map", "[clip]", "-c:a", codec, out.string()};
    }
};

Chapter& chapter() {
    static Chapter shared;
    return shared;
}

/// Each iteration runs the hand-written command and then the maker on the same chapter, so
/// that both meet the same load; the counters give their mean times and the ratio.
void clipBesideHandWritten(benchmark::State& state, const std::string& codec, const char* extension) {
    Chapter& c = chapter();
    if (!c.made) return state.SkipWithError("ffmpeg could not make the chapter");
    const auto hand = c.folder / (std::string("hand.") + extension);
    app::MediaMakeRequest request;
    request.chapterAudio = c.audio;
    request.ranges = c.ranges;
    request.output = c.folder / (std::string("Jonah_1_1-3, 5.") + extension);
    double handSeconds = 0;
    double makerSeconds = 0;
    for (auto _ : state) {
        std::filesystem::remove(hand);
        const auto started = std::chrono::steady_clock::now();
        if (!platform::CommandRunner::shared().run(c.handWritten(codec, hand), kLimit).succeeded()) {
            return state.SkipWithError("ffmpeg failed");
        }
        const auto between = std::chrono::steady_clock::now();
        const auto result = app::MediaFileMaker::make(request);
        const auto ended = std::chrono::steady_clock::now();
        if (!result.made) return state.SkipWithError(result.problem.c_str());
        handSeconds += std::chrono::duration<double>(between - started).count();
        makerSeconds += std::chrono::duration<double>(ended - between).count();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["hand_ms"] = 1000 * handSeconds / runs;
    state.counters["maker_ms"] = 1000 * makerSeconds / runs;
    state.counters["ratio"] = makerSeconds / handSeconds;
}

void BM_M4aClipBesideHandWrittenFfmpeg(benchmark::State& state) { clipBesideHandWritten(state, "aac", "m4a"); }
void BM_Mp3ClipBesideHandWrittenFfmpeg(benchmark::State& state) { clipBesideHandWritten(state, "libmp3lame", "mp3"); }

BENCHMARK(BM_M4aClipBesideHandWrittenFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();
BENCHMARK(BM_Mp3ClipBesideHandWrittenFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(8)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
