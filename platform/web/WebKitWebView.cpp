#include "platform/web/WebKitWebView.h"

#include "common/lang/Log.h"
#include "common/writer/PageEscapes.h"
#include "platform/pagescripts/webViewCallFunctionBody.h"
#include "platform/web/MadeUserScripts.h"
#include "platform/web/PageMessages.h"
#include "platform/web/PageProcessReadiness.h"
#include "platform/web/PageReload.h"
#include "platform/web/ScriptDigest.h"
#include "platform/web/SharedPageProcess.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebKitScrollInput.h"
#include "platform/PageExtensionFolder.h"

#include <atomic>
#include <webkit/webkit.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace platform {

namespace {

/// Set on the engine's view of every view of the app's own pages (not on outside ones).
constexpr const char* kAppPagesKey = "kav-app-pages";

/// The engine's context shared by all our views, with the read-only folders of file pages.
struct SharedContext {
    WebKitWebContext* context = nullptr;
    std::set<std::string> folders;
    /// Set at the first load or process start: the engine mounts sandbox folders only before
    /// its first process.
    bool started = false;
    /// The page process that the views of the app's own pages share.
    std::unique_ptr<SharedPageProcess> process;
    /// Whether prewarm() has started that process.
    bool prewarmed = false;
    /// The app schemes' handlers, boxed so that the engine keeps their addresses.
    std::map<std::string, std::unique_ptr<WebKitWebView::SchemeHandler>> schemes;
    /// Whether the page processes load the app's extension: scripts and their answers then
    /// travel as the page's messages (PageMessages.h) rather than as the engine's values.
    bool relayed = false;
    /// Script values read as the engine's own JavaScript values in this process.
    std::atomic<int> engineValueReads{0};
    /// The start of prewarm()'s page process, which the extension reports (PageMessages.h): the
    /// start's work held for it.
    PageProcessReadiness readiness{std::chrono::seconds(1)};
    /// Whether prewarm()'s page process shows the hidden views' empty pages: the loads of the
    /// views of that process held for it.
    PageProcessReadiness pagesShown{std::chrono::seconds(1)};
    /// Page processes that have reported their start.
    int processReports = 0;
    /// Whether the page processes collect their pages' garbage, as the first one reported.
    std::optional<bool> collectsGarbage;
};

/// The shared state, its context not made.
SharedContext& sharedState() {
    static SharedContext state;
    return state;
}

/// A page process's report that its extension has started.
gboolean onContextMessage(WebKitWebContext*, WebKitUserMessage* message, gpointer) {
    if (g_strcmp0(webkit_user_message_get_name(message), pagemessages::Ready) != 0) return FALSE;
    SharedContext& state = sharedState();
    ++state.processReports;
    GVariant* collects = webkit_user_message_get_parameters(message);
    if (!state.collectsGarbage && collects && g_variant_is_of_type(collects, G_VARIANT_TYPE_BOOLEAN)) {
        state.collectsGarbage = g_variant_get_boolean(collects) == TRUE;
        if (!*state.collectsGarbage) {
            KAV_LOG_WARNING("the web engine's library has no garbage collection call: the page process keeps the "
                            "script garbage of the pages left until the engine collects it itself, and grows");
        }
    }
    state.readiness.reportReady();
    return TRUE;
}

/// The page processes let their caches and garbage go above a third of PageProcessMemoryMiB, and
/// do all they can above half of it, looking every PageProcessPollSeconds (they are never ended
/// for it). By default the limit is 3 GiB: the one process that shows every page of the app over a
/// whole reading session would grow with the pages it has shown (to some 200 MiB in 200 turns).
constexpr guint PageProcessMemoryMiB = 128;
constexpr double PageProcessPollSeconds = 5;

WebKitMemoryPressureSettings* pageProcessMemory() {
    static WebKitMemoryPressureSettings* settings = [] {
        WebKitMemoryPressureSettings* made = webkit_memory_pressure_settings_new();
        webkit_memory_pressure_settings_set_memory_limit(made, PageProcessMemoryMiB);
        webkit_memory_pressure_settings_set_poll_interval(made, PageProcessPollSeconds);
        webkit_memory_pressure_settings_set_kill_threshold(made, 0);
        return made;
    }();
    return settings;
}

SharedContext& shared() {
    SharedContext& state = sharedState();
    if (state.context == nullptr) {
        state.context = WebKitWebView::newSeparateContext();
        const std::filesystem::path folder = kPageExtensionFolder;
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / "libkav_page_extension.so", error)) {
            webkit_web_context_set_web_process_extensions_directory(state.context, folder.c_str());
            // The app's pages ask for nothing of the network but their own origin's and the
            // video players' they may frame (pageextension/PageRequests.h).
            std::vector<std::string> hosts;
            for (std::u16string_view host : common::PageEscapes::allowedFrameHosts()) {
                hosts.push_back(common::String(host).toUtf8());
            }
            std::vector<const char*> names;
            for (const std::string& host : hosts) names.push_back(host.c_str());
            webkit_web_context_set_web_process_extensions_initialization_user_data(
                state.context, g_variant_new_strv(names.data(), static_cast<gssize>(names.size())));
            state.relayed = true;
            g_signal_connect(state.context, "user-message-received", G_CALLBACK(&onContextMessage), nullptr);
        } else {
            KAV_LOG_WARNING("the page extension is missing from " + folder.string() +
                            ": page scripts and messages go through the engine's own values");
        }
        state.process = std::make_unique<SharedPageProcess>(state.context);
    }
    return state;
}

/// The engine keeps the pages a view has left, for going back to them at once; the app's views
/// never go back, and in the one shared process those pages would only pile up.
void keepNoPreviousPages(WebKitSettings* settings) { webkit_settings_set_enable_page_cache(settings, FALSE); }

/// The engine parents a text view of its own to each view, only to read the editing keys' bindings
/// from it: it hands that view every key pressed in the page. Left focusable, it took the
/// keyboard whenever GTK moved the focus into the view or out of its page (Shift+Tab at the
/// page's top, the window given back its focus once the view that had it was replaced): there it
/// took every key and showed nothing, and screens that keep the keyboard for a field being typed
/// in kept it there. And its own menu key opened, for Shift+F10 or the Menu key in any page, its
/// Cut, Copy and Paste menu at the window's corner, before the page could take the key.
void keepEngineChildrenFromTheKeyboard(GtkWidget* view) {
    for (GtkWidget* child = gtk_widget_get_first_child(view); child; child = gtk_widget_get_next_sibling(child)) {
        if (!GTK_IS_TEXT_VIEW(child)) continue;
        gtk_widget_set_focusable(child, FALSE);
        gtk_widget_action_set_enabled(child, "menu.popup", FALSE);
    }
}

/// Shown in place of a page that ended its process each time it was loaded again.
constexpr const char* kProcessFailurePage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><meta http-equiv=\"Content-Security-Policy\" "
    "content=\"default-src 'none'; style-src 'unsafe-inline'\"><style>body{font:1.1em sans-serif;margin:2em;"
    "color:#333}</style></head><body><p>This page stopped working each time it was opened, so it was not opened "
    "again. Go to another page, or restart the app.</p></body></html>";

/// The hidden view a new view of the source is made related to (the shared process starts with
/// it); null for outside pages.
::WebKitWebView* relatedViewFor(PageSource source) {
    SharedContext& state = shared();
    if (source == PageSource::Outside) return nullptr;
    if (!state.process) state.process = std::make_unique<SharedPageProcess>(state.context);
    state.started = true;
    return state.process->relatedViewFor(source);
}

NavigationType navigationTypeOf(WebKitNavigationAction* action) {
    switch (webkit_navigation_action_get_navigation_type(action)) {
        case WEBKIT_NAVIGATION_TYPE_LINK_CLICKED: return NavigationType::LinkActivated;
        case WEBKIT_NAVIGATION_TYPE_FORM_SUBMITTED: return NavigationType::FormSubmitted;
        case WEBKIT_NAVIGATION_TYPE_BACK_FORWARD: return NavigationType::BackForward;
        case WEBKIT_NAVIGATION_TYPE_RELOAD: return NavigationType::Reload;
        case WEBKIT_NAVIGATION_TYPE_FORM_RESUBMITTED: return NavigationType::FormResubmitted;
        case WEBKIT_NAVIGATION_TYPE_OTHER: break;
    }
    return NavigationType::Other;
}

std::string utf8(const common::String& text) { return text.isNull() ? std::string() : text.toUtf8(); }

/// The result of a finished script in our form: undefined and values without a JSON form give
/// no JSON.
ScriptResult toResult(JSCValue* value, GError* error) {
    ++shared().engineValueReads;
    ScriptResult result;
    if (value == nullptr) {
        result.error = common::String::fromUtf8(error ? error->message : "the script failed");
        // The engine's "Unsupported result type": nothing came back from the page. Seen right
        // after a page's load on a busy machine, for calls whose value is undefined.
        result.unanswered = error && error->domain == WEBKIT_JAVASCRIPT_ERROR && error->code == WEBKIT_JAVASCRIPT_ERROR_INVALID_RESULT;
        return result;
    }
    if (!jsc_value_is_undefined(value)) {
        char* json = jsc_value_to_json(value, 0);
        if (json) result.json = common::String::fromUtf8(json);
        g_free(json);
    }
    return result;
}

/// What a pending script needs when the engine answers: the caller's completion, the script's
/// digest for the log, and the view's cancellable (cancelled when the view goes away).
struct PendingScript {
    WebView::ScriptCompletion completion;
    common::String script;
    GCancellable* cancellable;
    bool isCall;
    /// A call's arguments, as a JSON array.
    std::string arguments;
};

/// Hands the finished script's result to its caller, unless the view is gone.
void deliver(std::unique_ptr<PendingScript> pending, const ScriptResult& result) {
    const bool cancelled = g_cancellable_is_cancelled(pending->cancellable);
    g_object_unref(pending->cancellable);
    if (cancelled) return;  // the view is gone
    if (pending->completion) {
        pending->completion(result);
    } else if (!result.ok()) {
        KAV_LOG_WARNING("script failed (" + scriptDigest(pending->script) + "): " + utf8(*result.error));
    }
}

void finishScript(GObject* source, GAsyncResult* asyncResult, gpointer data) {
    std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
    GError* error = nullptr;
    JSCValue* value = pending->isCall
                          ? webkit_web_view_call_async_javascript_function_finish(WEBKIT_WEB_VIEW(source), asyncResult, &error)
                          : webkit_web_view_evaluate_javascript_finish(WEBKIT_WEB_VIEW(source), asyncResult, &error);
    ScriptResult result = toResult(value, error);
    if (value) g_object_unref(value);
    if (error) g_error_free(error);
    deliver(std::move(pending), result);
}

/// Runs the script through the engine's own values: for a page process without the extension.
void runThroughEngine(::WebKitWebView* view, std::unique_ptr<PendingScript> pending) {
    GCancellable* cancellable = pending->cancellable;
    if (!pending->isCall) {
        const std::string text = utf8(pending->script);
        webkit_web_view_evaluate_javascript(view, text.c_str(), static_cast<gssize>(text.size()), nullptr, nullptr,
                                            cancellable, finishScript, pending.release());
        return;
    }
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE("a{sv}"));
    g_variant_builder_add(&arguments, "{sv}", "kavName", g_variant_new_string(utf8(pending->script).c_str()));
    g_variant_builder_add(&arguments, "{sv}", "kavArgs", g_variant_new_string(pending->arguments.c_str()));
    // A fixed body (scripts/webViewCallFunctionBody.js) calls the page function by its (possibly
    // dotted) name: the name and the JSON array are its arguments, never pasted into it.
    const std::string_view body = pagescripts::webViewCallFunctionBody();
    webkit_web_view_call_async_javascript_function(view, body.data(), static_cast<gssize>(body.size()),
                                                   g_variant_builder_end(&arguments), nullptr, nullptr, cancellable,
                                                   finishScript, pending.release());
}

/// The page extension's reply in our form.
ScriptResult readReply(WebKitUserMessage* reply) {
    ScriptResult result;
    GVariant* parameters = webkit_user_message_get_parameters(reply);
    if (parameters == nullptr || !g_variant_check_format_string(parameters, pagemessages::ResultFormat, FALSE)) {
        result.error = common::String(u"the page's answer is unreadable");
        result.unanswered = true;
        return result;
    }
    gboolean ok = FALSE;
    gboolean unanswered = FALSE;
    const char* json = nullptr;
    const char* error = nullptr;
    g_variant_get(parameters, "(bm&s&sb)", &ok, &json, &error, &unanswered);
    if (ok) {
        if (json) result.json = common::String::fromUtf8(json);
    } else {
        result.error = common::String::fromUtf8(error);
        result.unanswered = unanswered;
    }
    return result;
}

void finishRelayed(GObject* source, GAsyncResult* asyncResult, gpointer data) {
    std::unique_ptr<PendingScript> pending(static_cast<PendingScript*>(data));
    GError* error = nullptr;
    WebKitUserMessage* reply = webkit_web_view_send_message_to_page_finish(WEBKIT_WEB_VIEW(source), asyncResult, &error);
    const bool unhandled = reply == nullptr && g_error_matches(error, WEBKIT_USER_MESSAGE_ERROR,
                                                               WEBKIT_USER_MESSAGE_UNHANDLED_MESSAGE);
    if (unhandled && !g_cancellable_is_cancelled(pending->cancellable)) {
        // No extension took it (a page process without one): the engine's own path runs it.
        g_error_free(error);
        runThroughEngine(WEBKIT_WEB_VIEW(source), std::move(pending));
        return;
    }
    ScriptResult result;
    if (reply) {
        result = readReply(reply);
        g_object_unref(reply);
    } else {
        result.error = common::String::fromUtf8(error ? error->message : "the page did not answer");
        result.unanswered = true;
    }
    if (error) g_error_free(error);
    deliver(std::move(pending), result);
}

/// Sends the script to the page extension, or to the engine when the processes run without it.
void runScript(::WebKitWebView* view, std::unique_ptr<PendingScript> pending) {
    const std::string text = utf8(pending->script);
    // A GLib text ends at its first NUL; the engine's own path takes a script holding one whole.
    if (!shared().relayed || text.find('\0') != std::string::npos || pending->arguments.find('\0') != std::string::npos) {
        runThroughEngine(view, std::move(pending));
        return;
    }
    GVariant* parameters = pending->isCall ? g_variant_new("(ss)", text.c_str(), pending->arguments.c_str())
                                           : g_variant_new("(s)", text.c_str());
    WebKitUserMessage* message =
        webkit_user_message_new(pending->isCall ? pagemessages::Call : pagemessages::Evaluate, parameters);
    GCancellable* cancellable = pending->cancellable;
    webkit_web_view_send_message_to_page(view, message, cancellable, finishRelayed, pending.release());
}

}  // namespace

struct WebKitWebView::Handler {
    WebKitWebView* owner;
    common::String name;
    MessageHandler handler;
    gulong signal = 0;
};

struct WebKitWebView::Native {
    ::WebKitWebView* view = nullptr;
    WebKitUserContentManager* content = nullptr;
    GCancellable* cancellable = nullptr;
    /// The last load, to repeat once the page's process has ended.
    PageReload reload;
    /// Whether the view runs in the page process the app's own pages share.
    bool sharesProcess = false;
    /// Counts the loads given, so that a held load runs only when no later one came.
    std::uint64_t loads = 0;
    /// Our last load, from its start until it has committed.
    std::optional<PageReload::Load> underway;
    /// Whether our last load is to be given again (issueAgain).
    bool againDue = false;
    /// How often our last load has been given again: a load whose navigation the view somehow
    /// never knows as its own is not given again without end.
    int givenAgain = 0;
    static constexpr int MaxGivenAgain = 3;

    /// Runs the load now, or, for a view of the shared process before that process shows its
    /// hidden views' empty pages, once it does (the engine would move the view's page to a
    /// second process); a later load replaces one still held, and a view gone runs none.
    void whenProcessShows(std::function<void()> load) {
        const std::uint64_t given = ++loads;
        if (!sharesProcess) {
            load();
            return;
        }
        std::shared_ptr<GCancellable> gone(G_CANCELLABLE(g_object_ref(cancellable)), g_object_unref);
        sharedState().pagesShown.whenReady([this, gone, given, load = std::move(load)] {
            if (!g_cancellable_is_cancelled(gone.get()) && given == loads) load();
        });
    }

    static void onMessage(WebKitUserContentManager*, JSCValue* value, gpointer data) {
        ++shared().engineValueReads;
        auto* entry = static_cast<Handler*>(data);
        char* json = jsc_value_is_undefined(value) ? nullptr : jsc_value_to_json(value, 0);
        common::String text = json ? common::String::fromUtf8(json) : common::String(u"null");
        g_free(json);
        // A copy: the handler may remove itself while it runs.
        MessageHandler handler = entry->handler;
        handler(text);
    }

    /// A value a page posted through the page extension: for the handler of its name, if any.
    static gboolean onPageMessage(::WebKitWebView*, WebKitUserMessage* message, gpointer data) {
        if (std::strcmp(webkit_user_message_get_name(message), pagemessages::Posted) != 0) return FALSE;
        auto* self = static_cast<WebKitWebView*>(data);
        GVariant* parameters = webkit_user_message_get_parameters(message);
        if (parameters == nullptr || !g_variant_check_format_string(parameters, "(ss)", FALSE)) return TRUE;
        const char* name = nullptr;
        const char* json = nullptr;
        g_variant_get(parameters, "(&s&s)", &name, &json);
        auto found = self->mHandlers.find(common::String::fromUtf8(name));
        if (found == self->mHandlers.end()) return TRUE;  // removed since the page posted
        // A copy: the handler may remove itself while it runs.
        MessageHandler handler = found->second->handler;
        handler(common::String::fromUtf8(json));
        return TRUE;
    }

    static gboolean onDecidePolicy(::WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer data) {
        auto* self = static_cast<WebKitWebView*>(data);
        if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) return FALSE;
        WebKitNavigationAction* action =
            webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        if (self->mOwnLoadPending && type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && isOwnLoad(*self, action)) {
            self->mOwnLoadPending = false;
            self->mOwnLoadStarting = true;
            webkit_policy_decision_use(decision);
            return TRUE;
        }
        if (self->mMainFrameLocked && self->mOwnLoadUnderway && !webkit_navigation_action_is_redirect(action) &&
            self->mNative->givenAgain < MaxGivenAgain) {
            // It can only be the main frame's, which it has already taken from the page the
            // view is loading (that page has no frames yet, and the page it replaces is leaving).
            KAV_LOG_WARNING("refused a page load the app did not start, asked for while the app's own loaded");
            webkit_policy_decision_ignore(decision);
            issueAgain(*self);
            return TRUE;
        }
        if (!self->mPolicy) return FALSE;
        NavigationRequest request;
        request.url = common::String::fromUtf8(webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)));
        // The engine does not say which frame asks; a request for a new window is not the main frame's.
        request.mainFrame = type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION;
        request.userGesture = webkit_navigation_action_is_user_gesture(action);
        request.type = navigationTypeOf(action);
        if (self->mPolicy(request) == NavigationDecision::Allow) {
            webkit_policy_decision_use(decision);
        } else {
            webkit_policy_decision_ignore(decision);
        }
        return TRUE;
    }

    static void onLoadChanged(::WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
        auto* self = static_cast<WebKitWebView*>(data);
        // Load events are the main frame's only: a start that is not ours is the page leaving.
        if (event == WEBKIT_LOAD_COMMITTED) {
            self->mCommitted = true;
            self->mOwnLoadUnderway = false;
            self->mNative->underway.reset();
        }
        if (event == WEBKIT_LOAD_STARTED) {
            const bool own = self->mOwnLoadStarting;
            self->mOwnLoadStarting = false;
            if (!own && self->mMainFrameLocked) {
                KAV_LOG_WARNING("stopped a page load the app did not start");
                // Its failure is ours: no error page replaces the page shown.
                self->mStoppedForeignLoad = true;
                webkit_web_view_stop_loading(view);
                return;
            }
            self->mCommitted = false;
        }
        if (event == WEBKIT_LOAD_FINISHED) self->mNative->reload.finished();
        if (event == WEBKIT_LOAD_FINISHED && self->mLoadFinished) {
            LoadFinished handler = self->mLoadFinished;
            handler();
        }
    }

    static gboolean onLoadFailed(::WebKitWebView*, WebKitLoadEvent, char*, GError*, gpointer data) {
        auto* self = static_cast<WebKitWebView*>(data);
        if (self->mStoppedForeignLoad) {
            self->mStoppedForeignLoad = false;
            return TRUE;
        }
        // Once our load has started, the failure is its own (before, it is the page it replaces).
        if (!self->mOwnLoadPending && !self->mOwnLoadStarting) {
            self->mOwnLoadUnderway = false;
            self->mNative->underway.reset();
        }
        if (self->mCommitted && self->mLoadFailed) {
            LoadFailed handler = self->mLoadFailed;
            handler(LoadProblem::Failed);
        }
        return FALSE;
    }

    /// Adds the view's selection items to a menu opened over selected text.
    static gboolean onContextMenu(::WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult* hit, gpointer data) {
        auto* self = static_cast<WebKitWebView*>(data);
        if (self->mMenuItems.empty() || !webkit_hit_test_result_context_is_selection(hit)) return FALSE;
        webkit_context_menu_append(menu, webkit_context_menu_item_new_separator());
        for (const SelectionMenuItem& item : self->mMenuItems) {
            GSimpleAction* action = g_simple_action_new("kav-selection-item", nullptr);
            // The menu may outlive a change of the items: each action keeps its own copy.
            auto* run = new std::function<void()>(item.action);
            g_signal_connect_data(action, "activate", G_CALLBACK(+[](GSimpleAction*, GVariant*, gpointer function) {
                                      auto& call = *static_cast<std::function<void()>*>(function);
                                      if (call) call();
                                  }),
                                  run, +[](gpointer function, GClosure*) { delete static_cast<std::function<void()>*>(function); },
                                  G_CONNECT_DEFAULT);
            webkit_context_menu_append(menu, webkit_context_menu_item_new_from_gaction(G_ACTION(action),
                                                                                         utf8(item.title).c_str(), nullptr));
            g_object_unref(action);
        }
        return FALSE;
    }

    static void onProcessTerminated(::WebKitWebView*, WebKitWebProcessTerminationReason reason, gpointer data) {
        auto* self = static_cast<WebKitWebView*>(data);
        self->mCommitted = false;
        // A load under way ended with the process; one given from here on starts anew.
        self->mOwnLoadPending = false;
        self->mOwnLoadStarting = false;
        self->mOwnLoadUnderway = false;
        self->mNative->underway.reset();
        // A process the app ended itself leaves its pages as they are.
        const std::optional<std::uint64_t> repeat =
            reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API ? std::nullopt : self->mNative->reload.processEnded();
        if (self->mLoadFailed) {
            LoadFailed handler = self->mLoadFailed;
            handler(LoadProblem::ProcessEnded);
        }
        if (repeat) {
            scheduleReload(*self, *repeat);
        } else if (std::optional<std::string> base = self->mNative->reload.failureDue()) {
            scheduleFailurePage(*self, std::move(*base));
        }
    }

    /// A page that kept ending its process is not loaded again: the reader is told so instead,
    /// from the main loop as a repeat is.
    static void scheduleFailurePage(WebKitWebView& owner, std::string base) {
        KAV_LOG_WARNING("a page ended its page process each time it was loaded again: it is not loaded again");
        struct Due {
            WebKitWebView* owner;
            GCancellable* cancellable;
            std::string base;
            std::uint64_t serial;
        };
        auto* due = new Due{&owner, G_CANCELLABLE(g_object_ref(owner.mNative->cancellable)), std::move(base),
                            owner.mNative->reload.serial()};
        g_idle_add(
            +[](gpointer data) -> gboolean {
                std::unique_ptr<Due> failure(static_cast<Due*>(data));
                // Unless the view has gone or been given another load by then.
                if (!g_cancellable_is_cancelled(failure->cancellable) &&
                    failure->owner->mNative->reload.serial() == failure->serial) {
                    failure->owner->mNative->reload.showingFailure();
                    failure->owner->loadHtmlText(kProcessFailurePage, failure->base);
                }
                g_object_unref(failure->cancellable);
                return G_SOURCE_REMOVE;
            },
            due);
    }

    /// Loads the page again from the main loop, once every view of the ended process has heard
    /// of it; unless the view has gone or been given another load by then.
    static void scheduleReload(WebKitWebView& owner, std::uint64_t serial) {
        struct Due {
            WebKitWebView* owner;
            GCancellable* cancellable;
            std::uint64_t serial;
        };
        auto* due = new Due{&owner, G_CANCELLABLE(g_object_ref(owner.mNative->cancellable)), serial};
        g_idle_add(
            +[](gpointer data) -> gboolean {
                std::unique_ptr<Due> reload(static_cast<Due*>(data));
                if (!g_cancellable_is_cancelled(reload->cancellable)) reload->owner->mNative->repeat(*reload->owner, reload->serial);
                g_object_unref(reload->cancellable);
                return G_SOURCE_REMOVE;
            },
            due);
    }

    void repeat(WebKitWebView& owner, std::uint64_t serial) {
        const std::optional<PageReload::Load> load = reload.due(serial);
        if (!load) return;
        switch (load->kind) {
            case PageReload::Kind::Html:
                reload.repeating();
                owner.loadHtmlText(load->content, load->base);
                break;
            case PageReload::Kind::File: {
                // A page file the screen has removed since (its container app's page) stays away.
                char* path = g_filename_from_uri(load->content.c_str(), nullptr, nullptr);
                const bool there = path && g_file_test(path, G_FILE_TEST_IS_REGULAR);
                g_free(path);
                if (there) {
                    reload.repeating();
                    owner.loadUri(load->content, PageReload::Kind::File);
                }
                break;
            }
            case PageReload::Kind::Url:
                reload.repeating();
                owner.loadUri(load->content, PageReload::Kind::Url);
                break;
            case PageReload::Kind::None: break;
        }
    }

    /// Whether the navigation is the load the view was last given: an ordinary one (no reload,
    /// no return in the history, no link or form) of the very address the view asked for.
    static bool isOwnLoad(const WebKitWebView& owner, WebKitNavigationAction* action) {
        if (webkit_navigation_action_get_navigation_type(action) != WEBKIT_NAVIGATION_TYPE_OTHER ||
            webkit_navigation_action_is_redirect(action)) {
            return false;
        }
        const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
        return uri && owner.mOwnLoadAddress == uri;
    }

    /// The address as the engine writes it (its own form of the load's request).
    static std::string engineAddress(const std::string& address) {
        WebKitURIRequest* request = webkit_uri_request_new(address.c_str());
        const char* uri = webkit_uri_request_get_uri(request);
        std::string written = uri ? uri : address;
        g_object_unref(request);
        return written;
    }

    /// Gives the engine the load as the view's own, kept until it commits.
    void issue(WebKitWebView& owner, PageReload::Load load) {
        const std::string& address = load.kind == PageReload::Kind::Html ? load.base : load.content;
        owner.mOwnLoadAddress = engineAddress(address.empty() ? "about:blank" : address);
        owner.mOwnLoadUnderway = true;
        startLoad(owner);
        if (load.kind == PageReload::Kind::Html) {
            webkit_web_view_load_html(view, load.content.c_str(), load.base.empty() ? nullptr : load.base.c_str());
        } else {
            webkit_web_view_load_uri(view, load.content.c_str());
        }
        underway = std::move(load);
    }

    /// Another navigation that came while our load was under way has taken its place in the
    /// engine, refused or not: our load is given again from the main loop, unless the view has
    /// gone or been given another load by then.
    static void issueAgain(WebKitWebView& owner) {
        if (owner.mNative->againDue) return;
        owner.mNative->againDue = true;
        struct Due {
            WebKitWebView* owner;
            GCancellable* cancellable;
            std::uint64_t given;
        };
        auto* due = new Due{&owner, G_CANCELLABLE(g_object_ref(owner.mNative->cancellable)), owner.mNative->loads};
        g_idle_add(
            +[](gpointer data) -> gboolean {
                std::unique_ptr<Due> again(static_cast<Due*>(data));
                Native& native = *again->owner->mNative;
                if (!g_cancellable_is_cancelled(again->cancellable)) native.againDue = false;
                if (!g_cancellable_is_cancelled(again->cancellable) && native.loads == again->given && native.underway) {
                    ++native.givenAgain;
                    native.issue(*again->owner, std::move(*native.underway));
                }
                g_object_unref(again->cancellable);
                return G_SOURCE_REMOVE;
            },
            due);
    }

    void startLoad(WebKitWebView& owner) {
        shared().started = true;
        owner.mOwnLoadPending = true;
    }
};

namespace {

std::atomic<int>& liveWebKitViews() {
    static std::atomic<int> count{0};
    return count;
}

}  // namespace

::WebKitWebContext* WebKitWebView::newSeparateContext() {
    return WEBKIT_WEB_CONTEXT(g_object_new(WEBKIT_TYPE_WEB_CONTEXT, "memory-pressure-settings", pageProcessMemory(), nullptr));
}

int WebKitWebView::liveCount() { return liveWebKitViews(); }

WebKitWebView::WebKitWebView(PageSource source) : mNative(std::make_unique<Native>()) {
    ++liveWebKitViews();
    mNative->content = webkit_user_content_manager_new();
    // The app's own pages run in the one shared page process, each view with its own settings,
    // scripts and handlers (a view made by webkit_web_view_new_with_related_view would share
    // those of its relative too). Outside pages get a process of their own.
    if (::WebKitWebView* related = relatedViewFor(source)) {
        WebKitSettings* own = webkit_settings_new();
        mNative->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", related, "settings", own,
                                                     "user-content-manager", mNative->content, nullptr));
        g_object_unref(own);
        mNative->sharesProcess = true;
    } else {
        mNative->view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", shared().context,
                                                     "user-content-manager", mNative->content, nullptr));
    }
    g_object_ref_sink(mNative->view);
    // The app's schemes answer only views of the app's own pages.
    if (source != PageSource::Outside) g_object_set_data(G_OBJECT(mNative->view), kAppPagesKey, GINT_TO_POINTER(1));
    keepEngineChildrenFromTheKeyboard(GTK_WIDGET(mNative->view));
    mNative->cancellable = g_cancellable_new();
    WebKitSettings* settings = webkit_web_view_get_settings(mNative->view);
    // File pages read their styles, fonts and pictures by ordinary subresource loads; reading other
    // files by script, or any origin's data, stays off.
    webkit_settings_set_allow_file_access_from_file_urls(settings, FALSE);
    webkit_settings_set_allow_universal_access_from_file_urls(settings, FALSE);
#ifndef NDEBUG
    webkit_settings_set_enable_developer_extras(settings, TRUE);
#else
    webkit_settings_set_enable_developer_extras(settings, FALSE);
#endif
    keepNoPreviousPages(settings);
    g_signal_connect(mNative->view, "decide-policy", G_CALLBACK(Native::onDecidePolicy), this);
    g_signal_connect(mNative->view, "load-changed", G_CALLBACK(Native::onLoadChanged), this);
    g_signal_connect(mNative->view, "load-failed", G_CALLBACK(Native::onLoadFailed), this);
    g_signal_connect(mNative->view, "web-process-terminated", G_CALLBACK(Native::onProcessTerminated), this);
    g_signal_connect(mNative->view, "context-menu", G_CALLBACK(Native::onContextMenu), this);
    g_signal_connect(mNative->view, "user-message-received", G_CALLBACK(Native::onPageMessage), this);
}

WebKitWebView::~WebKitWebView() {
    mScrollInput.reset();
    --liveWebKitViews();
    g_cancellable_cancel(mNative->cancellable);
    g_object_unref(mNative->cancellable);
    g_signal_handlers_disconnect_by_data(mNative->view, this);
    for (auto& [name, entry] : mHandlers) {
        g_signal_handler_disconnect(mNative->content, entry->signal);
        webkit_user_content_manager_unregister_script_message_handler(mNative->content, utf8(name).c_str(), nullptr);
    }
    g_object_unref(mNative->content);
    g_object_unref(mNative->view);
}

bool WebKitWebView::allowReadAccess(const std::string& folder) {
    SharedContext& state = shared();
    if (state.folders.count(folder)) return true;
    if (state.started) {
        KAV_LOG_ERROR("cannot add a folder once pages have loaded: " + folder);
        return false;
    }
    webkit_web_context_add_path_to_sandbox(state.context, folder.c_str(), TRUE);
    state.folders.insert(folder);
    return true;
}

namespace {

void failSchemeRequest(WebKitURISchemeRequest* request, GError* error) {
    GError* notFound = error ? nullptr : g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "no such file");
    webkit_uri_scheme_request_finish_error(request, error ? error : notFound);
    if (notFound) g_error_free(notFound);
}

void answerSchemeRequest(WebKitURISchemeRequest* request, gpointer data) {
    const auto& handler = *static_cast<WebKitWebView::SchemeHandler*>(data);
    // The engine lets any page embed a scheme's address: a page of the web (or a frame of it) in
    // the same context could show the files and tell which ones exist.
    ::WebKitWebView* asking = webkit_uri_scheme_request_get_web_view(request);
    if (!asking || !g_object_get_data(G_OBJECT(asking), kAppPagesKey)) {
        KAV_LOG_WARNING("scheme request refused: not a view of the app's own pages");
        failSchemeRequest(request, nullptr);
        return;
    }
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    auto file = uri ? handler(common::String::fromUtf8(uri)) : std::nullopt;
    if (!file) {
        failSchemeRequest(request, nullptr);
        return;
    }
    GFile* path = g_file_new_for_path(file->path.c_str());
    GError* error = nullptr;
    GFileInputStream* stream = g_file_read(path, nullptr, &error);
    GFileInfo* info = stream ? g_file_input_stream_query_info(stream, G_FILE_ATTRIBUTE_STANDARD_SIZE, nullptr, &error)
                             : nullptr;
    if (info) {
        webkit_uri_scheme_request_finish(request, G_INPUT_STREAM(stream), g_file_info_get_size(info),
                                         file->contentType.c_str());
        g_object_unref(info);
    } else {
        KAV_LOG_WARNING("scheme request failed: " + file->path + ": " + (error ? error->message : "unreadable"));
        failSchemeRequest(request, error);
    }
    if (error) g_error_free(error);
    if (stream) g_object_unref(stream);
    g_object_unref(path);
}

}  // namespace

bool WebKitWebView::registerFileScheme(const std::string& scheme, SchemeHandler handler) {
    SharedContext& state = shared();
    if (scheme.empty() || !handler || state.schemes.count(scheme)) return false;
    auto& boxed = state.schemes[scheme] = std::make_unique<SchemeHandler>(std::move(handler));
    webkit_web_context_register_uri_scheme(state.context, scheme.c_str(), &answerSchemeRequest, boxed.get(), nullptr);
    return true;
}

void WebKitWebView::prewarm() {
    SharedContext& state = shared();
    if (state.prewarmed || state.started) return;
    state.prewarmed = true;
    ::WebKitWebView* blank = relatedViewFor(PageSource::AppFiles);
    // Only the app's extension reports the start; a process that ends before it never will.
    if (state.relayed) state.readiness.expect();
    // A view of the app's pages loaded before the hidden views show their empty pages is moved
    // by the engine to a second process, where its first page may never finish loading: its
    // load waits for them (the start's work goes on meanwhile). A process that ends first never
    // shows them.
    state.pagesShown.expect();
    state.process->whenShown([] { sharedState().pagesShown.reportReady(); });
    g_signal_connect(blank, "web-process-terminated",
                     G_CALLBACK(+[](::WebKitWebView*, WebKitWebProcessTerminationReason, gpointer) {
                         sharedState().readiness.reportReady();
                         sharedState().pagesShown.reportReady();
                     }),
                     nullptr);
}

void WebKitWebView::whenPageProcessReady(std::function<void()> work) { sharedState().readiness.whenReady(std::move(work)); }

int WebKitWebView::pageProcessReports() { return sharedState().processReports; }

std::optional<bool> WebKitWebView::pageProcessCollectsGarbage() { return sharedState().collectsGarbage; }

void WebKitWebView::endPrewarm() {
    // Needs no context: without one there is nothing to let go.
    SharedContext& state = sharedState();
    state.readiness.reportReady();
    state.pagesShown.reportReady();
    state.process.reset();
}

void WebKitWebView::loadHtml(const common::String& html, const common::String& baseUrl) {
    loadHtmlText(utf8(html), utf8(baseUrl));
}

void WebKitWebView::loadHtmlText(std::string html, std::string base) {
    mNative->whenProcessShows([this, html = std::move(html), base = std::move(base)]() mutable {
        mNative->givenAgain = 0;
        mNative->issue(*this, PageReload::Load{PageReload::Kind::Html, html, base});
        mNative->reload.given(PageReload::Kind::Html, std::move(html), std::move(base));
    });
}

void WebKitWebView::loadUri(const std::string& uri, PageReload::Kind kind) {
    mNative->whenProcessShows([this, uri, kind] {
        mNative->givenAgain = 0;
        mNative->issue(*this, PageReload::Load{kind, uri, {}});
        mNative->reload.given(kind, uri);
    });
}

void WebKitWebView::loadFile(const common::String& path, const common::String& readAccessFolder) {
    // Compared after normalising, so that "a/./b" and "a/x/../b" cannot step out of the folder.
    const std::filesystem::path file = std::filesystem::path(utf8(path)).lexically_normal();
    std::filesystem::path folderPath = std::filesystem::path(utf8(readAccessFolder)).lexically_normal();
    if (folderPath.has_filename() == false) folderPath = folderPath.parent_path();
    const std::filesystem::path relative = file.lexically_relative(folderPath);
    const bool inside = file.is_absolute() && folderPath.is_absolute() && folderPath != folderPath.root_path() &&
                        !relative.empty() &&
                        *relative.begin() != ".." && relative != ".";
    if (!inside) {
        KAV_LOG_ERROR("refused a page outside its folder: " + file.string());
        return;
    }
    const std::string folder = folderPath.string();
    if (!allowReadAccess(folder)) return;
    GError* error = nullptr;
    char* uri = g_filename_to_uri(file.c_str(), nullptr, &error);
    if (uri == nullptr) {
        KAV_LOG_ERROR("not a file path: " + file.string());
        g_clear_error(&error);
        return;
    }
    loadUri(uri, PageReload::Kind::File);
    g_free(uri);
}

bool WebKitWebView::loadUrl(const common::String& address) {
    if (!isLoadableWebAddress(address)) {
        // The address may carry personal data: the log says only that one was refused.
        KAV_LOG_ERROR("refused a page address that is neither https nor local");
        return false;
    }
    loadUri(utf8(address), PageReload::Kind::Url);
    return true;
}

void WebKitWebView::allowMediaAddress(const common::String& address) {
    // Sent on the page's own channel, ahead of the call that plays the media.
    if (!shared().relayed || address.isNull()) return;
    const std::string text = utf8(address);
    webkit_web_view_send_message_to_page(
        mNative->view, webkit_user_message_new(pagemessages::AllowMedia, g_variant_new("(s)", text.c_str())), nullptr,
        nullptr, nullptr);
}

void WebKitWebView::addUserScript(const common::String& source, UserScriptTime time) {
    webkit_user_content_manager_add_script(mNative->content,
                                           MadeUserScripts::of(source, time == UserScriptTime::DocumentEnd));
}

void WebKitWebView::removeAllUserScripts() { webkit_user_content_manager_remove_all_scripts(mNative->content); }

void WebKitWebView::addMessageHandler(const common::String& name, MessageHandler handler) {
    removeMessageHandler(name);
    auto entry = std::make_unique<Handler>(Handler{this, name, std::move(handler)});
    std::string text = utf8(name);
    if (!webkit_user_content_manager_register_script_message_handler(mNative->content, text.c_str(), nullptr)) {
        KAV_LOG_ERROR("cannot register the message handler " + text);
        return;
    }
    std::string signal = "script-message-received::" + text;
    entry->signal = g_signal_connect(mNative->content, signal.c_str(), G_CALLBACK(Native::onMessage), entry.get());
    mHandlers[name] = std::move(entry);
}

void WebKitWebView::removeMessageHandler(const common::String& name) {
    auto found = mHandlers.find(name);
    if (found == mHandlers.end()) return;
    g_signal_handler_disconnect(mNative->content, found->second->signal);
    webkit_user_content_manager_unregister_script_message_handler(mNative->content, utf8(name).c_str(), nullptr);
    // The entry may be running (a handler that removes itself): it holds a copy of its function.
    mHandlers.erase(found);
}

void WebKitWebView::setPolicyHandler(PolicyHandler handler) { mPolicy = std::move(handler); }

void WebKitWebView::setLoadFinished(LoadFinished handler) { mLoadFinished = std::move(handler); }

void WebKitWebView::setLoadFailed(LoadFailed handler) { mLoadFailed = std::move(handler); }

void WebKitWebView::evaluateScript(const common::String& script, ScriptCompletion completion) {
    runScript(mNative->view, std::make_unique<PendingScript>(PendingScript{
                                 std::move(completion), script, G_CANCELLABLE(g_object_ref(mNative->cancellable)), false, {}}));
}

void WebKitWebView::callFunction(const common::String& functionName, const common::String& jsonArguments,
                                 ScriptCompletion completion) {
    std::string json = jsonArguments.isNull() || jsonArguments.isEmpty() ? "[]" : utf8(jsonArguments);
    runScript(mNative->view,
              std::make_unique<PendingScript>(PendingScript{std::move(completion), functionName,
                                                            G_CANCELLABLE(g_object_ref(mNative->cancellable)), true,
                                                            std::move(json)}));
}

int WebKitWebView::engineValueReads() { return shared().engineValueReads; }

common::String WebKitWebView::currentUrl() const {
    const char* uri = webkit_web_view_get_uri(mNative->view);
    return uri ? common::String::fromUtf8(uri) : common::String();
}

void* WebKitWebView::nativeWidget() const { return mNative->view; }

void WebKitWebView::setScrollInputHandler(ScrollInputHandler handler) {
    mScrollInput.reset();
    if (handler) mScrollInput = std::make_unique<WebKitScrollInput>(mNative->view, std::move(handler));
}

void WebKitWebView::setSelectionMenuItems(std::vector<SelectionMenuItem> items) { mMenuItems = std::move(items); }

void WebKitWebView::setZoomLevel(double level) { webkit_web_view_set_zoom_level(mNative->view, level); }

void WebKitWebView::setPageScriptsEnabled(bool enabled) {
    webkit_settings_set_enable_javascript_markup(webkit_web_view_get_settings(mNative->view), enabled ? TRUE : FALSE);
}

void WebKitWebView::setReloadsAfterProcessEnd(bool reloads) { mNative->reload.setEnabled(reloads); }

void WebKitWebView::setLayerCompositing(bool enabled) {
    webkit_settings_set_hardware_acceleration_policy(
        webkit_web_view_get_settings(mNative->view),
        enabled ? WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS : WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace platform
