#include "platform/pageextension/PageMessageRelay.h"

#include "platform/extensionscripts/pageMessageRelay.h"
#include "platform/pageextension/ScriptExceptions.h"
#include "platform/web/PageMessages.h"

#include <cstdint>
#include <cstdio>

namespace platform::pageextension {

namespace {

/// Which page a frame's relay sends for: its id, looked up at each send, so that a relay that
/// outlives its page sends nothing.
struct RelayTarget {
    WebKitWebProcessExtension* extension;
    guint64 pageId;
};

void sendPosted(const char* name, const char* json, gpointer data) {
    const auto* target = static_cast<const RelayTarget*>(data);
    WebKitWebPage* page = webkit_web_process_extension_get_page(target->extension, target->pageId);
    // A GLib text must be valid UTF-8; the JSON of any value is (lone surrogates come escaped).
    if (page == nullptr || name == nullptr || !g_utf8_validate(name, -1, nullptr) ||
        (json && !g_utf8_validate(json, -1, nullptr))) {
        return;
    }
    WebKitUserMessage* message =
        webkit_user_message_new(pagemessages::Posted, g_variant_new("(ss)", name, json ? json : "null"));
    webkit_web_page_send_message_to_view(page, message, nullptr, nullptr, nullptr);
}

void reportException(JSCContext* context, const char* what) {
    if (auto text = takeException(context)) std::fprintf(stderr, "kav page extension: %s: %s\n", what, text.get());
}

}  // namespace

void installMessageRelay(WebKitWebProcessExtension* extension, WebKitWebPage* page, WebKitFrame* frame,
                         WebKitScriptWorld* world) {
    JSCContext* context = webkit_frame_get_js_context_for_script_world(frame, world);
    if (context == nullptr) return;
    const auto script = extensionscripts::pageMessageRelay();
    JSCValue* install = jsc_context_evaluate(context, script.data(), static_cast<gssize>(script.size()));
    reportException(context, "the message relay does not compile");
    if (install && jsc_value_is_function(install)) {
        auto* target = new RelayTarget{extension, webkit_web_page_get_id(page)};
        JSCValue* send = jsc_value_new_function(context, nullptr, G_CALLBACK(sendPosted), target,
                                                [](gpointer data) { delete static_cast<RelayTarget*>(data); },
                                                G_TYPE_NONE, 2, G_TYPE_STRING, G_TYPE_STRING);
        JSCValue* installed = jsc_value_function_call(install, JSC_TYPE_VALUE, send, G_TYPE_NONE);
        reportException(context, "the message relay failed");
        if (installed) g_object_unref(installed);
        g_object_unref(send);
    }
    if (install) g_object_unref(install);
    g_object_unref(context);
}

}  // namespace platform::pageextension
