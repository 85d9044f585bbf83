#pragma once

#include <chrono>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace cloudbridge::service {

/// A fault of the database: `lost` when the connection itself failed (the server is down,
/// unreachable or did not answer in time), otherwise a statement that failed on a working
/// connection.
struct DatabaseFault : std::runtime_error {
    /// What failed: a statement alone, the connection, or the connection as no answer came
    /// before the statement's deadline.
    enum class Kind { Statement, Lost, Late };
    DatabaseFault(const std::string& what, Kind kind, std::string state = "")
        : std::runtime_error(what), lost(kind != Kind::Statement), late(kind == Kind::Late), state(std::move(state)) {}
    bool lost;
    bool late;          // lost as no answer came before the statement's deadline
    std::string state;  // the SQLSTATE, when the server gave one
};

/// One PostgreSQL connection (libpq): statements with their values bound as parameters, never
/// spliced into the text, each prepared on its first use and run prepared after (planning costs
/// more than running the service's small statements). Every statement has the process's
/// deadline, the server's own statement timeout: past it the server stops the statement and
/// answers QueryCanceled, that statement's failure alone, the connection kept. A server that
/// answers nothing for `Grace` after the deadline is taken as lost and the connection broken (a
/// server that stopped answering holds nothing).
class Connection {
public:
    using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;
    using Duration = std::chrono::milliseconds;
    /// The SQLSTATE of a statement the server stopped (at its statement timeout).
    static constexpr const char* QueryCanceled = "57014";
    /// How long after the deadline the server's answer to it is waited for.
    static constexpr Duration Grace{1000};

    /// Throws DatabaseFault (lost) when the server cannot be reached.
    explicit Connection(const std::string& conninfo);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Runs one statement; a failure throws DatabaseFault, except one whose SQLSTATE is listed in
    /// `tolerated` (the result is then returned for the caller to look at).
    Result run(const char* sql, const std::vector<const std::string*>& parameters,
               std::initializer_list<const char*> tolerated = {});
    /// Runs a text of several statements without values (the schema's), without a deadline: the
    /// connection keeps no server-side statement timeout afterwards.
    void execute(const char* script);
    /// Runs one statement without values (BEGIN, COMMIT, ROLLBACK) within the statement deadline,
    /// as run does, keeping the server's own statement timeout.
    void command(const char* sql);
    /// False once the connection broke.
    bool usable() const;
    /// Reads what the server sent while the connection idled (a notice, its last error before it
    /// ended the connection); false when it has ended it, so that no statement is sent on it.
    bool stillOpen();
    /// Whether a statement's failure is the loss of its connection: the connection is bad, or
    /// the server ended it (a fatal error). Any other error, whatever its SQLSTATE (a bind's
    /// protocol violation too), leaves the connection working.
    static bool lost(const pg_conn* connection, const pg_result* result);

    /// A new connection of libpq's (the caller's to finish), named `application` to the server
    /// when given, with a connect timeout, TCP keepalives, the deadline as the server's own
    /// statement timeout and its statements planned by an index wherever one serves them (a
    /// table's scan only where none does) and never compiled; throws DatabaseFault (lost) when
    /// the server cannot be reached.
    static pg_conn* open(const std::string& conninfo, const char* application = nullptr, const char* planner = nullptr);
    /// The same for reads: their statements are planned by the index alone, whatever their values
    /// (a statement prepared once is planned for any values, and a scan of the whole table or a
    /// bitmap of a whole range would run past a read's cap before the cap could end it), and each
    /// prepared statement is planned once, its plan used for any values (the server would
    /// otherwise plan a read again for its values at each run, which costs more than running it).
    /// A `deadline` other than zero is the server's statement timeout on it instead.
    static pg_conn* openForReads(const std::string& conninfo, const char* application, Duration deadline = Duration(0));
    /// The SQLSTATE of a result, or "".
    static std::string state(const pg_result* result);
    /// How long any statement of the process may take (set once at start).
    static void setDeadline(Duration deadline);
    static Duration deadline();
    /// How long an answer is waited for before the server is taken as lost: the deadline and `Grace`.
    static Duration answeredWithin() { return deadline() + Grace; }
    /// The reason given for a server that did not answer within that.
    static std::string lateReason();

private:
    [[noreturn]] void fail(const pg_result* result) const;
    /// The name of the statement prepared for the text, preparing it when it is new.
    const std::string& prepared(const char* sql, int parameters);
    /// How long a result is awaited: within the statement deadline and its grace
    /// (answeredWithin), or for as long as it takes (the schema's scripts).
    enum class Wait { Deadline, Unbounded };
    /// The last result of what was sent.
    Result await(Wait bound);
    /// Waits until the socket can be read (or written) or the deadline passes.
    enum class Waited { Readable, Writable };
    void wait(Waited waited, std::chrono::steady_clock::time_point until);
    [[noreturn]] void late();

    static constexpr std::size_t MaxPrepared = 256;

    pg_conn* mConnection = nullptr;
    std::map<std::string, std::string> mPrepared;
    bool mUnbounded = false;  // the server's statement timeout is off (for the schema's scripts)
};

}  // namespace cloudbridge::service
