// The main loop while a video is made for sharing, beside the same loop idle in the same run:
// the reading screen of the narrated book of Jonah shown in a real window, a probe task on the
// main queue every millisecond, and the longest time between two of its runs (a stall: anything
// the main thread does in one go). A share runs from its request, posted to the main loop as a
// tap would be, to its video: the selection as a video of its phrases and as a video of its
// still picture, to the share sheet's items, and the editor's 1080 x 1080 picture, to the editor
// being told of its video. The reading screen gets the progress panel while each is made.
// Counters: the longest gap in milliseconds, the most main-thread CPU time within one gap (a
// loaded machine's waits for a core left out) and the probe's turns.
// Run under a display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "../reading/ReadingWindow.h"

#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "sharing/AudioVideoFileManager.h"
#include "imprint/config/IMRConfig.h"
#include "platform/ui/Image.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/GtkScreenWindow.h"
#include "rizezivor/library/Reference.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;

/// The calling thread's CPU time so far, user and system, in seconds.
double threadCpuSeconds() {
    rusage used{};
    getrusage(RUSAGE_THREAD, &used);
    return static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
           static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
}

/// The longest time between two runs of a task the main queue is asked to run every
/// millisecond, while the probe lives.
class LoopGapProbe {
public:
    LoopGapProbe() : mState(std::make_shared<State>()) {
        mState->last = Clock::now();
        schedule(mState);
    }
    ~LoopGapProbe() { mState->stopped = true; }
    LoopGapProbe(const LoopGapProbe&) = delete;
    LoopGapProbe& operator=(const LoopGapProbe&) = delete;

    double longestMilliseconds() const { return std::chrono::duration<double, std::milli>(mState->longest).count(); }
    /// The most CPU time the main thread spent between two runs: the part of a gap that was
    /// work on the main thread, not waiting for a core of a loaded machine.
    double longestBusyMilliseconds() const { return mState->longestBusy * 1000; }
    long turns() const { return mState->turns; }

private:
    struct State {
        Clock::time_point last;
        Clock::duration longest{};
        double lastCpu = threadCpuSeconds();
        double longestBusy = 0;
        long turns = 0;
        bool stopped = false;
    };
    static void schedule(const std::shared_ptr<State>& state) {
        platform::mainQueue().postDelayed(std::chrono::milliseconds(1), [state] {
            if (state->stopped) return;
            const auto now = Clock::now();
            // The probe's own millisecond is not a stall.
            state->longest = std::max(state->longest, now - state->last - std::chrono::milliseconds(1));
            state->last = now;
            const double cpu = threadCpuSeconds();
            state->longestBusy = std::max(state->longestBusy, cpu - state->lastCpu);
            state->lastCpu = cpu;
            ++state->turns;
            schedule(state);
        });
    }

    std::shared_ptr<State> mState;
};

/// The page that asked for the share: told when the share sheet is given the items.
class BenchSharer : public app::AudioVideoFileManagerDelegate {
public:
    std::function<void()> whenShared;
    bool failed = false;
    void clearSelectedTextItems() override {}
    void shareMedia_mediaToShare_action(const std::vector<common::String>&, app::MediaShareTypes) override {
        if (whenShared) whenShared();
    }
};

benchsupport::ReadingWindow* gReader = nullptr;
app::SelectionMedia gSelection;

void prepareShare(benchsupport::ReadingWindow& reader) {
    gReader = &reader;
    auto context = app::Vedodurod::sharedInstance();
    auto collection = context->getBookManager().getCurrentBookCollection();
    const rizezivor::Reference reference(u"JON", 1, u"1-6");
    auto book = collection ? collection->findBookFromReference(reference) : nullptr;
    if (!book) return;
    book->setCurrentChapterNumber(1);
    gSelection.collection = collection;
    gSelection.reference = reference;
    gSelection.audio = book->setAudioForChapter();
    gSelection.text = u"Jonah 1:1-6";
    gSelection.referenceText = u"Jonah 1:1-6";
    app::AudioVideoFileManager::sharedInstance().rizezivorPageDelegate = reader.screen;
}

void runLoopFor(std::chrono::milliseconds length) {
    const auto until = Clock::now() + length;
    platform::GtkScreenWindow::processEventsUntil([until] { return Clock::now() >= until; }, 60000);
}

// The loop with nothing to do but the window: the floor the share is compared with.
void BM_MainLoopIdle(benchmark::State& state) {
    double longest = 0;
    double busy = 0;
    long turns = 0;
    for (auto _ : state) {
        LoopGapProbe probe;
        runLoopFor(std::chrono::milliseconds(3000));
        state.SetIterationTime(3.0);
        longest = std::max(longest, probe.longestMilliseconds());
        busy = std::max(busy, probe.longestBusyMilliseconds());
        turns += probe.turns();
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["longest_busy_ms"] = busy;
    state.counters["turns"] = static_cast<double>(turns);
}
BENCHMARK(BM_MainLoopIdle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

/// The shares measured: the selection's video of phrases, its video of one still picture, and
/// the editor's composed picture as a video.
enum class BenchShare { phrases, still, editor };

/// Starts the share on the main loop, as a tap would; `done` is set when the share sheet has
/// its items (the editor's video: when the editor is told of it).
void startShare(BenchShare share, const std::shared_ptr<BenchSharer>& sharer,
                const std::shared_ptr<platform::Image>& picture, bool& done) {
    if (share != BenchShare::editor) {
        platform::mainQueue().post([share, sharer, &done] {
            sharer->whenShared = [&done] { done = true; };
            app::SelectionMedia selection = gSelection;
            selection.action = share == BenchShare::phrases ? app::MediaShareTypes::video : app::MediaShareTypes::singleImageVideo;
            if (!app::AudioVideoFileManager::sharedInstance().shareSelection(selection, sharer)) {
                sharer->failed = true;
                done = true;
            }
        });
        return;
    }
    // The editor's composed picture, 1080 x 1080, becomes a video with the selection's clip.
    platform::mainQueue().post([sharer, picture, &done] {
        const auto reference = std::make_shared<rizezivor::Reference>(gSelection.reference);
        const bool started = app::AudioVideoFileManager::sharedInstance().createVideo(
            imprint::IMRConfig::instance(), picture, gSelection.collection, 0, 1, 0, reference, nullptr, nullptr,
            [sharer, &done](bool made, const std::optional<common::String>&) {
                sharer->failed = !made;
                done = true;
            });
        if (!started) {
            sharer->failed = true;
            done = true;
        }
    });
}

// One share of the selection as a video of its phrases or of its still picture, or of the
// editor's picture as a video, from the request to the share sheet.
void BM_MainLoopDuringVideoShare(benchmark::State& state) {
    if (!gSelection.audio) {
        state.SkipWithError("the narrated chapter has no audio");
        return;
    }
    const auto share = static_cast<BenchShare>(state.range(0));
    double longest = 0;
    double busy = 0;
    long turns = 0;
    for (auto _ : state) {
        auto sharer = std::make_shared<BenchSharer>();
        // The editor has its picture before it asks for the video.
        auto picture = std::make_shared<platform::Image>(1080, 1080, std::vector<std::uint8_t>(1080 * 1080 * 4, 90));
        bool done = false;
        LoopGapProbe probe;
        const auto start = Clock::now();
        startShare(share, sharer, picture, done);
        picture.reset();
        platform::GtkScreenWindow::processEventsUntil([&done] { return done; }, 120000);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The share sheet comes 1.1 s after the video: the slot is free once it has.
        platform::GtkScreenWindow::processEventsUntil([] { return !app::AudioVideoFileManager::sharedInstance().busy(); }, 5000);
        if (!done || sharer->failed) {
            state.SkipWithError("the video was not made");
            return;
        }
        longest = std::max(longest, probe.longestMilliseconds());
        busy = std::max(busy, probe.longestBusyMilliseconds());
        turns += probe.turns();
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["longest_busy_ms"] = busy;
    state.counters["turns"] = static_cast<double>(turns);
}
BENCHMARK(BM_MainLoopDuringVideoShare)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Arg(static_cast<int>(BenchShare::phrases))
    ->Arg(static_cast<int>(BenchShare::still))
    ->Arg(static_cast<int>(BenchShare::editor))
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    setenv("KAV_AUDIO_SINK", "fake", 0);
    const std::filesystem::path narration = std::filesystem::path(KAV_NARRATION_DIR) / "assets";
    if (!std::filesystem::exists(narration / "Config.xml")) {
        std::fprintf(stderr, "kav_share_loop_bench: no narration in %s (build the target kav_narration)\n",
                     narration.c_str());
        return 1;
    }
    return benchsupport::runShowing(argc, argv, "kav_share_loop_bench", narration, prepareShare);
}
