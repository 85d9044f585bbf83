// Pages' script messages and the views' scripts, by the app's way (WebKitWebView: the page
// extension's GLib messages) beside the engine's own (a bare WebKitGTK view of its own context,
// whose messages and results come as JavaScript values into this process), in the same run on
// the same page: a page posting a chapter's worth of verse positions (one message each) until the
// last has arrived, and a script's round trip, one after another. Run under a display
// (xvfb-run -a); meaningful only in a build without sanitizers.

#include "platform/web/WebKitWebView.h"
#include "platform/web/WebKitWebViewWidget.h"

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <webkit/webkit.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kPage = "<html><body><p id='v1'>In the beginning</p></body></html>";

/// The verse-position messages a chapter page posts, `count` of them.
std::string postingScript(int count) {
    return "for (var i = 0; i < " + std::to_string(count) +
           "; i++) window.webkit.messageHandlers.kavBench.postMessage({id: 'v' + i, yTop: i * 21.5, yBottom: i * 21.5 + "
           "20.25});";
}

bool runUntil(const std::function<bool()>& done) {
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (!done() && Clock::now() < deadline) g_main_context_iteration(nullptr, TRUE);
    return done();
}

/// A window of its own showing the view.
GtkWidget* windowShowing(GtkWidget* view) {
    GtkWidget* window = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(window), 400, 300);
    gtk_window_set_child(GTK_WINDOW(window), view);
    gtk_window_present(GTK_WINDOW(window));
    return window;
}

/// One of the two ways, showing the page in a window of its own.
class Way {
public:
    virtual ~Way() = default;
    virtual void post(const std::string& script) = 0;
    virtual void evaluate(const std::string& script, std::function<void()> done) = 0;
    int received = 0;
};

class AppWay : public Way {
public:
    AppWay() {
        mView.addMessageHandler(u"kavBench", [this](const common::String&) { ++received; });
        bool loaded = false;
        mView.setLoadFinished([&loaded] { loaded = true; });
        mWindow = windowShowing(static_cast<GtkWidget*>(mView.nativeWidget()));
        mView.loadHtml(common::String::fromUtf8(kPage), u"file:///kav-bench/");
        runUntil([&] { return loaded; });
        mView.setLoadFinished({});
    }
    ~AppWay() override { gtk_window_destroy(GTK_WINDOW(mWindow)); }
    void post(const std::string& script) override { mView.evaluateScript(common::String::fromUtf8(script)); }
    void evaluate(const std::string& script, std::function<void()> done) override {
        mView.evaluateScript(common::String::fromUtf8(script), [done](const platform::ScriptResult&) { done(); });
    }

private:
    platform::WebKitWebView mView;
    GtkWidget* mWindow = nullptr;
};

class EngineWay : public Way {
public:
    EngineWay() {
        mContent = webkit_user_content_manager_new();
        webkit_user_content_manager_register_script_message_handler(mContent, "kavBench", nullptr);
        g_signal_connect(mContent, "script-message-received::kavBench", G_CALLBACK(+[](WebKitUserContentManager*, JSCValue* value, gpointer self) {
                             // As the app read them before: each value as JSON text.
                             g_free(jsc_value_to_json(value, 0));
                             ++static_cast<EngineWay*>(self)->received;
                         }),
                         this);
        mContext = webkit_web_context_new();
        mView = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", mContext, "user-content-manager", mContent, nullptr));
        mWindow = windowShowing(GTK_WIDGET(mView));
        bool loaded = false;
        const gulong signal = g_signal_connect(mView, "load-changed", G_CALLBACK(+[](WebKitWebView*, WebKitLoadEvent event, gpointer flag) {
                                                   if (event == WEBKIT_LOAD_FINISHED) *static_cast<bool*>(flag) = true;
                                               }),
                                               &loaded);
        webkit_web_view_load_html(mView, kPage, "file:///kav-bench/");
        runUntil([&] { return loaded; });
        g_signal_handler_disconnect(mView, signal);
    }
    ~EngineWay() override {
        gtk_window_destroy(GTK_WINDOW(mWindow));
        g_object_unref(mContent);
        g_object_unref(mContext);
    }
    void post(const std::string& script) override { evaluate(script, {}); }
    void evaluate(const std::string& script, std::function<void()> done) override {
        auto* callback = new std::function<void()>(std::move(done));
        webkit_web_view_evaluate_javascript(
            mView, script.c_str(), -1, nullptr, nullptr, nullptr,
            +[](GObject* source, GAsyncResult* result, gpointer data) {
                std::unique_ptr<std::function<void()>> finished(static_cast<std::function<void()>*>(data));
                JSCValue* value = webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
                if (value) {
                    g_free(jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0));
                    g_object_unref(value);
                }
                if (*finished) (*finished)();
            },
            callback);
    }

private:
    WebKitUserContentManager* mContent = nullptr;
    WebKitWebContext* mContext = nullptr;
    WebKitWebView* mView = nullptr;
    GtkWidget* mWindow = nullptr;
};

std::unique_ptr<Way> makeWay(int engine) {
    if (engine) return std::make_unique<EngineWay>();
    return std::make_unique<AppWay>();
}

/// A chapter's verse positions (arg 1: how many), posted one message each: from the script's
/// request until the last has arrived.
void BM_PostedMessages(benchmark::State& state) {
    auto way = makeWay(static_cast<int>(state.range(0)));
    const int count = static_cast<int>(state.range(1));
    const std::string script = postingScript(count);
    for (auto _ : state) {
        const int before = way->received;
        const auto start = Clock::now();
        way->post(script);
        if (!runUntil([&] { return way->received >= before + count; })) {
            state.SkipWithError("the messages did not all arrive");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_PostedMessages)->ArgNames({"engine", "messages"})->Args({0, 176})->Args({1, 176})
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

/// A script's round trip: the next asked only when the last has answered.
void BM_ScriptRoundTrip(benchmark::State& state) {
    auto way = makeWay(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        bool answered = false;
        const auto start = Clock::now();
        way->evaluate("document.getElementById('v1').getBoundingClientRect().top", [&] { answered = true; });
        if (!runUntil([&] { return answered; })) {
            state.SkipWithError("no answer");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
}
BENCHMARK(BM_ScriptRoundTrip)->ArgName("engine")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    setenv("GDK_DEBUG", "gl-disable", 0);
    gtk_init();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
