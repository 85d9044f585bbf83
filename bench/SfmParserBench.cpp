// Reading the whole WEB Bible (86 USFM books, lines already in memory) into the data model
// with the default marker table; the counter "parsed_MB" is the heap memory that the
// parsed books hold.
#include "BenchData.h"

#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmParser.h"

#include <benchmark/benchmark.h>


#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using common::String;
using common::StringList;

const std::vector<StringList>& webBooks() {
    static const std::vector<StringList> books = [] {
        std::vector<StringList> loaded;
        for (const auto& path : bench::webUsfmPaths()) loaded.push_back(bench::readUtf8Lines(path));
        return loaded;
    }();
    return books;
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

std::vector<std::shared_ptr<rizezivor::Book>> parseBible() {
    std::vector<std::shared_ptr<rizezivor::Book>> parsed;
    for (const auto& lines : webBooks()) {
        auto book = std::make_shared<rizezivor::Book>();
        rizezivor::SfmParser(library()).loadBookFromStringList(lines, book);
        parsed.push_back(std::move(book));
    }
    return parsed;
}

void BM_SfmParserWebBible(benchmark::State& state) {
    if (webBooks().empty()) {
        state.SkipWithError("needs web-usfm");
        return;
    }
    library();
    double before = bench::allocatedBytes();
    auto kept = parseBible();
    state.counters["parsed_MB"] = (bench::allocatedBytes() - before) / (1024.0 * 1024.0);
    state.counters["books"] = static_cast<double>(kept.size());
    kept.clear();
    for (auto _ : state) {
        auto parsed = parseBible();
        benchmark::DoNotOptimize(parsed.data());
        // Freeing the books is not part of reading them.
        state.PauseTiming();
        parsed.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SfmParserWebBible)->Unit(benchmark::kMillisecond);

} // namespace
