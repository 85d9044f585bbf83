// What the reader is told of sending their annotations: once a streak of failed runs, again
// with the time once they went, and the account screen's line in between.
#include "../support/ScopedTimeZone.h"

#include "annotations/AnnotationSyncStatus.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using app::AnnotationSyncStatus;

// 14:32:10 in Berlin on 27 October 2024.
const common::Date kWhen{std::chrono::sys_days{std::chrono::year{2024} / 10 / 27} + 13h + 32min + 10s};

TEST(AnnotationSyncStatusTest, AStreakOfFailuresIsToldOnceAndItsEndWithTheTime) {
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    AnnotationSyncStatus status;
    EXPECT_EQ(status.line().toUtf8(), "") << "nothing before a run ended";
    EXPECT_FALSE(status.runCompleted(kWhen)) << "changes that went at once need no notice";
    EXPECT_EQ(status.line().toUtf8().rfind("All changes sent at ", 0), 0u);
    ASSERT_TRUE(status.runFailed());
    EXPECT_FALSE(status.runFailed()) << "the retries of the same streak say nothing more";
    EXPECT_TRUE(status.waiting());
    EXPECT_EQ(status.line().toUtf8().rfind(common::String(AnnotationSyncStatus::kWaiting).toUtf8(), 0), 0u);
    EXPECT_NE(status.line().toUtf8().find("Last sent at "), std::string::npos);
    const auto sent = status.runCompleted(kWhen + 1h);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->toUtf8(), "Your changes were sent at 15:32.");
    EXPECT_FALSE(status.waiting());
    ASSERT_TRUE(status.runFailed()) << "a new streak is told again";
    status.reset();
    EXPECT_EQ(status.line().toUtf8(), "") << "signed out: nothing waits for this account";
}

TEST(AnnotationSyncStatusTest, ATimeOfTodayIsItsClockTimeAndAnotherDaysHasItsDate) {
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(AnnotationSyncStatus::timeText(kWhen, kWhen + 2h).toUtf8(), "14:32");
    EXPECT_EQ(AnnotationSyncStatus::timeText(kWhen, kWhen + 24h).toUtf8(), "27 Oct 14:32");
}

}  // namespace
