// A 4,096-fragment answer, and an answer that is one list of about 52 kB, streamed into the
// assistant's chat screen on the main thread, through the app's own path: the client's reads
// split into events, each parsed by the provider, handed to the screen, and the page updated at
// most once a frame (frames of 16 ms on a virtual clock, the page a web view that counts the
// scripts it is sent). Beside it in the same iteration, the floor: the same reads only split and
// parsed ("floor_us", "per_floor"). The argument is how many fragments arrive per frame: 1 is a
// service streaming at 60 fragments a second or slower, where every fragment costs a page
// update. No display needed; meaningful only in a build without sanitizers.

#include "StreamedAnswer.h"

#include "screenkit/ScreenWebViews.h"
#include "tabs/AssistantChatViewController.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/web/FakeWebView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>

namespace {

using common::String;

/// A page that keeps only the count of scripts sent to it and the last answer update.
class CountingWebView : public platform::FakeWebView {
public:
    void callFunction(const String& functionName, const String& jsonArguments,
                      ScriptCompletion completion = {}) override {
        (void)completion;
        ++scripts;
        ++scriptsThisFrame;
        // The last update may carry the end; it is still an update.
        if (functionName != u"showFooter" && functionName != u"hideCursor" && functionName != u"addChatQuestion") {
            ++answerUpdates;
            updateBytes += static_cast<std::size_t>(jsonArguments.view().size()) * 2;
        }
    }
    /// Ends the frame: its count joins the most seen in one frame.
    void endFrame() {
        most = std::max(most, scriptsThisFrame);
        scriptsThisFrame = 0;
    }
    int scripts = 0;
    int scriptsThisFrame = 0;
    int most = 0;
    int answerUpdates = 0;
    std::size_t updateBytes = 0;
};

struct Screen {
    platform::ManualMainQueue queue;
    answerbench::Publication publication{KAV_SAMPLE_FOLDER};
    CountingWebView* view = nullptr;
    std::shared_ptr<app::AssistantChatViewController> chat;

    Screen() {
        platform::setMainQueue(&queue);
        app::ScreenWebViews::setFactory([this] {
            auto made = std::make_unique<CountingWebView>();
            view = made.get();
            return made;
        });
        chat = std::make_shared<app::AssistantChatViewController>();
        chat->loadViewIfNeeded();
        chat->viewWillAppear(false);
        if (view) view->finishLoad();
        queue.runPending();
    }
};

Screen& screen() {
    static Screen instance;
    return instance;
}

/// Streams the answer of those reads into the chat screen in every iteration, per fragment beside
/// the floor of splitting and parsing the same reads.
void streamIntoChat(benchmark::State& state, const std::vector<answerbench::Read>& stream, int fragments) {
    Screen& shown = screen();
    if (!shown.view) {
        state.SkipWithError("the chat screen made no web view");
        return;
    }
    const int perFrame = static_cast<int>(state.range(0));
    const auto provider = shown.publication.chatProvider();
    double floorSeconds = 0, pathSeconds = 0;
    int most = 0, updates = 0, scripts = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const double floorStart = answerbench::threadSeconds();
        const int parsed = answerbench::splitAndParse(stream, *provider);
        const double floorTime = answerbench::threadSeconds() - floorStart;
        if (parsed != fragments) {
            state.SkipWithError("the floor did not parse every fragment");
            break;
        }
        shown.chat->onAssistantQuerySubmitted(String(u"In the beginning?"));
        shown.queue.runPending();
        if (!shown.publication.client.streaming()) {
            state.SkipWithError("the chat screen started no stream");
            break;
        }
        CountingWebView& view = *shown.view;
        view.scripts = view.answerUpdates = view.most = 0;
        view.updateBytes = 0;
        view.endFrame();
        int arrived = 0;
        const double start = answerbench::threadSeconds();
        for (const auto& read : stream) {
            shown.publication.client.deliver(read.bytes);
            // A frame ends when the clock moves on: what the frame's task sends, and whatever
            // follows at the same time, is the next frame's.
            if (read.fragmentsDone != arrived && read.fragmentsDone % perFrame == 0) {
                view.endFrame();
                shown.queue.advance(app::AssistantChatViewController::kFrame);
            }
            arrived = read.fragmentsDone;
        }
        shown.publication.client.finish();
        shown.queue.runPending();
        // The end's frame, and the next one, where an end that waited for its frame's end goes.
        view.endFrame();
        shown.queue.advance(app::AssistantChatViewController::kFrame);
        const double pathTime = answerbench::threadSeconds() - start;
        view.endFrame();
        if (shown.chat->runningRequest()) {
            state.SkipWithError("the answer did not end");
            break;
        }
        state.SetIterationTime(pathTime);
        floorSeconds += floorTime;
        pathSeconds += pathTime;
        most = view.most;
        updates = view.answerUpdates;
        scripts = view.scripts;
        bytes = view.updateBytes;
        // The next question starts on a frame of its own.
        shown.queue.advance(app::AssistantChatViewController::kFrame);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["path_us"] = pathSeconds / iterations / fragments * 1e6;
    state.counters["floor_us"] = floorSeconds / iterations / fragments * 1e6;
    state.counters["per_floor"] = floorSeconds > 0 ? pathSeconds / floorSeconds : 0;
    state.counters["updates"] = updates;
    state.counters["scripts"] = scripts;
    state.counters["most_per_frame"] = most;
    state.counters["update_kb"] = static_cast<double>(bytes) / 1024;
}

void BM_AnswerStreamedIntoChat(benchmark::State& state) {
    static const std::vector<answerbench::Read> stream = answerbench::reads();
    streamIntoChat(state, stream, answerbench::kFragments);
}
BENCHMARK(BM_AnswerStreamedIntoChat)->ArgName("per_frame")->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same path for an answer that is one list of about 52 kB naming passages in every item: the
// list stays open until the answer ends, so none of it settles before.
void BM_ListAnswerStreamedIntoChat(benchmark::State& state) {
    static const std::vector<answerbench::Read> stream = answerbench::reads(answerbench::listFragments());
    streamIntoChat(state, stream, answerbench::kListFragments);
}
BENCHMARK(BM_ListAnswerStreamedIntoChat)->ArgName("per_frame")->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
