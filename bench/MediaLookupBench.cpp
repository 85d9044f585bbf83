// Per-link look-ups of the media model that pages make for every chapter: the Faith Comes By
// Hearing DAM id of a chapter's audio file (asked for each chapter, usually of names that hold
// none) beside its floor, one bare search of the id pattern in the base name, which every call
// cost while a missing id was searched again; and a video found by name among 500.
#include "common/media/AudioFileInfo.h"
#include "common/media/Videos.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using common::AudioFileInfo;
using common::String;

namespace {

const String& chapterFile() {
    static const String name(u"audio/B01___01_Genesis_____ENGWEBN1DA_chapter_recording.mp3");
    return name;
}

const String& chapterFileWithoutId() {
    static const String name(u"audio/B01___01_Genesis_chapter_recording_of_the_publication.mp3");
    return name;
}

void BM_DamIdOfAFileWithoutOne(benchmark::State& state) {
    AudioFileInfo info;
    info.setFilename(chapterFileWithoutId());
    for (auto _ : state) benchmark::DoNotOptimize(info.getDamId());
}
BENCHMARK(BM_DamIdOfAFileWithoutOne);

void BM_DamIdOfAFileWithOne(benchmark::State& state) {
    AudioFileInfo info;
    info.setFilename(chapterFile());
    for (auto _ : state) benchmark::DoNotOptimize(info.getDamId());
}
BENCHMARK(BM_DamIdOfAFileWithOne);

// The floor: the search one call makes when nothing is kept.
void BM_DamIdPatternSearchFloor(benchmark::State& state) {
    const common::Regex pattern =
        common::Regex::compile(String(AudioFileInfo::VOZO_FILESET_ID_PATTERN), common::Regex::CaseInsensitive);
    for (auto _ : state) {
        common::Matcher matcher =
            pattern.matcher(common::StringUtils::filenameWithoutPathAndExt(chapterFileWithoutId()));
        benchmark::DoNotOptimize(matcher.find());
    }
}
BENCHMARK(BM_DamIdPatternSearchFloor);

// The last of 500 videos by file name, the worst case of a linear look-up, beside the floor of a
// plain walk comparing the same names.
void BM_VideoByNameAmong500(benchmark::State& state) {
    common::Videos videos;
    for (int i = 0; i < 500; ++i) videos.add()->setVideoFilename(String::fromUtf8("media/clip" + std::to_string(i) + ".mp4"));
    const String wanted(u"CLIP499.MP4");
    for (auto _ : state) benchmark::DoNotOptimize(videos.getVideo(wanted));
}
BENCHMARK(BM_VideoByNameAmong500);

void BM_VideoNameWalkFloor(benchmark::State& state) {
    std::vector<String> names;
    for (int i = 0; i < 500; ++i) names.push_back(String::fromUtf8("clip" + std::to_string(i) + ".mp4"));
    const String wanted(u"CLIP499.MP4");
    for (auto _ : state) {
        int found = -1;
        for (int i = 0; i < 500 && found < 0; ++i) {
            if (names[static_cast<std::size_t>(i)].equalsIgnoreCase(wanted)) found = i;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_VideoNameWalkFloor);

} // namespace
