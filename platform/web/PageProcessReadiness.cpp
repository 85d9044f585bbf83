#include "platform/web/PageProcessReadiness.h"

#include <glib.h>

namespace platform {

PageProcessReadiness::PageProcessReadiness(std::chrono::milliseconds longest) : mLongest(longest) {}

PageProcessReadiness::~PageProcessReadiness() {
    if (mTimer) g_source_remove(mTimer);
    if (mRelease) g_source_remove(mRelease);
}

void PageProcessReadiness::expect() {
    if (!mReady) mExpected = true;
}

void PageProcessReadiness::reportReady() {
    if (mReady) return;
    mReady = true;
    if (mTimer) {
        g_source_remove(mTimer);
        mTimer = 0;
    }
    if (mWaiting.empty() || mRelease) return;
    // From the main loop: the report arrives inside the engine's own message handling.
    mRelease = g_idle_add_full(
        G_PRIORITY_DEFAULT,
        +[](gpointer data) -> gboolean {
            auto* self = static_cast<PageProcessReadiness*>(data);
            self->mRelease = 0;
            self->release();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void PageProcessReadiness::whenReady(std::function<void()> work) {
    if (!work) return;
    if (!waiting() && mWaiting.empty() && !mReleasing) {
        work();
        return;
    }
    mWaiting.push_back(std::move(work));
    if (mTimer || mReady) return;
    mTimer = g_timeout_add(
        static_cast<guint>(mLongest.count()),
        +[](gpointer data) -> gboolean {
            auto* self = static_cast<PageProcessReadiness*>(data);
            self->mTimer = 0;
            self->reportReady();
            return G_SOURCE_REMOVE;
        },
        this);
}

void PageProcessReadiness::release() {
    // Work may give more work: it runs after this batch, still in order.
    mReleasing = true;
    while (!mWaiting.empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(mWaiting);
        for (auto& work : batch) work();
    }
    mReleasing = false;
}

}  // namespace platform
