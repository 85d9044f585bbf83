// The reading screen's refresh in a real window, on the narrated book (Jonah, its audio on from
// the start): a chapter change up to the navigation bar drawn again (the titles, the button set,
// the audio toolbar and its tints), and the refresh of the chapter shown with the audio toolbar
// up. Each reports how often per change the bar was drawn
// and the colour theme loaded; the page load that follows a chapter change is waited for outside
// the time. Runs under a display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "ReadingWindow.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/NotificationObservation.h"
#include "reading/ReadingTopBar.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using Clock = std::chrono::steady_clock;

benchsupport::ReadingWindow* gRefreshReader = nullptr;

/// Counts the colour theme's loads while it lives.
struct ThemeLoads {
    int count = 0;
    platform::NotificationObservation observing{platform::NotificationCenter::defaultCenter(),
                                                app::ReadingScreenColorTheme::kColorThemeChangedNotification,
                                                [this](const platform::Notification&) { ++count; }};
};

/// Runs the window until the navigation bar has been drawn again since `before`.
bool waitForNavBar(unsigned long before) {
    return platform::GtkScreenWindow::processEventsUntil(
        [before] { return gRefreshReader->screen->topBar().navBarRefreshCount() > before; }, 5000);
}

void BM_ChapterChangeRefresh(benchmark::State& state) {
    auto& screen = *gRefreshReader->screen;
    ThemeLoads themes;
    const unsigned long barsBefore = screen.topBar().navBarRefreshCount();
    int changes = 0;
    for (auto _ : state) {
        const int seen = gRefreshReader->pagesShown;
        const unsigned long bars = screen.topBar().navBarRefreshCount();
        const auto start = Clock::now();
        screen.setChapterNumber(screen.getChapterNumber() == 1 ? 2 : 1);
        if (!waitForNavBar(bars)) {
            state.SkipWithError("the bar was not drawn");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        ++changes;
        // The new page loads outside the time, so that changes do not pile up.
        if (!gRefreshReader->waitForPage(seen)) {
            state.SkipWithError("no page loaded");
            break;
        }
    }
    if (changes == 0) return;
    state.counters["bar_draws_per_change"] =
        static_cast<double>(screen.topBar().navBarRefreshCount() - barsBefore) / static_cast<double>(changes);
    state.counters["theme_loads_per_change"] = static_cast<double>(themes.count) / static_cast<double>(changes);
}
BENCHMARK(BM_ChapterChangeRefresh)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(40)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_UpdateUIWithAudioToolbar(benchmark::State& state) {
    auto& screen = *gRefreshReader->screen;
    ThemeLoads themes;
    const unsigned long barsBefore = screen.topBar().navBarRefreshCount();
    int runs = 0;
    for (auto _ : state) {
        const unsigned long bars = screen.topBar().navBarRefreshCount();
        const auto start = Clock::now();
        screen.updateUI();
        if (!waitForNavBar(bars)) {
            state.SkipWithError("the bar was not drawn");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        ++runs;
    }
    if (runs == 0) return;
    state.counters["bar_draws_per_refresh"] =
        static_cast<double>(screen.topBar().navBarRefreshCount() - barsBefore) / static_cast<double>(runs);
    state.counters["theme_loads_per_refresh"] = static_cast<double>(themes.count) / static_cast<double>(runs);
    state.counters["audio_toolbar_shown"] = screen.audioBar().visible ? 1 : 0;
}
BENCHMARK(BM_UpdateUIWithAudioToolbar)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100)
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    setenv("KAV_AUDIO_SINK", "fake", 0);
    const std::filesystem::path narration = std::filesystem::path(KAV_NARRATION_DIR) / "assets";
    if (!std::filesystem::exists(narration / "Config.xml")) {
        std::fprintf(stderr, "kav_refresh_bench: no narration in %s (build the target kav_narration)\n",
                     narration.c_str());
        return 1;
    }
    return benchsupport::runShowing(argc, argv, "kav_refresh_bench", narration,
                                    [](benchsupport::ReadingWindow& reader) { gRefreshReader = &reader; });
}
