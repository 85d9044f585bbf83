// The database connections against the PostgreSQL of the test fixture. The read lane's pipelined
// connection: statements that wait while a batch is out go together, one failing (a bind's
// protocol violation too) leaves its batch-mates answered and the connection working, a Prepare
// that fails is no name used later, a statement held for its batch goes within its moment
// however busy the loop is, and a connection cut off in the middle of a batch, one past a
// statement's deadline and one that gets a result nothing awaits end what they hold as lost and
// say why. Statements of one text that may go together and wait together run as one, each
// answered its own rows, a failure among them (or a joined text the server refuses) failing
// only its own statement. The workers' connection: a statement's own error leaves it working,
// and one past its deadline breaks it. A backend stopped by a test goes on again at the test's end.
#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/database/JoinedStatement.h"
#include "cloudbridge/service/database/PipelineConnection.h"
#include "common/tests/support/TestEnvironment.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <poll.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

std::string fixtureConninfo() {
    std::ifstream in(testenv::neededVariable("CLOUDBRIDGE_PG_DIR") + "/conninfo");
    std::string conninfo;
    std::getline(in, conninfo);
    return conninfo + " dbname=service_tests";
}

/// What one statement ended with: its first value, or its SQLSTATE, or "lost".
struct Ended {
    std::optional<std::string> value;
    std::string state;
    bool lost = false;
    bool late = false;
};

/// A server process stopped (as a stalled disk or a partition leaves it) while this lives.
class Stopped {
public:
    explicit Stopped(pid_t pid) : mPid(pid) { EXPECT_EQ(kill(mPid, SIGSTOP), 0); }
    ~Stopped() { kill(mPid, SIGCONT); }
    Stopped(const Stopped&) = delete;
    Stopped& operator=(const Stopped&) = delete;

private:
    pid_t mPid;
};

/// Restores the process's statement deadline at the end of a test that shortens it.
struct ShortDeadline {
    ShortDeadline() { Connection::setDeadline(std::chrono::milliseconds(300)); }
    ~ShortDeadline() { Connection::setDeadline(std::chrono::seconds(10)); }
};

class PipelineConnectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        mContext = g_main_context_new();
        mRaw = Connection::open(fixtureConninfo(), "pipeline-test");
        mConnection = std::make_unique<PipelineConnection>(
            mRaw, mContext, [this](PipelineConnection::Loss loss, const std::string&) { mLosses.push_back(loss); });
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
            ended.late = outcome.late;
            ++mDone;
        }));
    }
    /// Runs the loop until so many statements have ended (a guard fails the test after a minute
    /// rather than hang it).
    void runUntil(std::size_t done) {
        runWhile([this, done] { return mDone < done; });
        EXPECT_GE(mDone, done) << "only " << mDone << " of " << done << " statements ended";
    }
    template <typename Condition>
    void runWhile(Condition condition) {
        bool givenUp = false;
        GSource* guard = g_timeout_source_new_seconds(60);
        g_source_set_callback(
            guard,
            [](gpointer flag) -> gboolean {
                *static_cast<bool*>(flag) = true;
                return G_SOURCE_REMOVE;
            },
            &givenUp, nullptr);
        g_source_attach(guard, mContext);
        while (condition() && !givenUp) g_main_context_iteration(mContext, TRUE);
        g_source_destroy(guard);
        g_source_unref(guard);
    }
    /// Sends the statement to go together with others of its text; its rows (each column's text,
    /// "NULL" for a null) land in `rows` at `index`, its SQLSTATE and loss in `ends`.
    void sendTogether(const std::string& sql, std::vector<std::string> values, std::size_t index,
                      PipelineConnection::Joining joining = PipelineConnection::Joining::Together) {
        ASSERT_TRUE(mConnection->send(sql, values, [this, index](PipelineConnection::Outcome outcome) {
            mEnds[index].state = outcome.state;
            mEnds[index].lost = outcome.lost;
            if (outcome.result) mRows[index] = rowsOf(outcome.result.get());
            ++mDone;
        }, joining));
    }
    static std::vector<std::vector<std::string>> rowsOf(const pg_result* result) {
        std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(PQntuples(result)));
        for (int row = 0; row < PQntuples(result); ++row)
            for (int field = 0; field < PQnfields(result); ++field)
                rows[static_cast<std::size_t>(row)].push_back(PQgetisnull(result, row, field) ? "NULL"
                                                                                             : PQgetvalue(result, row, field));
        return rows;
    }
    /// Once the pipelined connection's server waits on a lock, `other` ends its backend.
    void cutOnceWaitingOnALock(Connection& other) {
        const std::string name = "pipeline-test";
        const char* waiting = "SELECT count(*) FROM pg_stat_activity WHERE application_name = $1 AND wait_event_type = 'Lock' "
                              "AND datname = current_database()";
        while (PQgetvalue(other.run(waiting, {&name}).get(), 0, 0) == std::string("0")) g_main_context_iteration(mContext, FALSE);
        other.run("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = $1 AND datname = current_database()",
                  {&name});
    }
    pid_t backend() {
        send("SELECT pg_backend_pid()::text", {}, 7);
        runUntil(mDone + 1);
        return static_cast<pid_t>(std::stol(mEnds[7].value.value_or("0")));
    }

    GMainContext* mContext = nullptr;
    pg_conn* mRaw = nullptr;  // the connection the pipelined one drives
    std::unique_ptr<PipelineConnection> mConnection;
    std::vector<PipelineConnection::Loss> mLosses;
    Ended mEnds[8];
    std::vector<std::vector<std::string>> mRows[8];
    std::size_t mDone = 0;
};

// Each row: its number, its text, and whether it ran in a joined statement (its text being the
// server's current query).
constexpr const char* Numbered =
    "SELECT g::text || $2::text, strpos(current_query(), 'ORDINAL' || 'ITY') > 0 FROM generate_series(1, $1::int) g";

TEST_F(PipelineConnectionTest, StatementsOfOneTextThatWaitTogetherRunAsOneEachAnsweredItsOwnRows) {
    struct Case {
        std::string count, text;
        PipelineConnection::Joining joining;
    };
    const std::vector<Case> cases = {
        {"0", "none", PipelineConnection::Joining::Together},              // no row of its own
        {"3", "a\"b\\c,{}", PipelineConnection::Joining::Together},      // the array's own marks
        {"1", "apart", PipelineConnection::Joining::Apart},                 // not let go together
        {"2", "", PipelineConnection::Joining::Together},                   // an empty text
        {"1", "NULL", PipelineConnection::Joining::Together},               // not a null
        {"1", "\xc3\xbc \xe2\x82\xac", PipelineConnection::Joining::Together},  // UTF-8
    };
    for (std::size_t index = 0; index < cases.size(); ++index)
        sendTogether(Numbered, {cases[index].count, cases[index].text}, index, cases[index].joining);
    EXPECT_EQ(mConnection->inFlight(), cases.size()) << "each statement counted, whether or not they go as one";
    runUntil(cases.size());
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& sent = cases[index];
        std::vector<std::vector<std::string>> expected;
        const bool joined = sent.joining == PipelineConnection::Joining::Together;
        for (int n = 1; n <= std::stoi(sent.count); ++n) expected.push_back({std::to_string(n) + sent.text, joined ? "t" : "f"});
        EXPECT_EQ(mRows[index], expected) << index;
        EXPECT_TRUE(mEnds[index].state.empty()) << index;
    }
    EXPECT_EQ(mConnection->inFlight(), 0u);
}

// What the server is given is counted as it will go: those of one text let go together as one
// statement (32 at most), any other apart; the reads themselves each count in inFlight.
TEST_F(PipelineConnectionTest, StatementsThatWillGoAsOneCountOnceAndAReadOfTheirTextJoinsThem) {
    const char* other = "SELECT $1::text";
    EXPECT_FALSE(mConnection->joins(Numbered, 2)) << "nothing waits";
    for (std::size_t index = 0; index < 5; ++index) sendTogether(Numbered, {"1", std::to_string(index)}, index);
    EXPECT_EQ(mConnection->statements(), 1u);
    EXPECT_TRUE(mConnection->joins(Numbered, 2));
    EXPECT_FALSE(mConnection->joins(Numbered, 1)) << "another count of values goes apart";
    EXPECT_FALSE(mConnection->joins(other, 1)) << "another text";
    sendTogether(Numbered, {"1", "apart"}, 5, PipelineConnection::Joining::Apart);
    sendTogether(other, {"b"}, 6);
    sendTogether(other, {"c"}, 7);
    EXPECT_EQ(mConnection->statements(), 3u) << "the five, the one apart, the two of the other text";
    EXPECT_EQ(mConnection->inFlight(), 8u);
    runUntil(8);
    for (std::size_t index = 0; index < 5; ++index)
        EXPECT_EQ(mRows[index], (std::vector<std::vector<std::string>>{{"1" + std::to_string(index), "t"}})) << index;
    EXPECT_EQ(mRows[5], (std::vector<std::vector<std::string>>{{"1apart", "f"}}));
    EXPECT_EQ(mRows[7], (std::vector<std::vector<std::string>>{{"c"}}));
    EXPECT_EQ(mConnection->statements(), 0u);
    EXPECT_FALSE(mConnection->joins(other, 1)) << "gone with its statement";

    // Past the most that go as one, the next of the text begins another statement.
    std::size_t ended = 0;
    for (std::size_t n = 0; n < 33; ++n) {
        EXPECT_EQ(mConnection->joins(other, 1), n % 32 != 0) << n;
        ASSERT_TRUE(mConnection->send(other, {std::to_string(n)}, [&ended](PipelineConnection::Outcome) { ++ended; },
                                      PipelineConnection::Joining::Together));
    }
    EXPECT_EQ(mConnection->statements(), 2u);
    runWhile([&ended] { return ended < 33; });
    EXPECT_EQ(ended, 33u);
    EXPECT_EQ(mConnection->statements(), 0u);
}

TEST_F(PipelineConnectionTest, AFailureAmongStatementsRunAsOneIsOnlyItsOwn) {
    const char* divided = "SELECT (10 / $1::int)::text";
    sendTogether(divided, {"5"}, 0);
    sendTogether(divided, {"0"}, 1);  // division by zero: the joined statement fails, then this one alone
    sendTogether(divided, {"2"}, 2);
    sendTogether("SELECT $1::text", {"behind"}, 3, PipelineConnection::Joining::Apart);
    runUntil(4);
    EXPECT_EQ(mRows[0], (std::vector<std::vector<std::string>>{{"2"}}));
    EXPECT_TRUE(mRows[1].empty());
    EXPECT_EQ(mEnds[1].state, "22012");
    EXPECT_FALSE(mEnds[1].lost);
    EXPECT_EQ(mRows[2], (std::vector<std::vector<std::string>>{{"5"}}));
    EXPECT_EQ(mRows[3], (std::vector<std::vector<std::string>>{{"behind"}})) << "aborted behind it, sent again";
    // A text whose joined form the server refuses (its value taken as a number, never as text)
    // goes apart, now and later.
    for (std::size_t round = 0; round < 2; ++round) {
        sendTogether("SELECT ($1 + 1)::text", {"1"}, 4);
        sendTogether("SELECT ($1 + 1)::text", {"2"}, 5);
        runUntil(mDone + 2);
        EXPECT_EQ(mRows[4], (std::vector<std::vector<std::string>>{{"2"}})) << round;
        EXPECT_EQ(mRows[5], (std::vector<std::vector<std::string>>{{"3"}})) << round;
    }
    EXPECT_EQ(mConnection->inFlight(), 0u);
    EXPECT_FALSE(mConnection->broken());
}

TEST_F(PipelineConnectionTest, StatementsRunAsOneOnAConnectionCutOffAreEachLost) {
    Connection other(fixtureConninfo());
    const std::string key = "7506";
    other.run("SELECT pg_advisory_lock($1::bigint)", {&key});
    const char* locking = "SELECT pg_advisory_lock($1::bigint)::text || $2::text";
    for (std::size_t index = 0; index < 3; ++index) sendTogether(locking, {key, std::to_string(index)}, index);
    cutOnceWaitingOnALock(other);
    runUntil(3);
    for (std::size_t index = 0; index < 3; ++index) EXPECT_TRUE(mEnds[index].lost) << index;
    EXPECT_EQ(mConnection->inFlight(), 0u);
    runWhile([this] { return !mConnection->broken(); });  // once libpq has read the server's end
    EXPECT_EQ(mLosses, std::vector{PipelineConnection::Loss::Cut});
}

// The joined text takes the parameters' places alone: a $ inside a literal, a quoted name, a
// comment or a dollar quote, in a name, or past the statement's parameters stays as it is.
TEST(JoinedStatementTest, OnlyTheParametersPlacesAreTakenByTheArraysValues) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"SELECT $1, $2::int, $10", "SELECT joined_values.v1, joined_values.v2::int, $10"},
        {"SELECT '$1', 'it''s $2', E'\\' $1'", "SELECT '$1', 'it''s $2', E'\\' $1'"},
        {"SELECT \"$1\" FROM t", "SELECT \"$1\" FROM t"},
        {"SELECT 1 -- $1\n, $2 /* $1 /* $2 */ $1 */", "SELECT 1 -- $1\n, joined_values.v2 /* $1 /* $2 */ $1 */"},
        {"SELECT $q$ $1 $q$, $$ $2 $$, $1", "SELECT $q$ $1 $q$, $$ $2 $$, joined_values.v1"},
        {"SELECT a$1 FROM t", "SELECT a$1 FROM t"},
    };
    const std::string head = "SELECT joined_values.i, joined_run.* FROM unnest($1::text[], $2::text[]) WITH ORDINALITY "
                             "AS joined_values (v1, v2, i) CROSS JOIN LATERAL (";
    for (const auto& [sql, inner] : cases) EXPECT_EQ(JoinedStatement::textOf(sql, 2), head + inner + ") joined_run") << sql;
}

// What the server makes of the arrays and the joined text: each run's values whole, each run's
// rows apart.
TEST(JoinedStatementTest, TheServerReadsEachValueBackWholeAndEachRunsRowsApart) {
    Connection connection(fixtureConninfo());
    const std::vector<std::string> firsts = {"a\"b", "c\\d", "{e,f}", "", "NULL", " g "}, seconds = {"2", "0", "1", "1", "3", "1"};
    std::vector<const std::string*> first, second;
    for (std::size_t run = 0; run < firsts.size(); ++run) first.push_back(&firsts[run]), second.push_back(&seconds[run]);
    const std::string a = JoinedStatement::arrayOf(first), b = JoinedStatement::arrayOf(second);
    auto joined = connection.run(JoinedStatement::textOf("SELECT $1 || '/' || g, NULL::text FROM generate_series(1, $2::int) g", 2).c_str(),
                                 {&a, &b});
    const auto runs = JoinedStatement::split(joined.get(), firsts.size());
    ASSERT_EQ(runs.size(), firsts.size());
    for (std::size_t run = 0; run < firsts.size(); ++run) {
        const pg_result* rows = runs[run].get();
        ASSERT_EQ(PQnfields(rows), 2) << run;
        ASSERT_EQ(PQntuples(rows), std::stoi(seconds[run])) << run;
        for (int row = 0; row < PQntuples(rows); ++row) {
            EXPECT_EQ(PQgetvalue(rows, row, 0), firsts[run] + "/" + std::to_string(row + 1)) << run;
            EXPECT_TRUE(PQgetisnull(rows, row, 1)) << run;
        }
    }
    EXPECT_TRUE(JoinedStatement::split(joined.get(), 2).empty()) << "an ordinal past the runs told";
}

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
    EXPECT_FALSE(mEnds[1].lost || mEnds[3].lost) << "errors of the statements, not of the connection";
    EXPECT_EQ(mEnds[4].value, "cb");
    // The texts that failed are prepared afresh, under new names.
    send("SELECT 1 / $1::int", {"1"}, 5);
    send("SELEC $1", {"x"}, 6);
    runUntil(7);
    EXPECT_EQ(mEnds[5].value, "1");
    EXPECT_EQ(mEnds[6].state, "42601");
    EXPECT_EQ(mConnection->inFlight(), 0u);
}

TEST_F(PipelineConnectionTest, ABindOfTooManyValuesFailsAloneAndTheConnectionWorksOn) {
    send("SELECT $1::text", {"a", "b"}, 0);  // two values for one parameter: a protocol violation
    send("SELECT $1::text", {"c"}, 1);
    runUntil(2);
    EXPECT_EQ(mEnds[0].state, "08P01");
    EXPECT_FALSE(mEnds[0].lost) << "a statement's own error, not a lost connection";
    EXPECT_EQ(mEnds[1].value, "c");
    EXPECT_FALSE(mConnection->broken());
    EXPECT_TRUE(mLosses.empty());
}

TEST_F(PipelineConnectionTest, AStatementHeldForItsBatchGoesWithinItsMomentOnABusyLoop) {
    // A loop that always has other work at the default priority (requests coming in): idle
    // work never runs on it.
    GSource* busy = g_idle_source_new();
    g_source_set_priority(busy, G_PRIORITY_DEFAULT);
    g_source_set_callback(busy, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
    g_source_attach(busy, mContext);
    send("SELECT $1::text", {"alone"}, 0);  // no other statement follows it
    runUntil(1);
    g_source_destroy(busy);
    g_source_unref(busy);
    EXPECT_EQ(mEnds[0].value, "alone");
}

TEST_F(PipelineConnectionTest, AConnectionCutOffInTheMiddleOfABatchEndsWhatItHoldsAsLostAndTakesNoMore) {
    Connection other(fixtureConninfo());
    const std::string key = "7505";
    other.run("SELECT pg_advisory_lock($1::bigint)", {&key});
    send("SELECT $1::text", {"before"}, 0);
    send("SELECT pg_advisory_lock($1::bigint)::text", {key}, 1);  // waits for the other's lock
    send("SELECT $1::text", {"after"}, 2);
    // The batch is out once the server waits on the lock in its middle.
    cutOnceWaitingOnALock(other);
    runUntil(3);
    EXPECT_EQ(mEnds[0].value, "before") << "answered before the cut";
    EXPECT_TRUE(mEnds[1].lost);
    EXPECT_TRUE(mEnds[2].lost);
    EXPECT_TRUE(mConnection->broken());
    EXPECT_EQ(mLosses, std::vector{PipelineConnection::Loss::Cut}) << "told once";
    EXPECT_FALSE(mConnection->send("SELECT 1", {}, [](PipelineConnection::Outcome) { FAIL() << "never told"; }));
}

TEST_F(PipelineConnectionTest, AServerThatAnswersNothingPastTheDeadlineBreaksTheConnection) {
    ShortDeadline deadline;
    Stopped stopped(backend());
    send("SELECT $1::text", {"never answered"}, 0);
    send("SELECT $1::text", {"nor this"}, 1);
    runUntil(3);
    EXPECT_TRUE(mEnds[0].lost && mEnds[0].late);
    EXPECT_TRUE(mEnds[1].lost && mEnds[1].late);
    EXPECT_TRUE(mConnection->broken());
    EXPECT_EQ(mLosses, std::vector{PipelineConnection::Loss::Late});
}

TEST_F(PipelineConnectionTest, ABatchWhoseStatementsAreAnsweredInTurnKeepsTheConnectionPastTheDeadline) {
    // Six statements of 0.3 s in one segment take longer than the deadline and its grace (1.3 s)
    // together, the server sending each answer of 9 kB as it ends (past its output buffer): it
    // answers, and nothing is lost (taken as lost by the segment's age, a busy server's read
    // connections were all broken and every call refused).
    ShortDeadline deadline;
    for (std::size_t index = 0; index < 6; ++index)
        send("SELECT $1::text || repeat('x', 9000) FROM pg_sleep(0.3)", {std::to_string(index)}, index);
    runUntil(6);
    for (std::size_t index = 0; index < 6; ++index)
        EXPECT_EQ(mEnds[index].value, std::to_string(index) + std::string(9000, 'x')) << index;
    EXPECT_FALSE(mConnection->broken());
    EXPECT_TRUE(mLosses.empty());
}

TEST_F(PipelineConnectionTest, AResultThatNoStatementAwaitsBreaksTheConnection) {
    send("SELECT $1::text", {"mine"}, 0);
    runUntil(1);
    // A statement sent behind the pipelined connection's back: its result comes to no one.
    ASSERT_EQ(PQsendQueryParams(mRaw, "SELECT 'stray'", 0, nullptr, nullptr, nullptr, nullptr, 0), 1);
    ASSERT_EQ(PQpipelineSync(mRaw), 1);
    while (PQflush(mRaw) == 1) {}
    pollfd answer{PQsocket(mRaw), POLLIN, 0};
    ASSERT_EQ(poll(&answer, 1, 60000), 1);  // the stray result is at the socket
    send("SELECT $1::text", {"next"}, 1);
    runUntil(2);
    EXPECT_NE(mEnds[1].value, "stray") << "never another statement's result";
    EXPECT_TRUE(mEnds[1].lost);
    EXPECT_TRUE(mConnection->broken());
    EXPECT_EQ(mLosses, std::vector{PipelineConnection::Loss::OutOfStep});
}

TEST(ConnectionTest, AStatementsOwnErrorLeavesTheConnectionWorking) {
    Connection connection(fixtureConninfo());
    const std::string a = "a", b = "b";
    try {
        connection.run("SELECT $1::text", {&a, &b});  // two values for one parameter
        ADD_FAILURE() << "a bind of too many values ran";
    } catch (const DatabaseFault& fault) {
        EXPECT_EQ(fault.state, "08P01");
        EXPECT_FALSE(fault.lost) << fault.what();
    }
    EXPECT_TRUE(connection.usable());
    EXPECT_STREQ(PQgetvalue(connection.run("SELECT $1::text || 'x'", {&a}).get(), 0, 0), "ax");
}

TEST(ConnectionTest, AServerThatAnswersNothingPastTheDeadlineBreaksTheConnection) {
    ShortDeadline deadline;
    Connection connection(fixtureConninfo());
    const pid_t pid = static_cast<pid_t>(std::stol(PQgetvalue(connection.run("SELECT pg_backend_pid()", {}).get(), 0, 0)));
    Stopped stopped(pid);
    const std::string value = "never answered";
    try {
        connection.run("SELECT $1::text", {&value});
        ADD_FAILURE() << "a stopped server answered";
    } catch (const DatabaseFault& fault) {
        EXPECT_TRUE(fault.lost && fault.late) << fault.what();
    }
    EXPECT_FALSE(connection.usable());
}

// A statement that runs past its deadline is stopped by the server at it (QueryCanceled): that
// statement's failure alone, its connection kept for the next, never a loss of the database.
TEST(ConnectionTest, AStatementThatRunsPastItsDeadlineIsStoppedByTheServerItsConnectionKept) {
    ShortDeadline deadline;
    Connection connection(fixtureConninfo());
    try {
        connection.run("SELECT pg_sleep(30)", {});
        ADD_FAILURE() << "a statement ran past its deadline";
    } catch (const DatabaseFault& fault) {
        EXPECT_FALSE(fault.lost) << fault.what();
        EXPECT_EQ(fault.state, Connection::QueryCanceled) << fault.what();
    }
    EXPECT_TRUE(connection.usable());
    const std::string a = "a";
    EXPECT_STREQ(PQgetvalue(connection.run("SELECT $1::text || 'x'", {&a}).get(), 0, 0), "ax");
}

// A transaction's own commands keep to the statement deadline as every statement does: after a
// BEGIN the server's statement timeout still holds on the connection, and a COMMIT the server does
// not answer breaks the connection at the deadline instead of waiting for ever.
TEST(ConnectionTest, ATransactionsCommandsKeepTheStatementDeadline) {
    ShortDeadline deadline;
    Connection connection(fixtureConninfo());
    connection.command("BEGIN");
    EXPECT_STRNE(PQgetvalue(connection.run("SHOW statement_timeout", {}).get(), 0, 0), "0");
    const pid_t pid = static_cast<pid_t>(std::stol(PQgetvalue(connection.run("SELECT pg_backend_pid()", {}).get(), 0, 0)));
    Stopped stopped(pid);
    try {
        connection.command("COMMIT");
        ADD_FAILURE() << "a stopped server answered";
    } catch (const DatabaseFault& fault) {
        EXPECT_TRUE(fault.lost && fault.late) << fault.what();
    }
    EXPECT_FALSE(connection.usable());
}

}  // namespace
}  // namespace cloudbridge::service
