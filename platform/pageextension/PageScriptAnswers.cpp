#include "platform/pageextension/PageScriptAnswers.h"

#include "platform/extensionscripts/pageScriptRun.h"
#include "platform/pageextension/ScriptExceptions.h"
#include "platform/pagescripts/webViewCallFunctionBody.h"
#include "platform/web/PageMessages.h"

#include <cstring>
#include <memory>
#include <string>

namespace platform::pageextension {

namespace {

void reply(WebKitUserMessage* message, bool ok, const char* json, const char* error, bool unanswered) {
    // GLib texts must be valid UTF-8: an error's text may quote a script's lone surrogates.
    char* text = g_utf8_make_valid(error ? error : "", -1);
    GVariant* result = g_variant_new(pagemessages::ResultFormat, ok, json, text, unanswered);
    g_free(text);
    webkit_user_message_send_reply(message, webkit_user_message_new(pagemessages::Result, result));
}

/// Replies with the value's JSON form: none for undefined; a value without one (a cycle, a
/// BigInt) could not be read back.
void replyWithValue(WebKitUserMessage* message, JSCContext* context, JSCValue* value) {
    if (jsc_value_is_undefined(value)) {
        reply(message, true, nullptr, nullptr, false);
        return;
    }
    char* json = jsc_value_to_json(value, 0);
    auto failure = takeException(context);
    if (json) {
        reply(message, true, json, nullptr, false);
    } else {
        reply(message, false, nullptr, failure ? failure.get() : "the result has no JSON form", true);
    }
    g_free(json);
}

/// Evaluates the script; its exception, if any, is answered and then thrown on, so that the page's
/// error listeners see it as they see an exception of the engine's own script calls.
void evaluate(WebKitUserMessage* message, JSCContext* context, const std::string& script) {
    JSCValue* value = jsc_context_evaluate(context, script.data(), static_cast<gssize>(script.size()));
    if (JSCException* exception = jsc_context_get_exception(context)) {
        g_object_ref(exception);
        char* text = jsc_exception_to_string(exception);
        jsc_context_clear_exception(context);
        reply(message, false, nullptr, text ? text : "the script threw", false);
        g_free(text);
        jsc_context_throw_exception(context, exception);
        g_object_unref(exception);
    } else {
        replyWithValue(message, context, value);
    }
    if (value) g_object_unref(value);
}

/// A call waiting for its promise: answered once, by whichever of its two callbacks runs first.
/// Both callbacks hold it; when the page goes first, the last one let go answers that no value
/// came back, from the main loop rather than from inside the collector.
struct WaitingCall {
    explicit WaitingCall(WebKitUserMessage* asked) : message(WEBKIT_USER_MESSAGE(g_object_ref(asked))) {}
    WaitingCall(const WaitingCall&) = delete;
    WaitingCall& operator=(const WaitingCall&) = delete;
    ~WaitingCall() {
        if (answered) {
            g_object_unref(message);
            return;
        }
        g_idle_add_once(
            [](gpointer data) {
                auto* left = static_cast<WebKitUserMessage*>(data);
                reply(left, false, nullptr, "the page went away before the call ended", true);
                g_object_unref(left);
            },
            message);
    }
    WebKitUserMessage* message;
    bool answered = false;
};
using WaitingHolder = std::shared_ptr<WaitingCall>;

void callFulfilled(JSCValue* value, gpointer data) {
    WaitingCall& call = **static_cast<WaitingHolder*>(data);
    if (call.answered) return;
    call.answered = true;
    replyWithValue(call.message, jsc_value_get_context(value), value);
}

void callRejected(JSCValue* reason, gpointer data) {
    WaitingCall& call = **static_cast<WaitingHolder*>(data);
    if (call.answered) return;
    call.answered = true;
    char* text = jsc_value_to_string(reason);
    takeException(jsc_value_get_context(reason)).reset();
    reply(call.message, false, nullptr, text ? text : "the call failed", false);
    g_free(text);
}

JSCValue* callback(JSCContext* context, GCallback function, const WaitingHolder& call) {
    return jsc_value_new_function(context, nullptr, function, new WaitingHolder(call),
                                  [](gpointer data) { delete static_cast<WaitingHolder*>(data); }, G_TYPE_NONE, 1,
                                  JSC_TYPE_VALUE);
}

/// Calls the page function through the fixed body (its name and arguments are the body's
/// arguments, never pasted into it), as an async function, and answers once its promise settles.
void call(WebKitUserMessage* message, JSCContext* context, const std::string& name, const std::string& arguments) {
    static const std::string source =
        "(async function (kavName, kavArgs) {" + std::string(pagescripts::webViewCallFunctionBody()) + "\n})";
    JSCValue* function = jsc_context_evaluate(context, source.data(), static_cast<gssize>(source.size()));
    JSCValue* promise = nullptr;
    if (!takeException(context) && function) {
        promise = jsc_value_function_call(function, G_TYPE_STRING, name.c_str(), G_TYPE_STRING, arguments.c_str(), G_TYPE_NONE);
    }
    auto thrown = takeException(context);
    if (thrown || promise == nullptr || !jsc_value_is_object(promise)) {
        reply(message, false, nullptr, thrown ? thrown.get() : "the call did not start", false);
    } else {
        auto waiting = std::make_shared<WaitingCall>(message);
        JSCValue* fulfilled = callback(context, G_CALLBACK(callFulfilled), waiting);
        JSCValue* rejected = callback(context, G_CALLBACK(callRejected), waiting);
        waiting.reset();
        JSCValue* chained =
            jsc_value_object_invoke_method(promise, "then", JSC_TYPE_VALUE, fulfilled, JSC_TYPE_VALUE, rejected, G_TYPE_NONE);
        if (chained) g_object_unref(chained);
        takeException(context).reset();
        g_object_unref(fulfilled);
        g_object_unref(rejected);
    }
    if (promise) g_object_unref(promise);
    if (function) g_object_unref(function);
}

/// One view script to run: held by the run function handed to the page, which may outlive it.
struct ViewScript {
    WebKitUserMessage* message;
    JSCContext* context;
    bool isCall;
    std::string script;
    std::string arguments;
    bool ran = false;
};
using ViewScriptHolder = std::shared_ptr<ViewScript>;

void runViewScript(gpointer data) {
    ViewScript& work = **static_cast<ViewScriptHolder*>(data);
    if (work.ran) return;
    work.ran = true;
    if (work.isCall) {
        call(work.message, work.context, work.script, work.arguments);
    } else {
        evaluate(work.message, work.context, work.script);
    }
}

/// Runs the work from a listener (scripts/pageScriptRun.js), so that the page's microtasks run
/// right after it; directly when the page has broken the listener's way.
void runFromListener(const ViewScriptHolder& work) {
    JSCContext* context = work->context;
    const auto source = extensionscripts::pageScriptRun();
    JSCValue* runner = jsc_context_evaluate(context, source.data(), static_cast<gssize>(source.size()));
    takeException(context).reset();
    if (runner && jsc_value_is_function(runner)) {
        JSCValue* run = jsc_value_new_function(context, nullptr, G_CALLBACK(runViewScript), new ViewScriptHolder(work),
                                               [](gpointer data) { delete static_cast<ViewScriptHolder*>(data); },
                                               G_TYPE_NONE, 0);
        JSCValue* done = jsc_value_function_call(runner, JSC_TYPE_VALUE, run, G_TYPE_NONE);
        if (done) g_object_unref(done);
        g_object_unref(run);
    }
    if (runner) g_object_unref(runner);
    takeException(context).reset();
    if (!work->ran) {
        ViewScriptHolder direct = work;
        runViewScript(&direct);
        takeException(context).reset();
    }
}

}  // namespace

bool answerViewMessage(WebKitWebPage* page, WebKitUserMessage* message) {
    const char* name = webkit_user_message_get_name(message);
    const bool isEvaluate = std::strcmp(name, pagemessages::Evaluate) == 0;
    const bool isCall = std::strcmp(name, pagemessages::Call) == 0;
    if (!isEvaluate && !isCall) return false;
    GVariant* parameters = webkit_user_message_get_parameters(message);
    const char* format = isEvaluate ? "(s)" : "(ss)";
    if (parameters == nullptr || !g_variant_check_format_string(parameters, format, FALSE)) {
        reply(message, false, nullptr, "a malformed script message", false);
        return true;
    }
    // Marked deprecated, with no other way given to reach a page's main frame.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    WebKitFrame* frame = webkit_web_page_get_main_frame(page);
    G_GNUC_END_IGNORE_DEPRECATIONS
    JSCContext* context = webkit_frame_get_js_context(frame);
    auto work = std::make_shared<ViewScript>(ViewScript{message, context, isCall, {}, {}});
    const char* script = nullptr;
    const char* arguments = "";
    if (isEvaluate) {
        g_variant_get(parameters, "(&s)", &script);
    } else {
        g_variant_get(parameters, "(&s&s)", &script, &arguments);
    }
    work->script = script;
    work->arguments = arguments;
    runFromListener(work);
    g_object_unref(context);
    return true;
}

}  // namespace platform::pageextension
