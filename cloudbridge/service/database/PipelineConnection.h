#pragma once

#include "cloudbridge/service/database/Connection.h"
#include "cloudbridge/service/base/IdleTask.h"
#include "cloudbridge/service/base/LoopTimer.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct pg_conn;
typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

namespace cloudbridge::service {

/// One PostgreSQL connection driven from the event loop's thread without blocking it. The rule:
/// statements go in batches, one pipeline segment each, none held back longer than a moment;
/// each has the process's deadline; and once the connection breaks, every statement waiting or
/// out is told so, the owner learns why, and the connection takes no more.
///
/// libpq runs in non-blocking pipeline mode, each statement with its values bound as parameters
/// and its text prepared once per connection. Statements that come while the loop has more urgent
/// work (requests to read) or while a batch is out wait and go together, so that the server
/// reads, runs and answers several at one wake-up; those of one text that their owners let go
/// together go as one statement (JoinedStatement, at the place of the first of them), which the
/// server plans and starts once for all, each still answered alone with its own rows. When that
/// statement fails, each of them goes again alone, so that a failure is its own statement's. A
/// statement that a batch-mate's failure aborted is sent again. The deadline (Connection) is the server's own statement timeout: the
/// connection is taken as lost when the server has answered nothing for that deadline and its
/// grace while statements are out (a segment of many, each answered in turn, takes as long as all
/// of them), or when a statement waited that long to go. It breaks when cut off, past a deadline,
/// or out of step with what was sent (a result that no statement awaits).
class PipelineConnection {
public:
    /// Why a connection broke.
    enum class Loss { Cut, Late, OutOfStep };
    /// A statement's end: its result (TUPLES_OK or COMMAND_OK), or none with the reason and
    /// whether the connection itself failed.
    struct Outcome {
        Connection::Result result{nullptr, nullptr};
        bool lost = false;
        bool late = false;  // lost past the deadline
        std::string state;  // the SQLSTATE of a failed statement, when the server gave one
        std::string sql;    // the statement's text, given back, so that its sender need not keep a copy
    };
    using Done = std::function<void(Outcome)>;
    using Broken = std::function<void(Loss, const std::string& cause)>;
    /// Whether a statement may run as one with others of its text that wait beside it (a
    /// SELECT that only reads, each of its values used as text or cast from it).
    enum class Joining { Apart, Together };

    /// Takes a made connection (Connection::open) to be watched on the context; `broken` is
    /// told once when it breaks (not when it is destroyed).
    PipelineConnection(pg_conn* connection, GMainContext* context, Broken broken = {});
    ~PipelineConnection();
    PipelineConnection(const PipelineConnection&) = delete;
    PipelineConnection& operator=(const PipelineConnection&) = delete;

    /// Sends the statement; `done` is called on the loop once its result is in. False (and
    /// `done` never called) when the connection is broken.
    bool send(std::string sql, std::vector<std::string> values, Done done, Joining joining = Joining::Apart);
    /// The statements sent and not yet ended (each of those that go as one counted).
    std::size_t inFlight() const { return mOutHeld + mWaiting.size(); }
    /// The statements the server is given (those that go as one counted once): what the
    /// connection's owner keeps few, while inFlight is what its owner's reads hold.
    std::size_t statements() const { return mOut.size() + mWaitingStatements; }
    /// Whether a statement of this text and count of values, let go together, would now go as
    /// one with one that waits (and so give the server no statement more).
    bool joins(const std::string& sql, std::size_t values) const;
    bool broken() const { return mConnection == nullptr; }
    /// The loop's call when the socket can be read or written.
    static int ready(void* connection);

private:
    struct Statement {
        std::string sql;
        std::vector<std::string> values;
        Done done;
        std::int64_t since = 0;  // when it came (monotonic µs)
        bool preparing = false;  // out with a Prepare, whose result comes first
        std::string state;       // the SQLSTATE of its failed Prepare
        bool prepareLost = false;  // and whether that failure lost the connection
        bool together = false;     // it may go as one with others of its text
        bool alone = false;        // it went so and that failed: it goes alone now
        std::vector<Statement> members;  // of a statement that runs those as one
    };
    /// The waiting statements with those that go as one joined, each group at its first's place.
    void joinWaiting();
    bool joinable(const Statement& statement) const;
    /// Counts a statement that comes to wait among the statements the server will be given.
    void countWaiting(const Statement& statement);
    /// The statement that runs those of one text as one.
    Statement joined(std::vector<Statement> members);
    /// The end of such a statement: each of them answered its own rows; when it failed, each
    /// sent again alone (or lost with it).
    void endJoined(pg_result* result);
    static std::size_t held(const Statement& statement) { return statement.members.empty() ? 1 : statement.members.size(); }
    /// Sends the waiting statements as one segment, unless one is out.
    void sendBatch();
    void receive();
    void takeResult(pg_result* result);
    /// The statement first out has its end (none when it was aborted by a batch-mate: it waits again).
    void end(Outcome outcome);
    void flush();
    /// Breaks the connection when the server has answered nothing past the deadline.
    void checkDeadline();
    /// The connection itself failed (libpq's reason).
    void cut();
    /// The connection failed: every statement ends as lost, and the owner is told why.
    /// Whether a break-down is told to the connection's owner (its own end is not).
    enum class Telling { Told, Untold };
    void breakDown(Loss loss, const std::string& cause, Telling telling = Telling::Told);
    /// The name of the statement prepared for the text ("" when too many texts are prepared
    /// already: then it runs unnamed), and whether it still has to be prepared.
    std::string nameOf(const std::string& sql, bool& fresh);

    static constexpr std::size_t MaxPrepared = 256;
    static constexpr std::size_t LargestBatch = 32;
    static constexpr std::int64_t LongestHoldMicroseconds = 2000;

    pg_conn* mConnection;
    Broken mBrokenTold;
    GSource* mSource = nullptr;
    std::unique_ptr<IdleTask> mBatch;  // sends the waiting statements when the loop has nothing more urgent
    std::unique_ptr<LoopTimer> mHold;      // or once the first of them has waited its moment
    std::unique_ptr<LoopTimer> mDeadline;  // checks the oldest statement's deadline
    void* mTag = nullptr;
    bool mWriting = false;
    bool mSegmentOut = false;  // a batch is out: the others wait for its end
    std::deque<Statement> mOut, mWaiting;
    std::unordered_map<std::string, std::string> mPrepared;
    std::unordered_map<std::string, std::string> mJoinedTexts;  // a text's joined one
    std::unordered_set<std::string> mApart;  // texts whose joined one the server refused: they go apart
    std::size_t mOutHeld = 0;  // the statements out, each of those that go as one counted
    std::size_t mNames = 0;
    std::int64_t mWaitingSince = 0;  // when the first of the waiting statements came (monotonic µs)
    std::int64_t mHeard = 0;  // when the server last answered, or the segment out went (monotonic µs)
    std::size_t mRequeued = 0;  // aborted statements put back before the waiting ones
    /// The waiting statements as the server will be given them: those that may go as one, by
    /// text (with their first's count of values and how many wait), and the statements in all.
    struct WaitingText {
        std::size_t values = 0;
        std::size_t count = 0;
    };
    std::unordered_map<std::string, WaitingText> mWaitingTexts;
    /// The text last counted, looked at first: reads of one text come together, and a text of
    /// some thousand bytes is compared faster than it is hashed. Forgotten with the texts.
    std::pair<const std::string, WaitingText>* mLastText = nullptr;
    std::size_t mWaitingStatements = 0;
};

}  // namespace cloudbridge::service
