// The reading screen in a real window: a chapter turn beside its floor (a bare web view loading
// the same page), and going to Psalm 119 with two panes,
// each timed from the request to the new page's load-finished in the engine; a swipe of the
// chapter pager onto the neighbour it keeps, in one and in two panes, timed the same way; going
// to Psalm 119 in one pane timed to the end of its verse measurement; in one and in two panes,
// the web views per live chapter page and the memory once the pager's neighbours have loaded;
// and the memory and web views while the pager turns 200 times, onward and back and forth. Runs
// under a display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "BareWebView.h"
#include "FloorTree.h"
#include "ReadingWindow.h"
#include "ScrollProbe.h"

#include "context/Vedodurod.h"
#include "context/Constants.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "ios/DisplayWriterIOS.h"
#include "pages/BasePageViewController.h"
#include "webpanes/BasePaneViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "books/LayoutSettings.h"
#include "tabs/TabPageViewController.h"
#include "tabs/TabViewController.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/ui/Url.h"
#include "platform/web/WebKitWebView.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/ElementPositions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

using Reader = benchsupport::ReadingWindow;
using Clock = std::chrono::steady_clock;

Reader* gReader = nullptr;

/// How long the reader reads a page before turning, in the turns after a stay.
constexpr int kReadingStayMs = 1000;

/// How long the app is left to finish its own loads before the floor's pages load on their own.
constexpr int kQuietMs = 1500;

// Each turn is followed by its floor: a bare web view loading the new page's HTML, with the
// same base address; "floor_ms" and "turn_per_floor" are the medians of the run. That floor
// loads beside whatever the app does after the turn (a neighbour's load), so the same pages are
// loaded again once the app is quiet: "quiet_floor_ms", and "turn_per_quiet_floor" the median
// turn over it. After a stay (arg 1) the reader reads each page a second, untimed, before the
// turn; without (arg 0) the turns follow each other as fast as the pages load.
void BM_ChapterTurn(benchmark::State& state) {
    const bool stay = state.range(0) == 1;
    benchsupport::BareWebView floor;
    const std::string base =
        platform::Url::fromFilePath(app::Vedodurod::getBaseAssetsPath().toUtf8() + "/").toUtf8();
    std::vector<double> floors;
    std::vector<double> ratios;
    std::vector<double> turns;
    std::vector<std::string> pages;
    for (auto _ : state) {
        if (stay) {
            state.PauseTiming();
            platform::GtkScreenWindow::processEventsUntil([] { return false; }, kReadingStayMs);
            state.ResumeTiming();
        }
        const double seconds = gReader->timed([] {
            auto& screen = *gReader->screen;
            if (!screen.loadNextChapter()) screen.moveToNeighbouringBook(true);
        });
        const common::String html = app::RizezivorViewController::currentPageHtml();
        const double floorSeconds = html.isNull() ? -1 : floor.timedLoad(html.toUtf8(), base);
        if (seconds < 0 || floorSeconds < 0) {
            state.SkipWithError("no page loaded");
            break;
        }
        state.SetIterationTime(seconds);
        floors.push_back(floorSeconds * 1000);
        ratios.push_back(seconds / floorSeconds);
        turns.push_back(seconds * 1000);
        pages.push_back(html.toUtf8());
    }
    platform::GtkScreenWindow::processEventsUntil([] { return false; }, kQuietMs);
    std::vector<double> quietFloors;
    for (const auto& page : pages) {
        const double floorSeconds = floor.timedLoad(page, base);
        if (floorSeconds >= 0) quietFloors.push_back(floorSeconds * 1000);
    }
    state.counters["floor_ms"] = benchsupport::median(floors);
    state.counters["turn_per_floor"] = benchsupport::median(ratios);
    state.counters["quiet_floor_ms"] = benchsupport::median(quietFloors);
    state.counters["turn_per_quiet_floor"] =
        quietFloors.empty() ? 0 : benchsupport::median(turns) / benchsupport::median(quietFloors);
}
BENCHMARK(BM_ChapterTurn)->ArgName("after_stay")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(20)->Repetitions(3)->ReportAggregatesOnly(true);

/// The longest frame and the late frames of a scroll probe's answer; none for no answer.
std::optional<std::pair<double, double>> scrollFrames(const std::optional<common::String>& json) {
    if (!json) return std::nullopt;
    const std::string text = json->toUtf8();
    std::smatch longest, slow;
    if (!std::regex_search(text, longest, std::regex("\"longest\":([0-9.]+)")) ||
        !std::regex_search(text, slow, std::regex("\"slow\":([0-9]+)"))) {
        return std::nullopt;
    }
    return std::make_pair(std::stod(longest[1].str()), std::stod(slow[1].str()));
}

/// Scrolls the page shown by the app's pane at once after a chapter turn, for 1.5 s, while the
/// pager's neighbours load in the same page process, beside a bare web view (a process of its
/// own, nothing else loading) scrolling the same page after its load: the longest frame of each
/// and the frames later than 50 ms, medians of the run.
void BM_ScrollWhileNeighboursLoad(benchmark::State& state) {
    benchsupport::BareWebView floor;
    const std::string base =
        platform::Url::fromFilePath(app::Vedodurod::getBaseAssetsPath().toUtf8() + "/").toUtf8();
    std::vector<double> appLongest, floorLongest, appSlow, floorSlow, ratios;
    for (auto _ : state) {
        if (gReader->timed([] {
                auto& screen = *gReader->screen;
                if (!screen.loadNextChapter()) screen.moveToNeighbouringBook(true);
            }) < 0) {
            state.SkipWithError("no page loaded");
            break;
        }
        auto tabs = gReader->tabs.lock();
        auto shown = tabs && tabs->pager() ? tabs->pager()->currentPageView() : nullptr;
        auto pane = std::dynamic_pointer_cast<app::WebPaneViewController>(shown ? shown->webPaneView1.lock() : nullptr);
        platform::WebView* view = pane ? pane->webView() : nullptr;
        if (!view) {
            state.SkipWithError("no pane shown");
            break;
        }
        const auto start = Clock::now();
        std::optional<common::String> answer;
        bool answered = false;
        view->evaluateScript(common::String::fromUtf8(std::string("window.kavBenchScroll = async function () {") +
                                                      benchsupport::ScrollProbeBody + "};"));
        view->callFunction(u"kavBenchScroll", u"[]", [&](const platform::ScriptResult& result) {
            answer = result.json;
            answered = true;
        });
        platform::GtkScreenWindow::processEventsUntil([&] { return answered; }, 10000);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        const auto app = scrollFrames(answer);
        const common::String html = app::RizezivorViewController::currentPageHtml();
        state.PauseTiming();
        const bool floorLoaded = !html.isNull() && floor.timedLoad(html.toUtf8(), base) >= 0;
        const auto bare = floorLoaded ? floor.runAsync(benchsupport::ScrollProbeBody) : std::nullopt;
        const auto floorFrames = scrollFrames(bare ? std::optional<common::String>(common::String::fromUtf8(*bare)) : std::nullopt);
        state.ResumeTiming();
        if (!app || !floorFrames) {
            state.SkipWithError("a scroll was not measured");
            break;
        }
        appLongest.push_back(app->first);
        appSlow.push_back(app->second);
        floorLongest.push_back(floorFrames->first);
        floorSlow.push_back(floorFrames->second);
        ratios.push_back(app->first / std::max(floorFrames->first, 1.0));
    }
    state.counters["app_longest_frame_ms"] = benchsupport::median(appLongest);
    state.counters["floor_longest_frame_ms"] = benchsupport::median(floorLongest);
    state.counters["longest_frame_per_floor"] = benchsupport::median(ratios);
    state.counters["app_late_frames"] = benchsupport::median(appSlow);
    state.counters["floor_late_frames"] = benchsupport::median(floorSlow);
}
BENCHMARK(BM_ScrollWhileNeighboursLoad)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10)
    ->Repetitions(1);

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
        if (!gReader->timedJump(state, target)) break;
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

// ---- Web views and memory of the open chapter pages ----

/// Kilobytes of a "Key:   N kB" line of a /proc status file; 0 when it has none.
long procKilobytes(const std::filesystem::path& file, const std::string& key) {
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    }
    return 0;
}

/// The whole trees of the app and of the floor, side by side at this moment, as counters with
/// the suffix (goals: one pane at most 1.7 times the floor, two panes with neighbours 2 times).
void countTrees(benchmark::State& state, const std::string& suffix = "") {
    const std::optional<benchsupport::TreeMemory> trees = benchsupport::measureBesideFloor(KAV_FLOOR_PROGRAM);
    if (!trees) return;
    state.counters["tree_MiB" + suffix] = trees->appMiB;
    state.counters["floor_tree_MiB" + suffix] = trees->floorMiB;
    state.counters["tree_per_floor" + suffix] = trees->ratio();
    state.counters["alone_tree_MiB" + suffix] = trees->appAloneMiB;
    state.counters["alone_floor_tree_MiB" + suffix] = trees->floorAloneMiB;
    state.counters["alone_tree_per_floor" + suffix] = trees->aloneRatio();
    state.counters["page_processes" + suffix] = trees->pageProcesses;
}

/// Switches the reading screen's layout to one or two panes (pane 2 showing C02, as the sample
/// publication's two-pane layout has it).
void useTwoPanes(bool two) {
    auto context = app::Vedodurod::sharedInstance();
    auto& books = context->getBookManager();
    auto first = books.getCurrentBookCollection()->getBCId();
    if (two) {
        app::LayoutSettings::sharedInstance()->setTwoPane_id1_id2(first, u"C02");
        books.appendCurrentBookCollection_bcId_update(u"C02", true);
        if (auto second = books.getBookCollectionById_id(u"C02")) {
            app::BookCollection::loadBookCollection_bc_writer(*second, context->getDisplayWriter());
        }
    } else {
        books.restoreCurrentBookCollection_id1_id2_id3(first, u"", u"");
    }
    app::LayoutSettings::sharedInstance()->setCurrentLayout_layout_config(
        two ? app::Constants::TWO_PANE : app::Constants::SINGLE_PANE, context->getConfig());
}

/// Goes to a chapter whose pages and both neighbours exist in both collections, waits a moment
/// for anything the neighbours load late, and counts the live chapter pages (the page shown and
/// the pager's two neighbours), their panes and web views, the app's resident memory, and the
/// whole tree's proportional memory (the app with the engine's processes) beside the floor's.
void BM_OpenPagesWithNeighbours(benchmark::State& state) {
    const bool two = state.range(0) == 1;
    useTwoPanes(two);
    bool there = false;
    double pages = 0, panes = 0, views = 0, rss = 0;
    for (auto _ : state) {
        const rizezivor::Reference target(there ? u"RUT" : u"MRK", there ? 2 : 5, u"");
        there = !there;
        if (!gReader->timedJump(state, target)) break;
        // The neighbours load their panes a moment after the page shown.
        platform::GtkScreenWindow::processEventsUntil([] { return false; }, 1500);
        pages = app::BasePageViewController::liveCount();
        panes = app::BasePaneViewController::liveCount();
        views = platform::WebKitWebView::liveCount();
        rss = procKilobytes("/proc/self/status", "VmRSS:") / 1024.0;
    }
    state.counters["pages"] = pages;
    state.counters["panes"] = panes;
    state.counters["web_views"] = views;
    state.counters["app_rss_MiB"] = rss;
    countTrees(state);
    useTwoPanes(false);
}
BENCHMARK(BM_OpenPagesWithNeighbours)->ArgName("two_panes")->Arg(0)->Arg(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(6)->Repetitions(1);

// ---- Swipes of the chapter pager ----

/// One swipe of the main pager onto the next chapter (or, backward, the previous one), timed to
/// its load-finished; at a book's end the reading screen first moves to the next book
/// (untimed), as a swipe there does. Then waits, untimed, for the neighbours the pager builds
/// to load. Negative when no page loaded.
double timedSwipe(bool backward = false) {
    auto tabs = gReader->tabs.lock();
    auto pager = tabs ? tabs->pager() : nullptr;
    if (!pager) return -1;
    auto hasNext = [&pager, backward] {
        auto shown = pager->currentPageView();
        if (!shown) return false;
        return (backward ? pager->pageBefore(*pager, shown) : pager->pageAfter(*pager, shown)) != nullptr;
    };
    if (!hasNext()) {
        if (gReader->timed([backward] { gReader->screen->moveToNeighbouringBook(!backward); }) < 0) return -1;
    }
    const auto direction = backward ? platform::PageViewController::Direction::Reverse
                                    : platform::PageViewController::Direction::Forward;
    const double seconds = gReader->timed([&pager, direction] { pager->swipe(direction); });
    platform::GtkScreenWindow::processEventsUntil([] { return false; }, 300);
    return seconds;
}

/// A swipe onto the next chapter, in one pane and in two.
void BM_SwipeTurn(benchmark::State& state) {
    useTwoPanes(state.range(0) == 1);
    if (gReader->timed([] { gReader->screen->gotoReference(rizezivor::Reference(u"MAT", 1, u""), false); }) < 0) {
        state.SkipWithError("no page loaded");
        return;
    }
    for (auto _ : state) {
        const double seconds = timedSwipe();
        if (seconds < 0) {
            state.SkipWithError("no page loaded");
            break;
        }
        state.SetIterationTime(seconds);
    }
    useTwoPanes(false);
}
BENCHMARK(BM_SwipeTurn)->ArgName("two_panes")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)
    ->Iterations(30)->Repetitions(3)->ReportAggregatesOnly(true);

/// 200 swipes from Matthew 1 in one pane, onward through 200 chapters (arg 0) or back and forth
/// between Matthew 1 and 2 (arg 1): the app's resident memory, its whole tree's and the web views
/// and chapter pages alive after every 50 turns, and after the last the whole tree beside the
/// floor's. Flat figures mean nothing grows per turn; onward, the memory also takes the books read
/// on the way, which stay loaded.
void BM_TwoHundredTurns(benchmark::State& state) {
    const bool backAndForth = state.range(0) == 1;
    useTwoPanes(false);
    for (auto _ : state) {
        if (gReader->timed([] { gReader->screen->gotoReference(rizezivor::Reference(u"MAT", 1, u""), false); }) < 0) {
            state.SkipWithError("no page loaded");
            return;
        }
        double total = 0;
        for (int turn = 1; turn <= 200; ++turn) {
            const double seconds = timedSwipe(backAndForth && turn % 2 == 0);
            if (seconds < 0) {
                state.SkipWithError("no page loaded");
                return;
            }
            total += seconds;
            if (turn % 50 != 0) continue;
            const std::string at = std::to_string(turn);
            state.counters["rss_MiB_" + at] = procKilobytes("/proc/self/status", "VmRSS:") / 1024.0;
            state.counters["tree_MiB_" + at] = platform::ProcessTree::treeProportionalKilobytes(getpid()) / 1024.0;
            state.counters["alone_tree_MiB_" + at] = platform::ProcessTree::treeAloneKilobytes(getpid()) / 1024.0;
            state.counters["web_views_" + at] = platform::WebKitWebView::liveCount();
            state.counters["pages_" + at] = app::BasePageViewController::liveCount();
        }
        state.SetIterationTime(total);
    }
    countTrees(state, "_200");
}
BENCHMARK(BM_TwoHundredTurns)->ArgName("back_and_forth")->Arg(0)->Arg(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

}  // namespace

int main(int argc, char** argv) {
    return benchsupport::runShowing(argc, argv, "kav_reading_bench", std::filesystem::path(KAV_SAMPLE_FOLDER),
                                    [](Reader& reader) { gReader = &reader; });
}
