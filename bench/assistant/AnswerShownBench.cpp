// A 4,096-fragment answer, and an answer that is one list of about 52 kB, streamed into the
// assistant's chat screen shown in a real window with its WebKitGTK page: the time from the
// answer's last event handed to the app to the page showing the whole answer (a page-side
// animation frame after the app's last update, answered back to the app; "ended_ms" until the
// frame after its end), with the page scripts counted page-side per animation frame while the
// answer streams ("most_per_frame"), and the page's answer checked equal to the answer
// formatted whole and linked ("same"). The argument is the fragments arriving per millisecond.
// Run under a display (xvfb-run -a); meaningful only in a build without sanitizers.

#include "StreamedAnswer.h"

#include "tabs/AssistantAnswerLinks.h"
#include "tabs/AssistantChatViewController.h"
#include "common/writer/PageEscapes.h"
#include "platform/core/GLibMainQueue.h"
#include "platform/ui/GtkScreenWindow.h"
#include "platform/web/WebKitWebView.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>

namespace {

using common::String;
using Clock = std::chrono::steady_clock;

/// Counts the app's calls into the page per animation frame (calls made from inside another
/// counted call are the page's own), and answers after the next frame once asked.
const char16_t* const kProbe = uR"(
(function() {
    var depth = 0, inFrame = 0, ending = false;
    window.kavBench = {most: 0, mostStreaming: 0, frames: 0, calls: 0, expected: '', shownCalls: 0, shownAt: 0,
                       answerCalls: 0, answerShownAt: 0};
    // The wall-clock time once the first frame after the call has been drawn, when no call came
    // since; for the answer's own calls also when no answer call came since (an end alone after).
    function frameAfter(calls, answerCalls) {
        requestAnimationFrame(function() {
            setTimeout(function() {
                if (answerCalls && kavBench.answerCalls === answerCalls) kavBench.answerShownAt = Date.now();
                if (kavBench.calls !== calls) return;
                kavBench.shownCalls = calls;
                kavBench.shownAt = Date.now();
            }, 0);
        });
    }
    ['setResponseHtml', 'extendResponseHtml', 'showFooter', 'hideCursor', 'addChatQuestion'].forEach(function(name) {
        var original = window[name];
        if (typeof original !== 'function') return;
        window[name] = function() {
            if (depth === 0) {
                inFrame++;
                kavBench.calls++;
                var answer = name === 'setResponseHtml' || name === 'extendResponseHtml';
                if (answer) kavBench.answerCalls++;
                // The end: alone, or carried by the last update.
                if (name === 'showFooter' || name === 'hideCursor' || (name === 'extendResponseHtml' && arguments[3])) {
                    ending = true;
                }
                frameAfter(kavBench.calls, answer ? kavBench.answerCalls : 0);
            }
            depth++;
            try { return original.apply(this, arguments); } finally { depth--; }
        };
    });
    function tick() {
        if (inFrame > kavBench.most) kavBench.most = inFrame;
        if (!ending && inFrame > kavBench.mostStreaming) kavBench.mostStreaming = inFrame;
        if (inFrame > 0) kavBench.frames++;
        inFrame = 0;
        requestAnimationFrame(tick);
    }
    requestAnimationFrame(tick);
    window.kavBenchExpect = function(html) { kavBench.expected = html; };
    // Answers once the answer's end has come and the frame after the app's last call has been
    // drawn: when the frame after the last answer update was, and when the one after the last
    // call was (ms since 1970).
    window.kavBenchShown = function() {
        return new Promise(function(resolve) {
            (function wait() {
                if (ending && kavBench.shownCalls === kavBench.calls) resolve([kavBench.answerShownAt, kavBench.shownAt]);
                else requestAnimationFrame(function() { setTimeout(wait, 0); });
            })();
        });
    };
    window.kavBenchCheck = function() {
        var shown = document.getElementById(currentResponseId).cloneNode(true);
        var cursor = shown.querySelector('#cursor');
        if (cursor) cursor.parentNode.removeChild(cursor);
        var expected = document.createElement('div');
        expected.innerHTML = kavBench.expected;
        return [shown.innerHTML === expected.innerHTML ? 1 : 0, kavBench.most, kavBench.mostStreaming, kavBench.frames,
                kavBench.calls];
    };
})();
true;
)";

struct MainLoop {
    MainLoop() { platform::setMainQueue(&queue); }
    ~MainLoop() { platform::setMainQueue(nullptr); }
    platform::GLibMainQueue queue;
};

struct Window : MainLoop {
    answerbench::Publication publication{KAV_SAMPLE_FOLDER};
    std::shared_ptr<app::AssistantChatViewController> chat = std::make_shared<app::AssistantChatViewController>();
    platform::GtkScreenWindow window{chat};

    Window() { window.show(); }

    /// The page's answer to the call, waited for in the window's loop; none after 10 s.
    std::optional<String> call(const String& function, const String& arguments) {
        std::optional<String> answer;
        bool done = false;
        chat->webView()->callFunction(function, arguments, [&](const platform::ScriptResult& result) {
            if (result.ok()) answer = result.json.value_or(String(u"null"));
            done = true;
        });
        platform::GtkScreenWindow::processEventsUntil([&] { return done; }, 10000);
        return answer;
    }
    std::optional<String> evaluate(const String& script) {
        std::optional<String> answer;
        bool done = false;
        chat->webView()->evaluateScript(script, [&](const platform::ScriptResult& result) {
            if (result.ok()) answer = result.json.value_or(String(u"null"));
            done = true;
        });
        platform::GtkScreenWindow::processEventsUntil([&] { return done; }, 10000);
        return answer;
    }
    /// A fresh chat page with the probe in it; false when none loaded.
    bool freshPage(const String& expectedHtml) {
        chat->loadHtmlForChat();
        const String ready(u"document.readyState === 'complete' && !!document.getElementById('chat-log') && !window.kavBench");
        const auto until = Clock::now() + std::chrono::seconds(10);
        while (evaluate(ready).value_or(String(u"false")) != u"true") {
            if (Clock::now() > until) return false;
            platform::GtkScreenWindow::processEvents(5);
        }
        if (evaluate(String(kProbe)).value_or(String()) != u"true") return false;
        return call(String(u"kavBenchExpect"), String(u"[") + common::PageEscapes::jsonString(expectedHtml) + u"]").has_value();
    }
};

/// Streams the answer of those reads into the chat page in every iteration; the page must end
/// with the answer's Markdown formatted whole, its references linked.
void showStream(benchmark::State& state, Window* shown, const std::vector<answerbench::Read>& stream,
                const std::string& markdown) {
    if (!shown->chat->webView()) {
        state.SkipWithError("no web view");
        return;
    }
    const int perMillisecond = static_cast<int>(state.range(0));
    app::AssistantAnswerLinks links;
    const String expected =
        links.link(*shown->publication.context, common::AnswerFormatter::formatMarkdownAsHtml(String::fromUtf8(markdown)));
    double most = 0, streamingMost = 0, streamed = 0, appTime = 0, answered = 0, ended = 0;
    int same = 1;
    for (auto _ : state) {
        if (!shown->freshPage(expected)) {
            state.SkipWithError("the chat page did not load");
            break;
        }
        shown->chat->onAssistantQuerySubmitted(String(u"In the beginning?"));
        platform::GtkScreenWindow::processEventsUntil([&] { return shown->publication.client.streaming(); }, 10000);
        if (!shown->publication.client.streaming()) {
            state.SkipWithError("the chat screen started no stream");
            break;
        }
        // The reads arrive on a millisecond timer, as many fragments as the time since the start asks.
        std::size_t next = 0;
        Clock::time_point lastEvent, handedOn;
        double lastEventWall = 0;
        bool delivered = false;
        const auto started = Clock::now();
        std::function<void()> deliver = [&] {
            const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started).count() * perMillisecond;
            while (next < stream.size() && stream[next].fragmentsDone <= due) {
                if (next + 1 == stream.size()) {
                    lastEvent = Clock::now();
                    lastEventWall = std::chrono::duration<double, std::milli>(
                        std::chrono::system_clock::now().time_since_epoch()).count();
                    shown->publication.client.deliver(stream[next].bytes);
                    shown->publication.client.finish();
                    handedOn = Clock::now();
                    delivered = true;
                    return;
                }
                shown->publication.client.deliver(stream[next++].bytes);
            }
            platform::mainQueue().postDelayed(std::chrono::milliseconds(1), deliver);
        };
        platform::mainQueue().postDelayed(std::chrono::milliseconds(1), deliver);
        platform::GtkScreenWindow::processEventsUntil([&] { return delivered; }, 120000);
        const auto answer = shown->call(String(u"kavBenchShown"), String(u"[]"));
        const auto whole = Clock::now();
        if (!delivered || !answer) {
            state.SkipWithError("the answer was not shown");
            break;
        }
        double shownAt = 0, endedAt = 0;
        std::sscanf(answer->toUtf8().c_str(), "[%lf,%lf]", &shownAt, &endedAt);
        // The page's clock counts whole milliseconds: at least the app's own part is counted.
        const double appMs = std::chrono::duration<double, std::milli>(handedOn - lastEvent).count();
        state.SetIterationTime(std::max(shownAt - lastEventWall, appMs) / 1000);
        ended += std::max(endedAt - lastEventWall, appMs);
        appTime += appMs;
        answered += std::chrono::duration<double, std::milli>(whole - lastEvent).count();
        streamed += std::chrono::duration<double>(lastEvent - started).count();
        const auto check = shown->call(String(u"kavBenchCheck"), String(u"[]"));
        const std::string figures = check ? check->toUtf8() : std::string("[0,0,0,0,0]");
        int equal = 0, mostInFrame = 0, mostStreaming = 0, frames = 0, calls = 0;
        std::sscanf(figures.c_str(), "[%d,%d,%d,%d,%d]", &equal, &mostInFrame, &mostStreaming, &frames, &calls);
        same = std::min(same, equal);
        most = std::max(most, static_cast<double>(mostInFrame));
        streamingMost = std::max(streamingMost, static_cast<double>(mostStreaming));
        state.counters["frames_with_scripts"] = frames;
        state.counters["scripts"] = calls;
    }
    state.counters["same"] = same;
    // The most page calls in one frame: while the answer streams, and in any frame (the end's
    // frame included).
    state.counters["most_per_frame"] = streamingMost;
    state.counters["most_with_end"] = most;
    const double count = static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    // The app's part (the last read to its last page call), and the time until the page's
    // answer that the frame was drawn reached the app (one more trip between the processes).
    state.counters["app_ms"] = appTime / count;
    // The last event to the frame after the end (the footer, or the cursor hidden) was drawn.
    state.counters["ended_ms"] = ended / count;
    state.counters["answered_ms"] = answered / count;
    state.counters["stream_ms"] = streamed / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations())) * 1000;
}

void BM_AnswerShownAfterLastEvent(benchmark::State& state, Window* shown) {
    static const std::vector<answerbench::Read> stream = answerbench::reads();
    showStream(state, shown, stream, answerbench::markdown());
}

// The answer that is one list of about 52 kB naming passages in every item: the list stays open
// until the answer ends, so every update of the page is one of that list.
void BM_ListAnswerShownAfterLastEvent(benchmark::State& state, Window* shown) {
    static const std::vector<answerbench::Read> stream = answerbench::reads(answerbench::listFragments());
    showStream(state, shown, stream, answerbench::markdown(answerbench::listFragments()));
}

}  // namespace

int main(int argc, char** argv) {
    setenv("GDK_DEBUG", "gl-disable", 0);
    if (!platform::GtkScreenWindow::initialize()) {
        std::fprintf(stderr, "kav_answer_shown_bench: no display; run under xvfb-run -a\n");
        return 1;
    }
    platform::WebKitWebView::prewarm();
    {
        Window shown;
        benchmark::RegisterBenchmark("BM_AnswerShownAfterLastEvent", BM_AnswerShownAfterLastEvent, &shown)
            ->ArgName("per_ms")->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
        benchmark::RegisterBenchmark("BM_ListAnswerShownAfterLastEvent", BM_ListAnswerShownAfterLastEvent, &shown)
            ->ArgName("per_ms")->Arg(1)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    platform::WebKitWebView::endPrewarm();
    return 0;
}
