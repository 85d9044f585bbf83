#include "platform/testing/ProbeRunner.h"

#include "platform/pagescripts/probeFindElementBody.h"
#include "platform/pagescripts/probeHoverBody.h"
#include "platform/pagescripts/probeLeaveBody.h"
#include "platform/pagescripts/probePageStart.h"
#include "platform/pagescripts/probeStepBody.h"
#include "platform/pagescripts/probeTapBody.h"
#include "platform/testing/ProbeOutput.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform::testing {

namespace {

/// The handler through which the page's console lines and uncaught errors reach the probe.
constexpr const char* CONSOLE_HANDLER = "kavProbeConsole";

/// A function call on one element, the selector passed as a string literal. The function finds
/// the element (scripts/probeFindElementBody.js: an error thrown into the step's result when none
/// matches), then does the step's part with it.
std::string elementScript(const std::string& selector, std::string_view body) {
    return "(function (selector) {" + std::string(pagescripts::probeFindElementBody()) + std::string(body) + "})(" +
           ProbeOutput::quote(selector) + ")";
}

constexpr int POLL_INTERVAL_MS = 25;
constexpr int LOAD_TIMEOUT_MS = 30000;

/// The text and JSON form of a script value ("" for the JSON of undefined).
void readValue(JSCValue* value, std::string& text, std::string& json) {
    char* textForm = jsc_value_to_string(value);
    char* jsonForm = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
    text = textForm ? textForm : "";
    json = jsonForm ? jsonForm : "";
    g_free(textForm);
    g_free(jsonForm);
}

} // namespace

ProbeRunner::ProbeRunner(const ProbeOptions& options) : mOptions(options) {}

ProbeRunner::~ProbeRunner() {
    if (mWindow) {
        gtk_window_destroy(GTK_WINDOW(mWindow));
    }
}

void ProbeRunner::createView() {
    WebKitUserContentManager* content = webkit_user_content_manager_new();
    // Runs before any page script: forwards console calls and uncaught errors to the probe, and
    // spaces timer callbacks (scripts/probePageStart.js). The embedded text ends in a zero byte.
    WebKitUserScript* script =
        webkit_user_script_new(pagescripts::probePageStart().data(), WEBKIT_USER_CONTENT_INJECT_ALL_FRAMES,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, script);
    webkit_user_script_unref(script);

    std::vector<std::string> names = mOptions.handlers;
    names.insert(names.begin(), CONSOLE_HANDLER);
    for (const std::string& name : names) {
        webkit_user_content_manager_register_script_message_handler(content, name.c_str(), nullptr);
        mHandlers.push_back({this, name});
        std::string signal = "script-message-received::" + name;
        g_signal_connect(content, signal.c_str(), G_CALLBACK(onScriptMessage), &mHandlers.back());
    }

    mView = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "user-content-manager", content, nullptr));
    g_object_unref(content);
    // Pages shown from a file base URL read their pictures and fonts from there; this also lets
    // the engine report the details of their script errors instead of a bare "Script error.".
    webkit_settings_set_allow_file_access_from_file_urls(webkit_web_view_get_settings(mView), TRUE);
    g_signal_connect(mView, "decide-policy", G_CALLBACK(onDecidePolicy), this);
    g_signal_connect(mView, "load-changed", G_CALLBACK(onLoadChanged), this);
    g_signal_connect(mView, "load-failed", G_CALLBACK(onLoadFailed), this);
    g_signal_connect(mView, "web-process-terminated", G_CALLBACK(onTerminated), this);

    mWindow = gtk_window_new();
    gtk_window_set_default_size(GTK_WINDOW(mWindow), mOptions.width, mOptions.height);
    gtk_window_set_child(GTK_WINDOW(mWindow), GTK_WIDGET(mView));
    gtk_window_present(GTK_WINDOW(mWindow));
}

int ProbeRunner::run() {
    createView();
    gint64 deadline = g_get_monotonic_time() + gint64(mOptions.deadlineMs) * 1000;
    for (const ProbeStep& step : mOptions.steps) {
        if (g_get_monotonic_time() > deadline) {
            fail("the run took longer than " + std::to_string(mOptions.deadlineMs) + " ms");
            return 2;
        }
        if (!runStep(step)) {
            return mTerminated ? 3 : 2;
        }
        ++mStep;
    }
    ProbeOutput::write("done", mStep, {});
    return 0;
}

bool ProbeRunner::runStep(const ProbeStep& step) {
    using Kind = ProbeStep::Kind;
    switch (step.kind) {
    case Kind::LOAD: return load(step.text, step.extra);
    case Kind::OPEN: return open(step.text);
    case Kind::FOLLOW:
        return loadNext([&] { evaluateAndReport(elementScript(step.text, "el.click(); return el.id || el.tagName.toLowerCase();")); },
                        step.text);
    case Kind::EVAL: return evaluateAndReport(step.text);
    case Kind::CLICK: return evaluateAndReport(elementScript(step.text, "el.click(); return el.id || el.tagName.toLowerCase();"));
    case Kind::TAP: return evaluateAndReport(elementScript(step.text, pagescripts::probeTapBody()));
    case Kind::HOVER: return evaluateAndReport(elementScript(step.text, pagescripts::probeHoverBody()));
    case Kind::LEAVE: return evaluateAndReport(elementScript(step.text, pagescripts::probeLeaveBody()));
    case Kind::WAIT: return waitForCondition(step.text);
    case Kind::NAVIGATIONS: {
        int count = std::stoi(step.text);
        return waitFor([&] { return mNavigations >= count; }, mOptions.waitTimeoutMs) ||
               fail("timed out waiting for " + step.text + " navigations (got " + std::to_string(mNavigations) + ")");
    }
    case Kind::IDLE:
        waitFor([] { return false; }, std::stoi(step.text));
        return !mTerminated;
    case Kind::SNAPSHOT: return snapshot(step.text);
    }
    return fail("unknown step");
}

bool ProbeRunner::load(const std::string& file, const std::string& baseUrl) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return fail("cannot read " + file);
    }
    std::string html((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    mBaseUrl = baseUrl;
    mPage = mStep;
    mNavigations = 0;
    mLoaded = false;
    mLoadError.clear();
    mOwnLoadPending = true;
    webkit_web_view_load_html(mView, html.c_str(), baseUrl.c_str());
    // The first load also starts the web process, so it may take longer than a step's wait.
    int bound = std::max(mOptions.waitTimeoutMs, LOAD_TIMEOUT_MS);
    if (!waitFor([this] { return mLoaded || !mLoadError.empty(); }, bound)) {
        return fail("timed out loading " + file);
    }
    if (!mLoadError.empty()) {
        return fail("loading " + file + " failed: " + mLoadError);
    }
    ProbeOutput::write("load", mStep, {{"file", file}, {"base", baseUrl}});
    return true;
}

bool ProbeRunner::open(const std::string& url) {
    mBaseUrl = url;
    mPage = mStep;
    mNavigations = 0;
    if (!loadNext([&] { webkit_web_view_load_uri(mView, url.c_str()); }, url)) {
        return false;
    }
    ProbeOutput::write("load", mStep, {{"uri", url}});
    return true;
}

bool ProbeRunner::loadNext(const std::function<void()>& start, const std::string& what) {
    mLoaded = false;
    mLoadError.clear();
    mOwnLoadPending = true;
    start();
    int bound = std::max(mOptions.waitTimeoutMs, LOAD_TIMEOUT_MS);
    if (!waitFor([this] { return mLoaded || !mLoadError.empty(); }, bound)) {
        return fail("timed out loading " + what);
    }
    if (!mLoadError.empty()) {
        return fail("loading " + what + " failed: " + mLoadError);
    }
    return true;
}

namespace {

/// What the engine hands back for one snapshot request.
struct SnapshotResult {
    bool done = false;
    GdkTexture* texture = nullptr;
    std::string error;
};

} // namespace

bool ProbeRunner::snapshot(const std::string& file) {
    SnapshotResult result;
    webkit_web_view_get_snapshot(mView, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
                                 onSnapshotDone, &result);
    // The callback writes into the result, so this never returns before it ran.
    if (!waitFor([&] { return result.done; }, mOptions.waitTimeoutMs)) {
        fail("timed out taking a snapshot");
        std::exit(mTerminated ? 3 : 2);
    }
    if (result.texture == nullptr) {
        return fail("snapshot failed: " + result.error);
    }
    bool saved = gdk_texture_save_to_png(result.texture, file.c_str());
    g_object_unref(result.texture);
    if (!saved) {
        return fail("cannot write " + file);
    }
    ProbeOutput::write("snapshot", mStep, {{"file", file}});
    return true;
}

void ProbeRunner::onSnapshotDone(GObject* source, GAsyncResult* asyncResult, gpointer data) {
    auto* result = static_cast<SnapshotResult*>(data);
    GError* error = nullptr;
    result->texture = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), asyncResult, &error);
    if (error != nullptr) {
        result->error = error->message;
        g_error_free(error);
    }
    result->done = true;
}

bool ProbeRunner::evaluate(const std::string& script, ScriptResult& result) {
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&arguments, "{sv}", "script", g_variant_new_string(script.c_str()));
    // The step's script runs in the page's global scope (scripts/probeStepBody.js); its exceptions
    // become the step's result instead of reaching the page's error handlers, so that they are
    // never taken for page errors.
    const std::string_view body = pagescripts::probeStepBody();
    webkit_web_view_call_async_javascript_function(mView, body.data(), static_cast<gssize>(body.size()),
                                                   g_variant_builder_end(&arguments),
                                                   mOptions.world.empty() ? nullptr : mOptions.world.c_str(), nullptr, nullptr,
                                                   onScriptDone, &result);
    // The callback writes into the result, so this never returns before it ran: a timeout
    // ends the whole process.
    if (!waitFor([&] { return result.done; }, mOptions.waitTimeoutMs)) {
        fail("timed out running a script");
        std::exit(mTerminated ? 3 : 2);
    }
    return result.error.empty();
}

bool ProbeRunner::evaluateAndReport(const std::string& script) {
    ScriptResult result;
    if (evaluate(script, result)) {
        ProbeOutput::write("result", mStep, {{"value", result.value}, {"json", result.json}});
    } else {
        // A script error is a finding of the run, not a failure of the probe.
        ProbeOutput::write("result", mStep, {{"error", result.error}});
    }
    return true;
}

bool ProbeRunner::waitForCondition(const std::string& condition) {
    std::string script = "!!(" + condition + ")";
    gint64 deadline = g_get_monotonic_time() + gint64(mOptions.waitTimeoutMs) * 1000;
    while (g_get_monotonic_time() < deadline) {
        ScriptResult result;
        if (evaluate(script, result) && result.value == "true") {
            ProbeOutput::write("result", mStep, {{"value", "true"}, {"json", "true"}});
            return true;
        }
        if (!result.error.empty()) {
            return fail("the condition failed: " + result.error);
        }
        waitFor([] { return false; }, POLL_INTERVAL_MS);
    }
    return fail("timed out waiting for " + condition);
}

bool ProbeRunner::waitFor(const std::function<bool()>& done, int timeoutMs) {
    gint64 deadline = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
    // A ticking source wakes the loop up, so that the deadline is checked even when no event comes.
    guint tick = g_timeout_add(10, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
    while (!done() && !mTerminated && g_get_monotonic_time() < deadline) {
        g_main_context_iteration(nullptr, TRUE);
    }
    g_source_remove(tick);
    return done();
}

bool ProbeRunner::fail(const std::string& message) {
    ProbeOutput::write("error", mStep, {{"message", message}});
    g_printerr("kav_page_probe: step %d: %s\n", mStep, message.c_str());
    return false;
}

std::string ProbeRunner::linkCode(const std::string& uri) const {
    if (!mBaseUrl.empty() && uri.compare(0, mBaseUrl.size(), mBaseUrl) == 0) {
        return uri.substr(mBaseUrl.size());
    }
    return uri;
}

gboolean ProbeRunner::onDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                     gpointer self) {
    auto* runner = static_cast<ProbeRunner*>(self);
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
        return FALSE;
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    std::string uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    if (runner->mOwnLoadPending && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) {
        runner->mOwnLoadPending = false;
        webkit_policy_decision_use(decision);
        return TRUE;
    }
    ++runner->mNavigations;
    const char* kind = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ? "new-window" : "navigation";
    ProbeOutput::write("navigation", runner->mStep,
                       {{"uri", uri}, {"code", runner->linkCode(uri)}, {"kind", kind},
                        {"page", std::to_string(runner->mPage)}});
    webkit_policy_decision_ignore(decision);
    return TRUE;
}

void ProbeRunner::onLoadChanged(WebKitWebView*, WebKitLoadEvent event, gpointer self) {
    if (event == WEBKIT_LOAD_FINISHED) {
        static_cast<ProbeRunner*>(self)->mLoaded = true;
    }
}

gboolean ProbeRunner::onLoadFailed(WebKitWebView*, WebKitLoadEvent, const char* uri, GError* error, gpointer self) {
    auto* runner = static_cast<ProbeRunner*>(self);
    // Cancelled navigations of the page report here too; only the probe's own load counts.
    if (!runner->mLoaded && !g_error_matches(error, WEBKIT_POLICY_ERROR, WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE)) {
        runner->mLoadError = std::string(uri ? uri : "") + ": " + (error ? error->message : "unknown error");
    }
    return FALSE;
}

void ProbeRunner::onTerminated(WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer self) {
    auto* runner = static_cast<ProbeRunner*>(self);
    runner->mTerminated = true;
    runner->fail("the web process ended (reason " + std::to_string(int(reason)) + ")");
}

void ProbeRunner::onScriptMessage(WebKitUserContentManager*, JSCValue* value, gpointer data) {
    auto* handler = static_cast<Handler*>(data);
    char* text = jsc_value_to_string(value);
    std::string body = text ? text : "";
    g_free(text);
    if (handler->name == CONSOLE_HANDLER) {
        auto split = body.find('\n');
        ProbeOutput::write("console", handler->runner->mStep,
                           {{"level", body.substr(0, split)},
                            {"message", split == std::string::npos ? "" : body.substr(split + 1)}});
        return;
    }
    char* json = jsc_value_to_json(value, 0);
    ProbeOutput::write("message", handler->runner->mStep,
                       {{"handler", handler->name}, {"value", body}, {"json", json ? json : ""}});
    g_free(json);
}

void ProbeRunner::onScriptDone(GObject* source, GAsyncResult* asyncResult, gpointer data) {
    auto* result = static_cast<ScriptResult*>(data);
    GError* error = nullptr;
    JSCValue* outcome =
        webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), asyncResult, &error);
    if (!outcome) {
        result->error = error ? error->message : "the script failed";
        g_clear_error(&error);
    } else {
        JSCValue* ok = jsc_value_object_get_property(outcome, "ok");
        JSCValue* value = jsc_value_object_get_property(outcome, jsc_value_to_boolean(ok) ? "value" : "error");
        if (jsc_value_to_boolean(ok)) {
            readValue(value, result->value, result->json);
        } else {
            std::string ignored;
            readValue(value, result->error, ignored);
        }
        g_object_unref(value);
        g_object_unref(ok);
        g_object_unref(outcome);
    }
    result->done = true;
}

} // namespace platform::testing
