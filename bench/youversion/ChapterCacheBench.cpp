// A chapter of an added Bible read from its cache file (the data-file codec undone, the lines
// split and read into the chapter) beside its floor in the same run: the same USFM lines read
// into the chapter from memory, uncompressed. Psalm 119 of the WEB; the goal is at most 1.5
// times the floor.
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

void readInto(const StringList& lines) {
    auto book = std::make_shared<rizezivor::Book>();
    auto chapter = book->getOrAddChapter(119);
    rizezivor::SfmParser(library()).loadChapterFromStringList(lines, book, chapter);
    benchmark::DoNotOptimize(chapter->isLoaded());
}

void BM_Psalm119FromCache(benchmark::State& state) {
    if (psalm119().empty()) return state.SkipWithError("needs web-usfm");
    for (auto _ : state) {
        auto lines = cache().read(u"PSA", 119);
        if (!lines) return state.SkipWithError("the cache file does not read back");
        readInto(*lines);
    }
    state.counters["lines"] = static_cast<double>(psalm119().size());
}
BENCHMARK(BM_Psalm119FromCache)->Unit(benchmark::kMillisecond);

/// The floor: the same lines from memory, nothing to undo.
void BM_Psalm119FromLines(benchmark::State& state) {
    if (psalm119().empty()) return state.SkipWithError("needs web-usfm");
    for (auto _ : state) readInto(psalm119());
}
BENCHMARK(BM_Psalm119FromLines)->Unit(benchmark::kMillisecond);

}  // namespace
