/*
 * Keeps idle web views as a small stack: put adds at the back, take removes from the back, and a
 * full store is trimmed at the front.
 */
#include "webpanes/SpareWebViews.h"

#include "platform/core/MainQueue.h"
#include "platform/web/WebView.h"

#include <algorithm>

namespace app {

SpareWebViews& SpareWebViews::shared() {
    // Never destroyed: views left at the end of the process are not closed after the engine.
    static auto* spares = new SpareWebViews;
    return *spares;
}

void SpareWebViews::put(std::unique_ptr<platform::WebView> view) {
    if (!view) return;
    view->removeAllUserScripts();
    view->setPageScriptsEnabled(true);
    // With six held, one is erased, leaving five and room for the new view.
    if (mSpares.size() >= Capacity) mSpares.erase(mSpares.begin(), mSpares.end() - (Capacity - 1));
    // Expiry goes by serial because positions shift; for a view already taken, the timer finds
    // nothing to erase.
    const std::uint64_t serial = ++mNextSerial;
    mSpares.push_back({std::move(view), serial});
    platform::mainQueue().postDelayed(Life, [serial] { shared().expire(serial); });
}

std::unique_ptr<platform::WebView> SpareWebViews::take() {
    if (mSpares.empty()) return nullptr;
    std::unique_ptr<platform::WebView> view = std::move(mSpares.back().view);
    mSpares.pop_back();
    return view;
}

void SpareWebViews::clear() { mSpares.clear(); }

void SpareWebViews::expire(std::uint64_t serial) {
    std::erase_if(mSpares, [serial](const Spare& spare) { return spare.serial == serial; });
}

}  // namespace app
