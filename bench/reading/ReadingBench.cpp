// The reading screen in a real window: a chapter turn, and going to Psalm 119 with two panes,
// each timed from the request to the new page's load-finished in the engine, and going to
// Psalm 119 in one pane timed to the end of its verse measurement. Runs under a display
// (xvfb-run -a); meaningful only in a build without sanitizers.

#include "context/Vedodurod.h"
#include "context/Constants.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "layouts/LayoutSettings.h"
#include "reading/RizezivorViewController.h"
#include "tabs/TabViewController.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/web/WebKitWebView.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/ElementPositions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

/// One reading screen over the sample publication, shown in a window for the whole run.
struct Reader {
    platform::GLibMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<app::RizezivorViewController> screen;
    std::unique_ptr<platform::GtkScreenWindow> window;
    int pagesShown = 0;

    explicit Reader(const std::filesystem::path& publication) {
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        app::runtimeAssetsUrl() = publication;
        app::Vedodurod::resetSharedInstance();
        app::RizezivorViewController::setTabContainerFactory([] {
            auto tabs = std::make_shared<app::TabViewController>();
            return app::RizezivorViewController::TabContainer{tabs, tabs};
        });
        app::RizezivorViewController::setPageLoadedObserver([this](bool) { ++pagesShown; });
        screen = std::make_shared<app::RizezivorViewController>();
        window = std::make_unique<platform::GtkScreenWindow>(screen);
        window->show();
        waitForPage(0);
    }

    /// Runs the window until a page after the first `seen` has loaded; false after 10 s.
    bool waitForPage(int seen) {
        return platform::GtkScreenWindow::processEventsUntil([&] { return pagesShown > seen; }, 10000);
    }

    /// Seconds from the request to the page's load-finished; negative when none came.
    template <typename Request>
    double timed(Request request) {
        const int seen = pagesShown;
        const auto start = Clock::now();
        request();
        if (!waitForPage(seen)) return -1;
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
};

Reader* gReader = nullptr;

void BM_ChapterTurn(benchmark::State& state) {
    for (auto _ : state) {
        const double seconds = gReader->timed([] {
            auto& screen = *gReader->screen;
            if (!screen.loadNextChapter()) screen.moveToNeighbouringBook(true);
        });
        if (seconds < 0) {
            state.SkipWithError("no page loaded");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_ChapterTurn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_GotoPsalm119TwoPanes(benchmark::State& state) {
    auto context = app::Vedodurod::sharedInstance();
    auto collection = context->getBookManager().getCurrentBookCollection();
    auto layouts = app::LayoutSettings::sharedInstance();
    layouts->setTwoPane_id1_id2(collection->getBCId(), collection->getBCId());
    layouts->setCurrentLayout_layout_config(app::Constants::TWO_PANE, context->getConfig());
    bool there = false;
    for (auto _ : state) {
        // Alternate between two far places so that every jump writes and loads a new page.
        const rizezivor::Reference target(there ? u"GEN" : u"PSA", there ? 1 : 119, u"");
        there = !there;
        const double seconds = gReader->timed([&] { gReader->screen->gotoReference(target, false); });
        if (seconds < 0) {
            state.SkipWithError("no page loaded");
            break;
        }
        state.SetIterationTime(seconds);
    }
    layouts->setCurrentLayout_layout_config(app::Constants::SINGLE_PANE, context->getConfig());
}
BENCHMARK(BM_GotoPsalm119TwoPanes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_Psalm119VersePositionsOnePane(benchmark::State& state) {
    auto context = app::Vedodurod::sharedInstance();
    auto collection = context->getBookManager().getCurrentBookCollection();
    auto psalms = collection->getBookById(u"PSA");
    if (!psalms) {
        state.SkipWithError("no Psalms in the sample");
        return;
    }
    auto measured = [&] {
        auto positions = psalms->getVersePositions();
        return !psalms->mUpdatingVersePositions && positions && positions->size() >= 176;
    };
    for (auto _ : state) {
        // Elsewhere first, outside the time, so that every run writes, loads and measures anew.
        if (gReader->timed([] { gReader->screen->gotoReference(rizezivor::Reference(u"REV", 22, u""), false); }) < 0) {
            state.SkipWithError("no page loaded");
            break;
        }
        const int seen = gReader->pagesShown;
        const auto start = Clock::now();
        gReader->screen->gotoReference(rizezivor::Reference(u"PSA", 119, u""), false);
        // The load replaces the book's positions; they are measured once the page has loaded.
        if (!platform::GtkScreenWindow::processEventsUntil([&] { return gReader->pagesShown > seen && measured(); }, 10000)) {
            state.SkipWithError("Psalm 119 was not measured");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_Psalm119VersePositionsOnePane)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    setenv("GDK_DEBUG", "gl-disable", 0);
    if (!platform::GtkScreenWindow::initialize()) {
        std::fprintf(stderr, "kav_reading_bench: no display; run under xvfb-run -a\n");
        return 1;
    }
    // As the app does: one page process started early, which every page's view then shares.
    platform::WebKitWebView::prewarm();
    Reader reader(std::filesystem::path(KAV_SAMPLE_FOLDER));
    gReader = &reader;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gReader = nullptr;
    platform::WebKitWebView::endPrewarm();
    return 0;
}
