#pragma once

#include "platform/testing/ProbeStep.h"

#include <webkit/webkit.h>

#include <functional>
#include <list>
#include <string>

namespace platform::testing {

/// Shows pages in a WebKit view inside a window and runs the steps of a probe run on them.
/// Every navigation a page asks for is recorded and cancelled, as the app does with its link
/// codes; only the probe's own page loads go through. Every wait is bounded.
class ProbeRunner {
public:
    explicit ProbeRunner(const ProbeOptions& options);
    ~ProbeRunner();
    ProbeRunner(const ProbeRunner&) = delete;
    ProbeRunner& operator=(const ProbeRunner&) = delete;

    /// Runs all steps; returns the exit status (see ProbeOptions::usage).
    int run();

private:
    /// The data of one script-message handler's signal connection.
    struct Handler {
        ProbeRunner* runner;
        std::string name;
    };

    struct ScriptResult {
        bool done = false;
        std::string value;
        std::string json;
        std::string error;
    };

    void createView();
    bool runStep(const ProbeStep& step);
    bool load(const std::string& file, const std::string& baseUrl);
    bool open(const std::string& url);
    /// Lets the next navigation through and waits until the page it asks for has loaded.
    bool loadNext(const std::function<void()>& start, const std::string& what);
    bool evaluate(const std::string& script, ScriptResult& result);
    bool evaluateAndReport(const std::string& script);
    bool waitForCondition(const std::string& condition);
    /// Saves the visible part of the page as a PNG file.
    bool snapshot(const std::string& file);
    bool waitFor(const std::function<bool()>& done, int timeoutMs);
    bool fail(const std::string& message);

    /// The link code of a navigation: its address without the current page's base URL.
    std::string linkCode(const std::string& uri) const;

    static gboolean onDecidePolicy(WebKitWebView* view, WebKitPolicyDecision* decision,
                                   WebKitPolicyDecisionType type, gpointer self);
    static void onLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static gboolean onLoadFailed(WebKitWebView* view, WebKitLoadEvent event, const char* uri,
                                 GError* error, gpointer self);
    static void onTerminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self);
    static void onScriptMessage(WebKitUserContentManager* manager, JSCValue* value, gpointer self);
    static void onScriptDone(GObject* source, GAsyncResult* result, gpointer data);
    static void onSnapshotDone(GObject* source, GAsyncResult* result, gpointer data);

    const ProbeOptions& mOptions;
    GtkWidget* mWindow = nullptr;
    WebKitWebView* mView = nullptr;
    int mStep = 0;
    int mPage = 0;  ///< the step that loaded the current page
    std::string mBaseUrl;
    bool mOwnLoadPending = false;
    bool mLoaded = false;
    std::string mLoadError;
    bool mTerminated = false;
    int mNavigations = 0;  ///< navigations the current page asked for
    std::list<Handler> mHandlers;
};

} // namespace platform::testing
