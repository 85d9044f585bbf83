// The app's extension of the engine's page process. Pages' script messages reach the app's views,
// and the views' scripts reach the pages, as GLib values through the page's messages
// (web/PageMessages.h), so that the app's own process reads no JavaScript value and never starts
// a JavaScript engine of its own. Built without the sanitizers: it runs inside the engine's
// process, whose libraries are not instrumented.
#include "platform/pageextension/PageGarbage.h"
#include "platform/pageextension/PageMessageRelay.h"
#include "platform/pageextension/PageRequests.h"
#include "platform/pageextension/PageScriptAnswers.h"
#include "platform/web/PageMessages.h"

#include <webkit/webkit-web-process-extension.h>

namespace {

void onWindowObjectCleared(WebKitScriptWorld* world, WebKitWebPage* page, WebKitFrame* frame, gpointer extension) {
    platform::pageextension::installMessageRelay(static_cast<WebKitWebProcessExtension*>(extension), page, frame, world);
    if (webkit_frame_is_main_frame(frame)) platform::pageextension::collectGarbageSoon(frame);
}

gboolean onViewMessage(WebKitWebPage* page, WebKitUserMessage* message, gpointer) {
    if (platform::pageextension::PageRequests::answerViewMessage(page, message)) return TRUE;
    return platform::pageextension::answerViewMessage(page, message) ? TRUE : FALSE;
}

void onPageCreated(WebKitWebProcessExtension*, WebKitWebPage* page, gpointer) {
    g_signal_connect(page, "user-message-received", G_CALLBACK(onViewMessage), nullptr);
    platform::pageextension::PageRequests::watch(page);
}

/// The app gives the hosts of the video players its pages may frame, as a list of texts.
void readPlayerHosts(GVariant* data) {
    if (data == nullptr || !g_variant_is_of_type(data, G_VARIANT_TYPE_STRING_ARRAY)) return;
    std::vector<std::string> hosts;
    gsize count = 0;
    const gchar** names = g_variant_get_strv(data, &count);
    for (gsize i = 0; i < count; ++i) hosts.emplace_back(names[i]);
    g_free(names);
    platform::pageextension::PageRequests::setPlayerHosts(std::move(hosts));
}

}  // namespace

extern "C" G_MODULE_EXPORT void webkit_web_process_extension_initialize_with_user_data(
    WebKitWebProcessExtension* extension, GVariant* data) {
    readPlayerHosts(data);
    g_signal_connect(extension, "page-created", G_CALLBACK(onPageCreated), nullptr);
    g_signal_connect(webkit_script_world_get_default(), "window-object-cleared", G_CALLBACK(onWindowObjectCleared),
                     extension);
    // The app holds its heaviest start-up work until its first page process is this far; it
    // hears whether the process can collect its pages' garbage.
    GVariant* collects = g_variant_new_boolean(platform::pageextension::canCollectGarbage() ? TRUE : FALSE);
    webkit_web_process_extension_send_message_to_context(
        extension, webkit_user_message_new(platform::pagemessages::Ready, collects), nullptr, nullptr, nullptr);
}
