// Character counting over a book's text and sorting titles with the language's comparison.
#include "bench/BenchData.h"
#include "common/config/CharacterInventory.h"
#include "common/writingsystem/StringCompare.h"
#include "common/writingsystem/WritingSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using common::String;
using common::StringList;

// The lines of one real book (Genesis), or synthetic verse lines without the shared data.
const StringList& bookLines() {
    static const StringList lines = [] {
        StringList result;
        const std::filesystem::path folder = bench::findDataFolder();
        if (!folder.empty()) {
            std::ifstream in(folder / "web-usfm" / "02-GENeng-web.usfm", std::ios::binary);
            for (std::string line; std::getline(in, line);) result.push_back(String::fromUtf8(line));
        }
        for (int verse = 1; result.size() < 3000; ++verse) {
            result.push_back(String::fromUtf8("\\v " + std::to_string(verse) +
                                              " And God said, \u201cLet there be light,\u201d and there was light."));
        }
        return result;
    }();
    return lines;
}

void BM_InventoryOfABook(benchmark::State& state) {
    const StringList& lines = bookLines();
    std::int64_t units = 0;
    for (const String& line : lines) units += line.length();
    for (auto _ : state) {
        common::CharacterInventory inventory;
        for (const String& line : lines) inventory.addCharsFromString(line);
        benchmark::DoNotOptimize(inventory.size());
    }
    state.SetItemsProcessed(state.iterations() * units);
}
BENCHMARK(BM_InventoryOfABook)->Unit(benchmark::kMillisecond);

void BM_SortTitlesWithStringCompare(benchmark::State& state) {
    const StringList& lines = bookLines();
    const StringList titles(lines.begin(), lines.begin() + std::min<std::size_t>(lines.size(), 1000));
    const common::WritingSystem english(u"en");
    const common::StringCompare compare(english);
    for (auto _ : state) {
        StringList sorted = titles;
        std::stable_sort(sorted.begin(), sorted.end(), compare);
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BM_SortTitlesWithStringCompare)->Unit(benchmark::kMillisecond);

} // namespace
