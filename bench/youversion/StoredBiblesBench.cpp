// Start-up with ten added Bibles of 66 books and 1,189 chapters each: the store's folders
// scanned, each collection file read and parsed into the library and its empty chapters made
// (the goal is at most 50 ms), beside its floor in the same run: the same ten files parsed from
// memory into the library, with no folder, file or chapter work.
#include "YouVersion/YouVersionStore.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "books/YouVersionBookChapters.h"
#include "common/lang/Create.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using common::String;

/// The Protestant canon's books with their chapter counts: 1,189 chapters.
const std::vector<std::pair<const char16_t*, int>> kBooks = {
    {u"GEN", 50}, {u"EXO", 40}, {u"LEV", 27}, {u"NUM", 36}, {u"DEU", 34}, {u"JOS", 24}, {u"JDG", 21}, {u"RUT", 4},
    {u"1SA", 31}, {u"2SA", 24}, {u"1KI", 22}, {u"2KI", 25}, {u"1CH", 29}, {u"2CH", 36}, {u"EZR", 10}, {u"NEH", 13},
    {u"EST", 10}, {u"JOB", 42}, {u"PSA", 150}, {u"PRO", 31}, {u"ECC", 12}, {u"SNG", 8}, {u"ISA", 66}, {u"JER", 52},
    {u"LAM", 5}, {u"EZK", 48}, {u"DAN", 12}, {u"HOS", 14}, {u"JOL", 3}, {u"AMO", 9}, {u"OBA", 1}, {u"JON", 4},
    {u"MIC", 7}, {u"NAM", 3}, {u"HAB", 3}, {u"ZEP", 3}, {u"HAG", 2}, {u"ZEC", 14}, {u"MAL", 4}, {u"MAT", 28},
    {u"MRK", 16}, {u"LUK", 24}, {u"JHN", 21}, {u"ACT", 28}, {u"ROM", 16}, {u"1CO", 16}, {u"2CO", 13}, {u"GAL", 6},
    {u"EPH", 6}, {u"PHP", 4}, {u"COL", 4}, {u"1TH", 5}, {u"2TH", 3}, {u"1TI", 6}, {u"2TI", 4}, {u"TIT", 3},
    {u"PHM", 1}, {u"HEB", 13}, {u"JAS", 5}, {u"1PE", 5}, {u"2PE", 3}, {u"1JN", 5}, {u"2JN", 1}, {u"3JN", 1},
    {u"JUD", 1}, {u"REV", 22}};

struct Store {
    platform::ManualMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<ios::AppLibraryIOS> library;
    std::shared_ptr<app::Vedodurod> context;
    std::filesystem::path base;
    std::vector<std::string> files;
    int ownCollections = 0;

    Store() {
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
        context = app::Vedodurod::create(library);
        app::Vedodurod::setSharedInstance(context);
        ownCollections = library->getBookCollections().size();
        base = std::filesystem::temp_directory_path() / "kav-bench-yv-store";
        std::filesystem::remove_all(base);
        app::YouVersionStore store(base);
        rizezivor::RizezivorConfigWriter writer(library, u"", nullptr);
        for (int i = 1; i <= 10; ++i) {
            app::YVBibleItem bible;
            bible.id = 1000 + i;
            bible.abbreviation = String(u"B").appendNumber(i);
            bible.title = String(u"Bible ").appendNumber(i);
            app::YVBookItems books;
            for (const auto& [id, count] : kBooks) {
                app::YVBookItem book;
                book.id = id;
                book.title = id;
                app::YVChapterItems chapters;
                for (int c = 1; c <= count; ++c) {
                    String number = String(u"").appendNumber(c);
                    chapters.add(app::YVChapterItem{number, String(id) + u"." + number, String(), std::nullopt});
                }
                book.chapters = chapters;
                books.add(book);
            }
            auto added = context->getBookManager().addBookCollection_bibleItem_booksItem(bible, books);
            std::string text = writer.getBookCollectionXml(*added->getLibBookCollection()).toUtf8();
            std::string error;
            store.writeCollectionFile(1000 + i, text, error);
            files.push_back(text);
            context->getBookManager().removeBookCollection(added);
        }
    }
    /// The library as it was before the added Bibles.
    void forget() {
        while (library->getBookCollections().size() > ownCollections) {
            auto last = library->getBookCollections().get(library->getBookCollections().size() - 1);
            library->removeBookCollection(last);
        }
    }
};

Store& store() {
    static Store made;
    return made;
}

void BM_TenStoredBiblesAtStart(benchmark::State& state) {
    Store& s = store();
    app::YouVersionBookChapters client(app::YouVersionBookChapters::Settings{nullptr, s.base});
    int loaded = 0;
    for (auto _ : state) {
        loaded = client.loadUserAddedBookCollections();
        state.PauseTiming();
        s.forget();
        state.ResumeTiming();
    }
    if (loaded != 10) state.SkipWithError("not every stored Bible was loaded");
}
BENCHMARK(BM_TenStoredBiblesAtStart)->Unit(benchmark::kMillisecond);

/// The floor: the same ten files parsed from memory.
void BM_TenCollectionFilesParsed(benchmark::State& state) {
    Store& s = store();
    for (auto _ : state) {
        for (const auto& text : s.files) {
            rizezivor::ConfigParser parser;
            parser.setLibrary(s.library);
            std::istringstream input(text, std::ios::binary);
            parser.setInputStream(input);
            benchmark::DoNotOptimize(parser.parse());
        }
        state.PauseTiming();
        s.forget();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TenCollectionFilesParsed)->Unit(benchmark::kMillisecond);

}  // namespace
