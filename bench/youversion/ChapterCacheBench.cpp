// A chapter of an added Bible read from its cache file as the app reads it (the data-file codec
// undone, the lines cut into one block and read into the chapter) beside its floor in the same
// run: the same USFM lines read into the chapter from memory, uncompressed, through the same
// entry of the parser. Psalm 119 of the WEB; the goal is at most 1.5 times the floor.
#include "../BenchData.h"

#include "YouVersion/YouVersionChapterCache.h"
#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmParser.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

namespace {

using common::String;
using common::StringList;

/// Psalm 119's lines, its chapter line first.
const StringList& psalm119() {
    static const StringList lines = [] {
        StringList kept;
        bool inside = false;
        for (const auto& line : bench::readUtf8Lines(bench::findDataFolder() / "web-usfm" / "20-PSAeng-web.usfm")) {
            // Chapter lines may end in blanks.
            if (line.startsWith(u"\\c ")) inside = line.replace(u" ", u"") == String(u"\\c119");
            if (inside) kept.push_back(line);
        }
        return kept;
    }();
    return lines;
}

rizezivor::AppLibrary& library() {
    static std::shared_ptr<rizezivor::AppLibrary> made = [] {
        auto created = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        auto& markers = created->getConfig().getMarkers();
        if (markers.size() == 0) markers.addDefaultUsfmMarkers();
        return created;
    }();
    return *made;
}

const app::YouVersionChapterCache& cache() {
    static const app::YouVersionChapterCache made = [] {
        auto folder = std::filesystem::temp_directory_path() / "kav-bench-yv-cache";
        std::filesystem::create_directories(folder);
        app::YouVersionChapterCache written(folder);
        written.write(u"PSA", 119, psalm119());
        return written;
    }();
    return made;
}

/// Views of Psalm 119's lines, made once.
const std::vector<std::u16string_view>& psalm119Views() {
    static const std::vector<std::u16string_view> views(psalm119().begin(), psalm119().end());
    return views;
}

/// Both sides read through the same entry of the parser.
void readInto(std::span<const std::u16string_view> lines) {
    auto book = std::make_shared<rizezivor::Book>();
    auto chapter = book->getOrAddChapter(119);
    rizezivor::SfmParser(library()).loadChapterFromLines(lines, book, chapter);
    benchmark::DoNotOptimize(chapter->isLoaded());
}

/// As the app reads a cached chapter: the lines in one block, their views parsed.
void BM_Psalm119FromCache(benchmark::State& state) {
    if (psalm119().empty()) return state.SkipWithError("needs web-usfm");
    // Both sides read the same lines.
    auto stored = cache().readLines(u"PSA", 119);
    if (!stored || stored->toStringList() != psalm119()) return state.SkipWithError("the cache file reads back other lines");
    for (auto _ : state) {
        auto lines = cache().readLines(u"PSA", 119);
        if (!lines) return state.SkipWithError("the cache file does not read back");
        readInto(lines->views());
    }
    state.counters["lines"] = static_cast<double>(psalm119().size());
}
BENCHMARK(BM_Psalm119FromCache)->Unit(benchmark::kMillisecond);

/// The floor: the same lines from memory, nothing to undo.
void BM_Psalm119FromLines(benchmark::State& state) {
    if (psalm119().empty()) return state.SkipWithError("needs web-usfm");
    for (auto _ : state) readInto(psalm119Views());
}
BENCHMARK(BM_Psalm119FromLines)->Unit(benchmark::kMillisecond);

}  // namespace
