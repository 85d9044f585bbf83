#include "platform/pageextension/PageGarbage.h"

#include <dlfcn.h>

namespace platform::pageextension {

namespace {

/// The script engine's full collection of a context's heap (which all the process's pages
/// share), as its library exports it for the engine's own tests; the name holds its argument
/// types, so a library whose call differs has none of that name.
using Collect = void (*)(JSCContext*, bool sanitizeStack);

Collect engineCollection() {
    static const Collect collect =
        reinterpret_cast<Collect>(dlsym(RTLD_DEFAULT, "_Z24jscContextGarbageCollectP11_JSCContextb"));
    return collect;
}

constexpr guint CollectAfterMs = 1000;
guint gPending = 0;
/// The newest document's context, held until the collection.
JSCContext* gContext = nullptr;

gboolean collect(gpointer) {
    gPending = 0;
    if (gContext) {
        engineCollection()(gContext, false);
        g_clear_object(&gContext);
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

bool canCollectGarbage() { return engineCollection() != nullptr; }

void collectGarbageSoon(WebKitFrame* frame) {
    if (!engineCollection()) return;
    g_clear_object(&gContext);
    gContext = webkit_frame_get_js_context(frame);
    if (gPending) g_source_remove(gPending);
    gPending = g_timeout_add(CollectAfterMs, &collect, nullptr);
}

}  // namespace platform::pageextension
