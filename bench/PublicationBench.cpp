// The sample publication (samples/web) loaded as the app loads it.
// BM_PublicationColdStart: read the app definition, read the book shown first (and the glossary
// that its page links to) and write that book's first chapter page; "first_run_ms" is the
// first run of the process, before any pattern or table was made.
// BM_PublicationWholeLoad: every book of every collection read; "held_MB" is the heap memory
// that the loaded publication holds.
#include "BenchData.h"

#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using rizezivor::publicationtest::SamplePublication;

std::size_t coldStart(const std::filesystem::path& folder) {
    auto sample = SamplePublication::open(folder);
    auto& library = *sample->library();
    auto book = rizezivor::FactoryCommon::getBookToShowFirst(library, common::String(u""));
    auto collection = library.getCurrentBookCollection();
    sample->loadBookIfNotAlready(collection, book);
    auto first = book->getFirstChapter();
    common::String page = first ? sample->chapterPage(collection, book, first->getChapterNumber())
                                : sample->introductionPage(collection, book);
    return static_cast<std::size_t>(page.length());
}

void BM_PublicationColdStart(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    if (folder.empty()) {
        state.SkipWithError("needs samples/web");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(coldStart(folder));
    state.counters["first_run_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    for (auto _ : state) benchmark::DoNotOptimize(coldStart(folder));
}
BENCHMARK(BM_PublicationColdStart)->Unit(benchmark::kMillisecond);

void BM_PublicationWholeLoad(benchmark::State& state) {
    const auto folder = rizezivor::publicationtest::sampleFolder();
    if (folder.empty()) {
        state.SkipWithError("needs samples/web");
        return;
    }
    {
        const double before = bench::allocatedBytes();
        auto sample = SamplePublication::open(folder);
        sample->loadAll();
        state.counters["held_MB"] = (bench::allocatedBytes() - before) / (1024.0 * 1024.0);
    }
    for (auto _ : state) {
        auto sample = SamplePublication::open(folder);
        sample->loadAll();
        benchmark::DoNotOptimize(sample->library().get());
    }
}
BENCHMARK(BM_PublicationWholeLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
