// The main loop while a chapter of an added Bible is fetched from a slow platform (the stand-in
// answers after 300 ms) through the web panes' asynchronous entry: the longest gap between two
// turns of the loop, "max_gap_ms" (the goal: never over 16 ms), beside its floor in the same
// run, the same loop left idle for as long. Run from the source root (the stand-in's script).
#include "../../app/tests/YouVersion/PlatformStandIn.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "books/YouVersionBookChapters.h"
#include "common/lang/Create.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/UserDefaults.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

#include <benchmark/benchmark.h>
#include <glib.h>

#include <chrono>
#include <filesystem>

namespace {

using common::String;
using Clock = std::chrono::steady_clock;

struct Loop {
    platform::GLibMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<ios::AppLibraryIOS> library;
    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<app::BookCollection> collection;
    std::shared_ptr<app::Book> book;
    std::unique_ptr<PlatformStandIn> standIn;
    std::unique_ptr<app::YouVersionBookChapters> client;
    std::filesystem::path base = std::filesystem::temp_directory_path() / "kav-bench-yv-stall";

    Loop() {
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
        library->getYouVersionConfig().setAppKey(u"pub-key");
        context = app::Vedodurod::create(library);
        app::Vedodurod::setSharedInstance(context);
        app::YVBibleItem bible;
        bible.id = 206;
        bible.abbreviation = u"WEB";
        app::YVBookItem jonah;
        jonah.id = u"JON";
        jonah.chapters = app::YVChapterItems({app::YVChapterItem{u"1", u"JON.1", String(), std::nullopt}});
        collection = context->getBookManager().addBookCollection_bibleItem_booksItem(bible, app::YVBookItems({jonah}));
        book = collection ? collection->getBookById(u"JON") : nullptr;
        standIn = std::make_unique<PlatformStandIn>();
        standIn->script(
            {{"/v1/bibles/206/passages/JON.1",
              {{{"status", 200},
                {"delay", 0.3},
                {"json", {{"content", "<div><div class=\"p\"><span class=\"yv-v\" v=\"1\"></span><span "
                                      "class=\"yv-vlbl\">1</span>Now the word of Yahweh came to Jonah.</div></div>"}}}}}}});
        auto http = std::make_shared<app::CurlYouVersionHttp>(platform::CurlLibrary::shared(),
                                                              app::CurlYouVersionHttp::Options{.allowLoopbackHttp = true});
        auto yv = std::make_shared<app::YouVersionClient>(
            http, app::YouVersionClient::Settings{standIn->base(), [] { return String(u"pub-key"); }});
        client = std::make_unique<app::YouVersionBookChapters>(app::YouVersionBookChapters::Settings{yv, base});
    }
};

Loop& loop() {
    static Loop made;
    return made;
}

/// Runs the loop until done() holds, a 1 ms timer marking each turn; the longest gap in ms.
double longestGap(const std::function<bool()>& done) {
    struct Marks {
        Clock::time_point last = Clock::now();
        double longest = 0;
    } marks;
    guint timer = g_timeout_add(
        1,
        [](gpointer data) -> gboolean {
            auto* m = static_cast<Marks*>(data);
            const auto now = Clock::now();
            m->longest = std::max(m->longest, std::chrono::duration<double, std::milli>(now - m->last).count());
            m->last = now;
            return G_SOURCE_CONTINUE;
        },
        &marks);
    while (!done()) g_main_context_iteration(nullptr, TRUE);
    g_source_remove(timer);
    return marks.longest;
}

void BM_MainLoopWhileAChapterIsFetched(benchmark::State& state) {
    Loop& l = loop();
    if (!l.book) return state.SkipWithError("no book to fetch");
    double worst = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(l.base);
        auto chapter = l.book->getLibBook()->getChapter(1);
        chapter->clear();
        chapter->setLoaded(false);
        state.ResumeTiming();
        bool finished = false;
        l.client->requestYouVersionChapter(l.collection, l.book, chapter, [&](bool, const common::String&) { finished = true; });
        worst = std::max(worst, longestGap([&] { return finished; }));
        if (!chapter->isLoaded()) return state.SkipWithError("the chapter was not fetched");
    }
    state.counters["max_gap_ms"] = worst;
}
BENCHMARK(BM_MainLoopWhileAChapterIsFetched)->Iterations(5)->Unit(benchmark::kMillisecond);

/// The floor: the same loop idle for as long as a fetch takes.
void BM_MainLoopIdle(benchmark::State& state) {
    loop();
    double worst = 0;
    for (auto _ : state) {
        const auto until = Clock::now() + std::chrono::milliseconds(300);
        worst = std::max(worst, longestGap([&] { return Clock::now() >= until; }));
    }
    state.counters["max_gap_ms"] = worst;
}
BENCHMARK(BM_MainLoopIdle)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
