// The cost of the audio's 0.2 s tick while a chapter plays: the reading screen shown in a real
// window with two panes (the narrated book of Jonah beside itself), and the audio controller
// given the player's position every 0.2 s through the chapter, as the player reports it. Each
// tick is timed by the main thread's CPU time: the position bar's texts, the timing lookup,
// and, when the verse changes, the highlight's calls into both panes' pages. Run under a
// display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "audio/AudioManager.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "layouts/LayoutSettings.h"
#include "reading/RizezivorViewController.h"
#include "tabs/TabViewController.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/web/WebKitWebView.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

namespace {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// The reading screen at Jonah 2 in two panes, audio on and playing as far as the controller
/// knows, for the whole run.
struct PlayingReader {
    platform::GLibMainQueue queue;
    platform::MemoryUserDefaults defaults;
    std::shared_ptr<app::RizezivorViewController> screen;
    std::unique_ptr<platform::GtkScreenWindow> window;
    int pagesShown = 0;

    explicit PlayingReader(const std::filesystem::path& publication) {
        setenv("KAV_AUDIO_SINK", "fake", 0);
        platform::setMainQueue(&queue);
        platform::setStandardUserDefaults(&defaults);
        app::runtimeAssetsUrl() = publication;
        auto context = app::Vedodurod::resetSharedInstance();
        app::RizezivorViewController::setTabContainerFactory([] {
            auto tabs = std::make_shared<app::TabViewController>();
            return app::RizezivorViewController::TabContainer{tabs, tabs};
        });
        app::RizezivorViewController::setPageLoadedObserver([this](bool) { ++pagesShown; });
        screen = std::make_shared<app::RizezivorViewController>();
        window = std::make_unique<platform::GtkScreenWindow>(screen);
        window->show();
        waitForPage(0);
        auto collection = context->getBookManager().getCurrentBookCollection();
        auto layouts = app::LayoutSettings::sharedInstance();
        layouts->setTwoPane_id1_id2(collection->getBCId(), collection->getBCId());
        layouts->setCurrentLayout_layout_config(app::Constants::TWO_PANE, context->getConfig());
        const int seen = pagesShown;
        screen->gotoReference(rizezivor::Reference(u"JON", 2, u""), false);
        waitForPage(seen);
        app::AudioManager& audio = screen->getAudioManager();
        audio.setAudioOn(true);
        audio.setWasPlaying(true);
        audio.player().isPlaying = true;
    }

    bool waitForPage(int seen) {
        return platform::GtkScreenWindow::processEventsUntil([&] { return pagesShown > seen; }, 10000);
    }
};

PlayingReader* gPlaying = nullptr;

// Every tick of a chapter's playing, 0.2 s apart, from its start to its end, over and over.
void BM_AudioTickTwoPanes(benchmark::State& state) {
    app::AudioManager& audio = gPlaying->screen->getAudioManager();
    const std::int64_t length = audio.player().getMSDuration();
    std::int64_t position = 0;
    std::int64_t verseChanges = 0;
    for (auto _ : state) {
        const auto before = audio.getCurrentTiming();
        const double start = threadCpuSeconds();
        audio.audioTimeUpdate(position);
        state.SetIterationTime(threadCpuSeconds() - start);
        if (audio.getCurrentTiming() != before) ++verseChanges;
        // The pages answer the highlight between ticks, as they do while the audio plays.
        platform::GtkScreenWindow::processEventsUntil([] { return false; }, 1);
        position = position + 200 < length ? position + 200 : 0;
    }
    state.counters["verse_changes"] = static_cast<double>(verseChanges);
}
BENCHMARK(BM_AudioTickTwoPanes)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(500)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    setenv("GDK_DEBUG", "gl-disable", 0);
    if (!platform::GtkScreenWindow::initialize()) {
        std::fprintf(stderr, "kav_audio_bench: no display; run under xvfb-run -a\n");
        return 1;
    }
    const std::filesystem::path narration = std::filesystem::path(KAV_NARRATION_DIR) / "assets";
    if (!std::filesystem::exists(narration / "Config.xml")) {
        std::fprintf(stderr, "kav_audio_bench: no narration in %s (build the target kav_narration)\n",
                     narration.c_str());
        return 1;
    }
    platform::WebKitWebView::prewarm();
    PlayingReader reader(narration);
    gPlaying = &reader;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gPlaying = nullptr;
    platform::WebKitWebView::endPrewarm();
    return 0;
}
