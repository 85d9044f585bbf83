// A verse selected on the reading screen in a real window, from the page's tap (its selection
// handed to the chapter page) to the selection action bar built for it: the first verse selected
// in a book that other collections of the sample hold too (Ruth, Jonah, Mark, Philemon and the
// Psalms, each once), and further verses of a chapter already selected in (Psalm 119). Runs
// under a display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "ReadingWindow.h"

#include "pages/RizezivorPageViewController.h"
#include "tabs/TabPageViewController.h"
#include "tabs/TabViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/PageViewController.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <memory>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;

benchsupport::ReadingWindow* gReader = nullptr;

/// The chapter page shown and its first pane; none while no page is shown.
std::pair<std::shared_ptr<app::RizezivorPageViewController>, std::shared_ptr<app::WebPaneViewController>> shownPage() {
    auto tabs = gReader->tabs.lock();
    auto pager = tabs ? tabs->pager() : nullptr;
    auto page = std::dynamic_pointer_cast<app::RizezivorPageViewController>(pager ? pager->currentPageView() : nullptr);
    auto pane = std::dynamic_pointer_cast<app::WebPaneViewController>(page ? page->webPaneView1.lock() : nullptr);
    if (!pane) return {nullptr, nullptr};
    return {page, pane};
}

/// Seconds from the verse handed to the page shown, as its tap hands it, to the action bar
/// built for the selection; negative when no selection came.
double timedSelection(const common::String& verse) {
    // Named, not bound: clang 14 cannot capture a structured binding.
    const auto shown = shownPage();
    const auto& page = shown.first;
    const auto& pane = shown.second;
    if (!page) return -1;
    page->clearSelections(pane);
    const auto start = Clock::now();
    page->addSelectedText(verse, pane);
    if (!platform::GtkScreenWindow::processEventsUntil([&page] { return page->itemsAreSelected(); }, 5000)) return -1;
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    page->clearSelections(pane);
    return seconds;
}

/// Each iteration a book the other collections hold, first read there: the selection's bar is
/// the first in that book.
void BM_FirstVerseSelectedInABook(benchmark::State& state) {
    const rizezivor::Reference places[] = {{u"RUT", 1, u""}, {u"JON", 1, u""}, {u"MRK", 1, u""},
                                           {u"PHM", 1, u""}, {u"PSA", 119, u""}};
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const rizezivor::Reference& place = places[next++ % std::size(places)];
        const bool shown = gReader->timed([&place] { gReader->screen->gotoReference(place, false); }) >= 0;
        state.ResumeTiming();
        const double seconds = shown ? timedSelection(u"2") : -1;
        if (seconds < 0) {
            state.SkipWithError("no page or no selection");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_FirstVerseSelectedInABook)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)
    ->Repetitions(1);

/// Verses of Psalm 119 one after another, each alone, once the chapter has had a selection.
void BM_AnotherVerseSelected(benchmark::State& state) {
    if (gReader->timed([] { gReader->screen->gotoReference(rizezivor::Reference(u"PSA", 119, u""), false); }) < 0 ||
        timedSelection(u"1") < 0) {
        state.SkipWithError("no page or no selection");
        return;
    }
    int verse = 1;
    for (auto _ : state) {
        verse = verse % 170 + 1;
        const double seconds = timedSelection(common::String::number(verse));
        if (seconds < 0) {
            state.SkipWithError("no selection");
            break;
        }
        state.SetIterationTime(seconds);
    }
}
BENCHMARK(BM_AnotherVerseSelected)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runShowing(argc, argv, "kav_selection_bench", std::filesystem::path(KAV_SAMPLE_FOLDER),
                                    [](benchsupport::ReadingWindow& reader) { gReader = &reader; });
}
