// When the annotations are synchronised without a change made here: at a steady interval and
// when the window becomes active again a while after the last run, so that another
// installation's changes reach an open, idle window; the interval set through the environment
// for the tests; and the pacer that asks the store on the main queue.

#include "annotations/AnnotationSyncPacer.h"
#include "annotations/AnnotationSyncTiming.h"

#include "platform/core/ManualMainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace std::chrono_literals;
using app::AnnotationSyncTiming;
using TimePoint = AnnotationSyncTiming::TimePoint;

const TimePoint kTimingStart = TimePoint(1h);

TEST(AnnotationSyncTimingTest, ARunIsDueAtTheIntervalAndAtAnActivationAWhileAfterTheLast) {
    // Each step: what happens at which time since the start, and whether a run is due.
    enum class Event { Tick, Activated };
    const struct {
        const char* name;
        std::vector<std::tuple<Event, std::chrono::milliseconds, bool>> steps;
    } cases[] = {
        {"the interval from the start", {{Event::Tick, 3min - 1ms, false}, {Event::Tick, 3min, true}}},
        {"each interval after the last", {{Event::Tick, 3min, true}, {Event::Tick, 6min - 1ms, false}, {Event::Tick, 6min, true}}},
        {"an activation soon after the last run", {{Event::Activated, 29s, false}}},
        {"an activation a while after it", {{Event::Activated, 30s, true}, {Event::Activated, 59s, false}}},
        {"the interval counts from an activation's run",
         {{Event::Activated, 2min, true}, {Event::Tick, 3min, false}, {Event::Tick, 5min, true}}},
        {"an idle window long after", {{Event::Tick, 3h, true}, {Event::Activated, 3h + 10s, false}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnnotationSyncTiming timing({}, kTimingStart);
        for (const auto& [event, at, due] : c.steps) {
            const bool asked = event == Event::Tick ? timing.tick(kTimingStart + at) : timing.activated(kTimingStart + at);
            EXPECT_EQ(asked, due) << std::chrono::duration_cast<std::chrono::seconds>(at).count() << " s";
        }
    }
    AnnotationSyncTiming timing({}, kTimingStart);
    EXPECT_EQ(timing.untilNextTick(kTimingStart + 1min), 2min);
    EXPECT_EQ(timing.untilNextTick(kTimingStart + 4min), 0ms) << "overdue: now";
    EXPECT_EQ(timing.untilNextTick(kTimingStart - 1h), 3min) << "a clock behind the start waits one interval";
}

TEST(AnnotationSyncTimingTest, TheEnvironmentSetsTheIntervalInWholeSecondsWithinItsBounds) {
    const struct {
        const char* value;
        std::chrono::milliseconds interval, gap;
    } cases[] = {
        {nullptr, AnnotationSyncTiming::INTERVAL, AnnotationSyncTiming::ACTIVATION_GAP},
        {"2", 2s, 2s},
        {"600", 600s, AnnotationSyncTiming::ACTIVATION_GAP},
        {"86400", 24h, AnnotationSyncTiming::ACTIVATION_GAP},
        {"86401", AnnotationSyncTiming::INTERVAL, AnnotationSyncTiming::ACTIVATION_GAP},
        {"0", AnnotationSyncTiming::INTERVAL, AnnotationSyncTiming::ACTIVATION_GAP},
        {"-5", AnnotationSyncTiming::INTERVAL, AnnotationSyncTiming::ACTIVATION_GAP},
        {"5s", AnnotationSyncTiming::INTERVAL, AnnotationSyncTiming::ACTIVATION_GAP},
        {"", AnnotationSyncTiming::INTERVAL, AnnotationSyncTiming::ACTIVATION_GAP},
        {"99999999999999999999", AnnotationSyncTiming::INTERVAL, AnnotationSyncTiming::ACTIVATION_GAP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        const auto settings = AnnotationSyncTiming::fromVariable(c.value);
        EXPECT_EQ(settings.interval, c.interval);
        EXPECT_EQ(settings.activationGap, c.gap);
    }
}

// The pacer on a main queue with a virtual clock: the store is asked at each interval and at an
// activation a while after the last, and never after the pacer is gone.
TEST(AnnotationSyncTimingTest, ThePacerAsksAtEachIntervalAndAtAnActivationAndStopsWithItself) {
    platform::ManualMainQueue queue;
    platform::setMainQueue(&queue);
    int asked = 0;
    auto clock = [&queue] { return TimePoint(queue.now()); };
    auto activate = [] { platform::NotificationCenter::defaultCenter().post(platform::Application::didBecomeActiveNotification); };
    {
        app::AnnotationSyncPacer pacer({}, [&asked] { ++asked; }, clock);
        queue.advance(3min - 1ms);
        EXPECT_EQ(asked, 0);
        queue.advance(1ms);
        EXPECT_EQ(asked, 1);
        activate();
        EXPECT_EQ(asked, 1) << "just after a run";
        queue.advance(1min);
        activate();
        EXPECT_EQ(asked, 2);
        queue.advance(3min - 1ms);
        EXPECT_EQ(asked, 2) << "the interval counts from the activation's run";
        queue.advance(1ms);
        EXPECT_EQ(asked, 3);
    }
    queue.advance(1h);
    activate();
    queue.runPending();
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(queue.pendingCount(), 0u);
    platform::setMainQueue(nullptr);
}

}  // namespace
