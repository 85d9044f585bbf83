#pragma once

#include "annotations/AnnotationSyncTiming.h"

#include "platform/core/MainQueue.h"
#include "platform/core/NotificationObservation.h"

#include <functional>
#include <memory>

namespace app {

/// Asks for a synchronisation when AnnotationSyncTiming says so: a timer on the main queue for
/// the interval and the application's activation (the window's "is-active", posted as
/// platform::Application::didBecomeActiveNotification). Stops with the object. Main thread only.
class AnnotationSyncPacer {
public:
    using Clock = std::function<AnnotationSyncTiming::TimePoint()>;

    /// `synchronise` asks the store for a run; `clock` by default the steady clock.
    AnnotationSyncPacer(AnnotationSyncTiming::Settings settings, std::function<void()> synchronise, Clock clock = {});
    ~AnnotationSyncPacer();
    AnnotationSyncPacer(const AnnotationSyncPacer&) = delete;
    AnnotationSyncPacer& operator=(const AnnotationSyncPacer&) = delete;

private:
    void arm();
    void fired();
    void activated();

    /// Ends with the object: an activation handed to the main queue then finds it gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
    Clock mClock;
    AnnotationSyncTiming mTiming;
    std::function<void()> mSynchronise;
    platform::NotificationObservation mActivation;
    platform::MainQueue::TaskId mTimer = 0;
};

}  // namespace app
