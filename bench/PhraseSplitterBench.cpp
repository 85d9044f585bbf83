// The phrase splitter over the whole WEB: every chapter of its 86 books cut into labelled
// phrases (default phrase ends, phrase letters and section headings on), as the timing
// texts and the phrase lists ask for them. Parsing the books is not timed.
#include "BenchData.h"

#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/phrases/PhraseListWriter.h"
#include "rizezivor/phrases/PhrasesInfo.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

// Times one PhraseListWriter as it cuts a whole Bible into labelled phrases. The first call of
// splitterWeb makes a library, parses each USFM file with it and lays all chapters in one flat
// list, which is then kept for the process. The benchmark sets up the phrase settings and the
// writer once, and its timed loop only walks that list and adds up the phrase counts.
struct SplitterWeb {
    std::shared_ptr<rizezivor::AppLibrary> library;
    std::vector<std::pair<std::shared_ptr<rizezivor::Book>, std::shared_ptr<rizezivor::Chapter>>> chapters;
};

SplitterWeb& splitterWeb() {
    // The lambda runs on the first call only; later runs of the benchmark get the same parsed
    // books.
    static SplitterWeb web = [] {
        SplitterWeb made;
        made.library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        auto& markers = made.library->getConfig().getMarkers();
        // The defaults go in only when the configuration came without markers, and before any
        // parser is made from the library. The writer below takes the same marker set.
        if (markers.size() == 0) markers.addDefaultUsfmMarkers();
        for (const auto& path : bench::webUsfmPaths()) {
            auto book = std::make_shared<rizezivor::Book>();
            rizezivor::SfmParser(*made.library).loadBookFromStringList(bench::readUtf8Lines(path), book);
            // The book is stored again beside each of its chapters because the writer asks for
            // both; the pairs share one Book and copy only the pointer.
            for (const auto& chapter : book->getChapters()) made.chapters.emplace_back(book, chapter);
        }
        return made;
    }();
    return web;
}

void BM_PhraseSplitterWebBible(benchmark::State& state) {
    SplitterWeb& web = splitterWeb();
    // An empty list means that no chapter could be read, so the run is reported as skipped instead
    // of timing a loop over nothing.
    if (web.chapters.empty()) {
        state.SkipWithError("needs web-usfm");
        return;
    }
    auto info = std::make_shared<rizezivor::PhrasesInfo>();
    info->setPhraseEndingChars(u". ? ! : ; ,");
    info->setIncludeAbcInPhraseMarkers(true);
    info->setIncludeSectionHeadings(true);
    rizezivor::PhraseListWriter writer(info, web.library->getConfig().getMarkers());
    std::int64_t phrases = 0;
    for (auto _ : state) {
        // Reset each round, so that the counter below gives the phrases of one pass and not a sum
        // that grows with the number of iterations.
        phrases = 0;
        for (const auto& [book, chapter] : web.chapters) phrases += writer.getLabeledPhrases(book, chapter).size();
        benchmark::DoNotOptimize(phrases);
    }
    state.counters["chapters"] = static_cast<double>(web.chapters.size());
    state.counters["phrases"] = static_cast<double>(phrases);
}
BENCHMARK(BM_PhraseSplitterWebBible)->Unit(benchmark::kMillisecond);

} // namespace
