// Work held until the first page process has started: it waits only while a start is expected,
// runs from the main loop in order once the start is reported, and stops waiting at the limit.
#include "platform/web/PageProcessReadiness.h"

#include "platform/testing/MainContextLoop.h"

#include <gtest/gtest.h>
#include <glib.h>

#include <chrono>
#include <functional>
#include <string>

namespace platform {
namespace {

using namespace std::chrono_literals;

/// Runs the main loop until the condition holds; false after a generous bound.
bool runUntil(const std::function<bool()>& done) { return testsupport::runLoopUntil(done, 20s); }

/// Runs what the main loop has ready now.
void runReady() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

TEST(PageProcessReadinessTest, WorkRunsAtOnceWhenNoStartIsExpected) {
    PageProcessReadiness readiness(1h);
    std::string order;
    readiness.whenReady([&] { order += "a"; });
    EXPECT_EQ(order, "a");
    // A report with nothing expected changes nothing; expecting afterwards does not wait either.
    readiness.reportReady();
    readiness.expect();
    EXPECT_FALSE(readiness.waiting());
    readiness.whenReady([&] { order += "b"; });
    EXPECT_EQ(order, "ab");
}

TEST(PageProcessReadinessTest, ExpectedStartHoldsWorkUntilItsReportThenRunsItInOrderFromTheMainLoop) {
    PageProcessReadiness readiness(1h);
    readiness.expect();
    std::string order;
    readiness.whenReady([&] {
        order += "a";
        // Work given by waiting work runs after the batch, still in order.
        readiness.whenReady([&] { order += "c"; });
    });
    readiness.whenReady([&] { order += "b"; });
    runReady();
    EXPECT_EQ(order, "");
    EXPECT_TRUE(readiness.waiting());
    readiness.reportReady();
    EXPECT_EQ(order, "") << "the report comes inside the engine's own handling: nothing runs there";
    // Given before the held work has run, it still runs after it.
    readiness.whenReady([&] { order += "d"; });
    EXPECT_EQ(order, "");
    ASSERT_TRUE(runUntil([&] { return order.size() == 4; }));
    EXPECT_EQ(order, "abdc");
    readiness.whenReady([&] { order += "e"; });
    EXPECT_EQ(order, "abdce");
}

TEST(PageProcessReadinessTest, AStartThatNeverReportsHoldsWorkOnlyUntilTheLimit) {
    PageProcessReadiness readiness(30ms);
    readiness.expect();
    bool ran = false;
    readiness.whenReady([&] { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(runUntil([&] { return ran; }));
    EXPECT_FALSE(readiness.waiting()) << "after the limit nothing waits any more";
    bool later = false;
    readiness.whenReady([&] { later = true; });
    EXPECT_TRUE(later);
}

TEST(PageProcessReadinessTest, GoingAwayWithHeldWorkLeavesNothingBehindInTheMainLoop) {
    bool ran = false;
    {
        PageProcessReadiness readiness(10ms);
        readiness.expect();
        readiness.whenReady([&] { ran = true; });
    }
    {
        PageProcessReadiness readiness(1h);
        readiness.expect();
        readiness.whenReady([&] { ran = true; });
        readiness.reportReady();
    }
    // Neither the limit's timer nor the pending release may run for the gone objects. A timer
    // that comes due after the limit's would have is the event waited for: however slow the
    // machine, the main loop has run both by the time it fires.
    bool waited = false;
    g_timeout_add(40, [](gpointer data) -> gboolean { *static_cast<bool*>(data) = true; return G_SOURCE_REMOVE; }, &waited);
    ASSERT_TRUE(runUntil([&] { return waited; }));
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace platform
