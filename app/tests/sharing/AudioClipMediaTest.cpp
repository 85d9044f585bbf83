// Clips cut for real by ffmpeg from chapters of one tone per verse, made here by ffmpeg's own
// generators with known lengths and gaps and kept as WAV, MP3, M4A, WebM and 3GP: the clip of
// "1-3, 5" holds the tones of verses 1, 2, 3 and 5 in that order, every start and end within
// 25 ms of where the timings put it (read back by decoding the clip with ffmpeg and looking for
// each tone with a Goertzel filter); an MP3 clip passes mp3val and mpg123's test decoding. An
// empty, damaged or cut-short chapter file gives no clip and leaves nothing in the folder.
#include "sharing/MediaFileMaker.h"

#include "../support/TempFolder.h"

#include "platform/testing/ChildProcess.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "sharing/AudioClipRanges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

using app::MediaFileMaker;

constexpr int kRate = 16000;
constexpr int kHopMs = 5;
constexpr int kWindowMs = 20;

/// The chapter: verse k is a tone of 200 + 100k Hz; lengths in ms; a lead-in and gaps.
struct ChapterVerse {
    int frequency;
    int lengthMs;
};
const std::vector<ChapterVerse> kVerses = {{300, 1000}, {400, 800}, {500, 1200}, {600, 600}, {700, 900}};
constexpr int kLeadInMs = 200;
constexpr int kGapMs = 300;

std::vector<std::pair<int, int>> verseTimes() {
    std::vector<std::pair<int, int>> times;
    int at = kLeadInMs;
    for (const auto& verse : kVerses) {
        times.emplace_back(at, at + verse.lengthMs);
        at += verse.lengthMs + kGapMs;
    }
    return times;
}

bool ffmpegRuns(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"ffmpeg", "-nostdin", "-v", "error", "-y"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return platform::testsupport::runProgram(argv, std::chrono::seconds(60)).has_value();
}

/// Standard output and error of a command line (paths here hold no quote).
std::string commandOutput(const std::string& command, int* status = nullptr) {
    std::string out;
    if (FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
        const int ended = pclose(pipe);
        if (status) *status = ended;
    }
    return out;
}

/// The file decoded by ffmpeg to mono samples at kRate.
std::vector<float> decoded(const std::filesystem::path& file) {
    const std::filesystem::path raw = file.string() + ".f32";
    std::vector<float> samples;
    if (!ffmpegRuns({"-i", "file:" + file.string(), "-ac", "1", "-ar", std::to_string(kRate), "-f", "f32le", "file:" + raw.string()})) {
        return samples;
    }
    std::ifstream in(raw, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    samples.resize(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    std::filesystem::remove(raw);
    return samples;
}

double goertzelPower(const std::vector<float>& samples, std::size_t from, std::size_t count, int frequency) {
    const double coefficient = 2 * std::cos(2 * M_PI * frequency / kRate);
    double previous = 0, before = 0;
    for (std::size_t i = from; i < from + count && i < samples.size(); ++i) {
        const double value = samples[i] + coefficient * previous - before;
        before = previous;
        previous = value;
    }
    return (previous * previous + before * before - coefficient * previous * before) / (count * count);
}

/// The tone heard around each hop (the verse's index, or -1 for silence) over the clip.
std::vector<int> tonesHeard(const std::vector<float>& samples) {
    const std::size_t hop = kRate * kHopMs / 1000;
    const std::size_t window = kRate * kWindowMs / 1000;
    std::vector<int> heard;
    for (std::size_t centre = 0; centre < samples.size(); centre += hop) {
        const std::size_t from = centre > window / 2 ? centre - window / 2 : 0;
        int best = -1;
        // An eighth of full scale (the generator's loudness) gives 0.0039; an eighth of that counts.
        double bestPower = 0.0005;
        for (std::size_t verse = 0; verse < kVerses.size(); ++verse) {
            const double power = goertzelPower(samples, from, window, kVerses[verse].frequency);
            if (power > bestPower) {
                bestPower = power;
                best = static_cast<int>(verse);
            }
        }
        heard.push_back(best);
    }
    return heard;
}

/// Runs of one tone, in order: (verse index, start ms, end ms); runs shorter than 50 ms (the
/// mixing at a change of tone) are left out.
std::vector<std::tuple<int, int, int>> toneRuns(const std::vector<int>& heard) {
    std::vector<std::tuple<int, int, int>> runs;
    std::size_t i = 0;
    while (i < heard.size()) {
        std::size_t j = i;
        while (j < heard.size() && heard[j] == heard[i]) ++j;
        if (heard[i] >= 0 && (j - i) * kHopMs >= 50) runs.emplace_back(heard[i], int(i) * kHopMs, int(j) * kHopMs);
        i = j;
    }
    return runs;
}

class AudioClipMediaTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (platform::testsupport::runProgram({"ffmpeg", "-version"}, std::chrono::seconds(20)) == std::nullopt) return;
        chapters = new testsupport::TempFolder("kav-clip-chapters");
        // The chapter: silence, then each tone followed by a gap, joined by ffmpeg's concat.
        std::string graph = "anullsrc=r=" + std::to_string(kRate) + ":cl=mono,atrim=duration=" + seconds(kLeadInMs) + "[lead];";
        std::string joined = "[lead]";
        for (std::size_t k = 0; k < kVerses.size(); ++k) {
            const std::string n = std::to_string(k);
            graph += "sine=frequency=" + std::to_string(kVerses[k].frequency) + ":sample_rate=" + std::to_string(kRate) +
                     ":duration=" + seconds(kVerses[k].lengthMs) + "[t" + n + "];";
            graph += "anullsrc=r=" + std::to_string(kRate) + ":cl=mono,atrim=duration=" + seconds(kGapMs) + "[g" + n + "];";
            joined += "[t" + n + "][g" + n + "]";
        }
        graph += joined + "concat=n=" + std::to_string(2 * kVerses.size() + 1) + ":v=0:a=1[chapter]";
        const auto wav = chapters->path / "chapter.wav";
        made = ffmpegRuns({"-filter_complex", graph, "-map", "[chapter]", "-c:a", "pcm_s16le", "file:" + wav.string()});
        const std::map<std::string, std::vector<std::string>> encoders = {
            {"mp3", {"-c:a", "libmp3lame"}},
            {"m4a", {"-c:a", "aac"}},
            {"webm", {"-c:a", "libopus"}},
            {"3gp", {"-c:a", "aac", "-ar", "16000"}},
        };
        for (const auto& [extension, encoder] : encoders) {
            std::vector<std::string> argv{"-i", "file:" + wav.string()};
            argv.insert(argv.end(), encoder.begin(), encoder.end());
            argv.push_back("file:" + (chapters->path / ("chapter." + extension)).string());
            made = made && ffmpegRuns(argv);
        }
        // The timing file's timings, as the app reads them.
        long long verse = 0;
        for (const auto& [start, end] : verseTimes()) timings.add(start, end)->setVerse(common::String::number(++verse));
    }
    static void TearDownTestSuite() {
        delete chapters;
        chapters = nullptr;
    }
    void SetUp() override {
        if (!chapters || !made) GTEST_SKIP() << "ffmpeg could not make the chapters";
    }
    static std::string seconds(int milliseconds) {
        char text[32];
        std::snprintf(text, sizeof text, "%d.%03d", milliseconds / 1000, milliseconds % 1000);
        return text;
    }
    std::vector<std::string> filesLeft() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(share.path)) names.push_back(entry.path().filename().string());
        return names;
    }
    app::MediaMakeRequest request(const std::string& chapter, const std::string& output) const {
        app::MediaMakeRequest made;
        made.chapterAudio = chapters->path / chapter;
        made.ranges = app::AudioClipRanges::forVerseRange(timings, u"1-3, 5", 0);
        made.output = share.path / output;
        std::ofstream(made.output) << "";  // the reserved name
        return made;
    }

    inline static testsupport::TempFolder* chapters = nullptr;
    inline static bool made = false;
    inline static rizezivor::Timings timings;
    testsupport::TempFolder share{"kav-audio-share"};
};

TEST_F(AudioClipMediaTest, TheClipOfOneToThreeAndFiveHoldsThoseTonesInOrderWithTheirBoundariesWithin25Ms) {
    // Where the clip should change: verses 1 to 3 with their gaps, then verse 5 right after.
    const auto times = verseTimes();
    std::vector<std::tuple<int, int, int>> expected;
    const int offset = times[0].first;
    for (int verse : {0, 1, 2}) expected.emplace_back(verse, times[verse].first - offset, times[verse].second - offset);
    const int fifthAt = times[2].second - offset;
    expected.emplace_back(4, fifthAt, fifthAt + kVerses[4].lengthMs);

    int worst = 0;
    for (const std::string chapter : {"chapter.wav", "chapter.mp3", "chapter.m4a", "chapter.webm", "chapter.3gp"}) {
        for (const std::string clip : {"Clip.m4a", "Clip.mp3"}) {
            SCOPED_TRACE(chapter + " to " + clip);
            for (const auto& entry : std::filesystem::directory_iterator(share.path)) std::filesystem::remove(entry.path());
            const auto result = MediaFileMaker::make(request(chapter, clip));
            ASSERT_TRUE(result.made) << result.problem;
            const auto runs = toneRuns(tonesHeard(decoded(result.file)));
            ASSERT_EQ(runs.size(), expected.size());
            for (std::size_t i = 0; i < runs.size(); ++i) {
                worst = std::max({worst, std::abs(std::get<1>(runs[i]) - std::get<1>(expected[i])),
                                  std::abs(std::get<2>(runs[i]) - std::get<2>(expected[i]))});
                EXPECT_EQ(std::get<0>(runs[i]), std::get<0>(expected[i])) << "tone " << i;
                EXPECT_NEAR(std::get<1>(runs[i]), std::get<1>(expected[i]), 25) << "start of tone " << i;
                EXPECT_NEAR(std::get<2>(runs[i]), std::get<2>(expected[i]), 25) << "end of tone " << i;
            }
            if (clip != "Clip.mp3") continue;
            int status = -1;
            const std::string checked = commandOutput("mp3val '" + result.file.string() + "'", &status);
            if (checked.find("command not found") == std::string::npos && status != 127 * 256) {
                EXPECT_EQ(checked.find("WARNING"), std::string::npos) << checked;
                EXPECT_NE(checked.find("Layer III"), std::string::npos) << checked;
            }
            const std::string tested = commandOutput("mpg123 -q -t '" + result.file.string() + "'", &status);
            if (status != 127 * 256) { EXPECT_EQ(status, 0) << tested; }
        }
    }
    std::printf("[ clip     ] worst tone boundary %d ms from its timing (hop %d ms)\n", worst, kHopMs);
}

TEST_F(AudioClipMediaTest, AnEmptyDamagedOrCutShortChapterGivesNoClipAndLeavesNothing) {
    struct Case {
        const char* name;
        std::string chapter;
    };
    std::vector<Case> cases;
    for (const std::string extension : {"mp3", "m4a", "webm", "3gp"}) {
        const auto good = chapters->path / ("chapter." + extension);
        std::ifstream in(good, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        chapters->write("empty." + extension, "");
        // Not audio at all: the bytes of a text.
        chapters->write("damaged." + extension, std::string(4096, 'x'));
        // The file ends in verse 3: verse 5 is past its end.
        const std::string cut = bytes.substr(0, bytes.size() * 55 / 100);
        chapters->write("cut." + extension, cut);
        cases.push_back({"empty", "empty." + extension});
        cases.push_back({"damaged", "damaged." + extension});
        cases.push_back({"cut short", "cut." + extension});
    }
    for (const auto& c : cases) {
        for (const std::string clip : {"Clip.m4a", "Clip.mp3"}) {
            const auto result = MediaFileMaker::make(request(c.chapter, clip));
            EXPECT_FALSE(result.made) << c.name << " " << c.chapter << " to " << clip;
            EXPECT_FALSE(result.problem.empty());
            EXPECT_TRUE(filesLeft().empty()) << c.chapter << " to " << clip << ": " << ::testing::PrintToString(filesLeft());
        }
    }
}

}  // namespace
