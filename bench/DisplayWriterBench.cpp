// Chapter pages of the whole WEB Bible (86 books, 1,189 chapters and the introductions) written
// for the app by one warm writer: every body written afresh, and every page shown again from
// the body its chapter keeps.
#include "BenchData.h"

#include "common/lang/Create.h"
#include "common/text/String.h"
#include "common/writer/ExportType.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/writer/DisplayWriter.h"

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

// Holds one parsed library, its chapters and a single writer, built on first use and shared by
// both benchmarks, so parsing is never timed. Each timed pass asks the writer for every chapter's
// page in turn. The two benchmarks differ only in whether a chapter's kept HTML is flushed before
// its page is requested. Since the chapters outlive a benchmark, bodies kept by one run are still
// there in the next.
struct WebPages {
    std::shared_ptr<rizezivor::AppLibrary> library;
    std::shared_ptr<rizezivor::BookCollection> collection;
    std::vector<std::pair<std::shared_ptr<rizezivor::Book>, std::shared_ptr<rizezivor::Chapter>>> chapters;
    std::unique_ptr<rizezivor::DisplayWriter> writer;
};

WebPages& webPages() {
    static WebPages pages = [] {
        WebPages made;
        const std::vector<std::filesystem::path> paths = bench::webUsfmPaths();
        // With no data the writer stays null and the chapter list empty; writeWebPages tests the
        // list before it uses the writer.
        if (paths.empty()) return made;
        made.library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        auto& markers = made.library->getConfig().getMarkers();
        if (markers.size() == 0) markers.addDefaultUsfmMarkers();
        made.collection = made.library->addBookCollection(u"C01");
        for (const auto& path : paths) {
            auto book = std::make_shared<rizezivor::Book>();
            rizezivor::SfmParser(*made.library).loadBookFromStringList(bench::readUtf8Lines(path), book);
            made.collection->addBook(book);
            // Each chapter is stored with its book because getHtmlForChapter needs both.
            for (const auto& chapter : book->getChapters()) made.chapters.emplace_back(book, chapter);
        }
        made.writer = std::make_unique<rizezivor::DisplayWriter>(made.library, common::ExportType::APP);
        return made;
    }();
    return pages;
}

std::size_t writeAll(WebPages& pages, bool fresh) {
    std::size_t characters = 0;
    for (auto& [book, chapter] : pages.chapters) {
        // Must come before the page is requested, or the writer could reuse the kept body and the
        // fresh figure would measure a repeat showing.
        if (fresh) chapter->flushCachedHtml();
        characters += pages.writer->getHtmlForChapter(pages.collection, book, chapter).length();
    }
    return characters;
}

void writeWebPages(benchmark::State& state, bool fresh) {
    WebPages& pages = webPages();
    if (pages.chapters.empty()) {
        state.SkipWithError("needs web-usfm");
        return;
    }
    // This untimed pass also leaves every chapter with a kept body, which the runs with fresh
    // false rely on from their first iteration.
    std::size_t characters = writeAll(pages, true);  // warms the writer's patterns
    for (auto _ : state) {
        benchmark::DoNotOptimize(characters = writeAll(pages, fresh));
    }
    state.counters["pages"] = static_cast<double>(pages.chapters.size());
    // An average per page at two bytes a character: 1,000,000 characters over 100 pages give
    // 2,000,000 / 1024 / 100, about 19.5.
    state.counters["page_kB"] = static_cast<double>(characters) * 2 / 1024.0 / pages.chapters.size();
}

void BM_DisplayWriterWebChapters(benchmark::State& state) { writeWebPages(state, true); }
void BM_DisplayWriterWebChaptersShownAgain(benchmark::State& state) { writeWebPages(state, false); }

BENCHMARK(BM_DisplayWriterWebChapters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DisplayWriterWebChaptersShownAgain)->Unit(benchmark::kMillisecond);

} // namespace
