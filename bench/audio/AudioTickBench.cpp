// The cost of the audio's 0.2 s tick while a chapter plays: the reading screen shown in a real
// window with two panes (the narrated book of Jonah beside itself), and the audio controller
// given the player's position every 0.2 s through the chapter, as the player reports it. Each
// tick is timed by the main thread's CPU time: the position bar's texts, the timing lookup,
// and, when the verse changes, the highlight's calls into both panes' pages. Run under a
// display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "../reading/ReadingWindow.h"

#include "audio/AudioManager.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "platform/ui/GtkScreenWindow.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

namespace {

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

/// The reading screen at Jonah 2 in two panes, audio on and playing as far as the controller
/// knows.
benchsupport::ReadingWindow* gPlaying = nullptr;

void playJonah2InTwoPanes(benchsupport::ReadingWindow& reader) {
    auto context = app::Vedodurod::sharedInstance();
    auto collection = context->getBookManager().getCurrentBookCollection();
    auto layouts = app::LayoutSettings::sharedInstance();
    layouts->setTwoPane_id1_id2(collection->getBCId(), collection->getBCId());
    layouts->setCurrentLayout_layout_config(app::Constants::TWO_PANE, context->getConfig());
    const int seen = reader.pagesShown;
    reader.screen->gotoReference(rizezivor::Reference(u"JON", 2, u""), false);
    reader.waitForPage(seen);
    app::AudioManager& audio = reader.screen->getAudioManager();
    audio.setAudioOn(true);
    audio.setWasPlaying(true);
    audio.player().isPlaying = true;
    gPlaying = &reader;
}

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
    setenv("KAV_AUDIO_SINK", "fake", 0);
    const std::filesystem::path narration = std::filesystem::path(KAV_NARRATION_DIR) / "assets";
    if (!std::filesystem::exists(narration / "Config.xml")) {
        std::fprintf(stderr, "kav_audio_bench: no narration in %s (build the target kav_narration)\n",
                     narration.c_str());
        return 1;
    }
    return benchsupport::runShowing(argc, argv, "kav_audio_bench", narration, playJonah2InTwoPanes);
}
