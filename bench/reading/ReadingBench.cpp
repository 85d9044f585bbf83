// The reading screen in a real window: a chapter turn, and going to Psalm 119 with two panes,
// each timed from the request to the new page's load-finished in the engine. Runs under a
// display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "ReadingWindow.h"

#include "context/Vedodurod.h"
#include "context/Constants.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "layouts/LayoutSettings.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

using Reader = benchsupport::ReadingWindow;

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

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runShowing(argc, argv, "kav_reading_bench", std::filesystem::path(KAV_SAMPLE_FOLDER),
                                    [](Reader& reader) { gReader = &reader; });
}
