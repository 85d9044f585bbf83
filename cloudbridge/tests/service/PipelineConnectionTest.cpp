// The read lane's pipelined connection against the PostgreSQL of the test fixture: statements
// that wait while a batch is out go together, one failing leaves its batch-mates answered, a
// Prepare that fails is no name used later, and a connection cut off ends what it holds as lost.
#include "cloudbridge/service/Connection.h"
#include "cloudbridge/service/PipelineConnection.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

std::string fixtureConninfo() {
    const char* fixture = std::getenv("CLOUDBRIDGE_PG_DIR");
    std::ifstream in(std::string(fixture ? fixture : "") + "/conninfo");
    std::string conninfo;
    std::getline(in, conninfo);
    return conninfo + " dbname=service_tests";
}

/// What one statement ended with: its first value, or its SQLSTATE, or "lost".
struct Ended {
    std::optional<std::string> value;
    std::string state;
    bool lost = false;
};

class PipelineConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        mContext = g_main_context_new();
        mConnection = std::make_unique<PipelineConnection>(Connection::open(fixtureConninfo(), "pipeline-test"), mContext);
        ASSERT_FALSE(mConnection->broken());
    }
    void TearDown() override {
        mConnection.reset();
        g_main_context_unref(mContext);
    }

    /// Sends the statement; its end lands in `ends` at `index`.
    void send(const std::string& sql, std::vector<std::string> values, std::size_t index) {
        ASSERT_TRUE(mConnection->send(sql, values, [this, index](PipelineConnection::Outcome outcome) {
            Ended& ended = mEnds[index];
            if (outcome.result) ended.value = PQgetvalue(outcome.result.get(), 0, 0);
            ended.state = outcome.state;
            ended.lost = outcome.lost;
            ++mDone;
        }));
    }
    void runUntil(std::size_t done) {
        while (mDone < done) g_main_context_iteration(mContext, TRUE);
    }

    GMainContext* mContext = nullptr;
    std::unique_ptr<PipelineConnection> mConnection;
    Ended mEnds[8];
    std::size_t mDone = 0;
};

TEST_F(PipelineConnectionTest, AFailureLeavesItsBatchMatesAnsweredAndAFailedPrepareIsNoName) {
    send("SELECT $1::text", {"first"}, 0);  // all five go as one batch once the loop runs
    send("SELECT 1 / $1::int", {"0"}, 1);   // fails: division by zero
    send("SELECT $1::text || 'b'", {"a"}, 2);
    send("SELEC $1", {"x"}, 3);  // its Prepare fails
    send("SELECT $1::text || 'b'", {"c"}, 4);
    EXPECT_EQ(mConnection->inFlight(), 5u);
    runUntil(5);
    EXPECT_EQ(mEnds[0].value, "first");
    EXPECT_FALSE(mEnds[1].value);
    EXPECT_EQ(mEnds[1].state, "22012");
    EXPECT_FALSE(mEnds[1].lost);
    EXPECT_EQ(mEnds[2].value, "ab");
    EXPECT_FALSE(mEnds[3].value);
    EXPECT_EQ(mEnds[3].state, "42601");
    EXPECT_EQ(mEnds[4].value, "cb");
    // The texts that failed are prepared afresh, under new names.
    send("SELECT 1 / $1::int", {"1"}, 5);
    send("SELEC $1", {"x"}, 6);
    runUntil(7);
    EXPECT_EQ(mEnds[5].value, "1");
    EXPECT_EQ(mEnds[6].state, "42601");
    EXPECT_EQ(mConnection->inFlight(), 0u);
}

TEST_F(PipelineConnectionTest, ACutOffConnectionEndsWhatItHoldsAsLostAndTakesNoMore) {
    Connection other(fixtureConninfo());
    const std::string name = "pipeline-test", key = "7505";
    other.run("SELECT pg_advisory_lock($1::bigint)", {&key});
    send("SELECT pg_advisory_lock($1::bigint)::text", {key}, 0);  // waits for the other's lock
    send("SELECT $1::text", {"waiting"}, 1);
    other.run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1", {&name});
    runUntil(2);
    EXPECT_TRUE(mEnds[0].lost);
    EXPECT_TRUE(mEnds[1].lost);
    EXPECT_TRUE(mConnection->broken());
    EXPECT_FALSE(mConnection->send("SELECT 1", {}, [](PipelineConnection::Outcome) { FAIL() << "never told"; }));
}

}  // namespace
}  // namespace cloudbridge::service
