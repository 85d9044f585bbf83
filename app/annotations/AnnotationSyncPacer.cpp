#include "annotations/AnnotationSyncPacer.h"

#include "platform/ui/Application.h"

#include <utility>

namespace app {

namespace {

AnnotationSyncPacer::Clock orSteady(AnnotationSyncPacer::Clock clock) {
    if (clock) return clock;
    return [] { return std::chrono::steady_clock::now(); };
}

}  // namespace

AnnotationSyncPacer::AnnotationSyncPacer(AnnotationSyncTiming::Settings settings, std::function<void()> synchronise,
                                         Clock clock)
    : mClock(orSteady(std::move(clock))), mTiming(settings, mClock()), mSynchronise(std::move(synchronise)),
      mActivation(platform::NotificationCenter::defaultCenter(), platform::Application::didBecomeActiveNotification,
                  [this, alive = std::weak_ptr<bool>(mAlive)](const platform::Notification&) {
                      platform::runOnMainThread([this, alive] {
                          if (alive.lock()) activated();
                      });
                  }) {
    arm();
}

AnnotationSyncPacer::~AnnotationSyncPacer() {
    mAlive.reset();
    mActivation.reset();
    if (mTimer != 0) platform::mainQueue().cancel(std::exchange(mTimer, 0));
}

void AnnotationSyncPacer::arm() {
    if (mTimer != 0) platform::mainQueue().cancel(std::exchange(mTimer, 0));
    mTimer = platform::mainQueue().postDelayed(mTiming.untilNextTick(mClock()), [this] { fired(); });
}

void AnnotationSyncPacer::fired() {
    mTimer = 0;
    if (mTiming.tick(mClock()) && mSynchronise) mSynchronise();
    arm();
}

void AnnotationSyncPacer::activated() {
    if (!mTiming.activated(mClock())) return;
    if (mSynchronise) mSynchronise();
    arm();  // the interval counts from this run
}

}  // namespace app
