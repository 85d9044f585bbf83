#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct pg_conn;
struct pg_result;

namespace cloudbridge::service {

/// A fault of the database: `lost` when the connection itself failed (the server is down or
/// unreachable), otherwise a statement that failed on a working connection.
struct DatabaseFault : std::runtime_error {
    DatabaseFault(const std::string& what, bool lost, std::string state = "")
        : std::runtime_error(what), lost(lost), state(std::move(state)) {}
    bool lost;
    std::string state;  // the SQLSTATE, when the server gave one
};

/// One PostgreSQL connection (libpq): statements with their values bound as parameters, never
/// spliced into the text, each prepared on its first use and run prepared after (planning costs
/// more than running the service's small statements).
class Connection {
public:
    using Result = std::unique_ptr<pg_result, void (*)(pg_result*)>;

    /// Throws DatabaseFault (lost) when the server cannot be reached.
    explicit Connection(const std::string& conninfo);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Runs one statement; a failure throws DatabaseFault, except one whose SQLSTATE is listed in
    /// `tolerated` (the result is then returned for the caller to look at).
    Result run(const char* sql, const std::vector<const std::string*>& parameters,
               std::initializer_list<const char*> tolerated = {});
    /// Runs a text of several statements without values (the schema's).
    void execute(const char* script);
    /// False once the connection broke.
    bool usable() const;
    /// Reads what the server sent while the connection idled (a notice, its last error before it
    /// ended the connection); false when it has ended it, so that no statement is sent on it.
    bool stillOpen();
    /// Whether a SQLSTATE says the connection is gone: class 08 is a connection exception, 57P
    /// the server shutting down or restarting.
    static bool lostState(const std::string& state) { return state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0; }

    /// A new connection of libpq's (the caller's to finish), named `application` to the server
    /// when given; throws DatabaseFault (lost) when the server cannot be reached.
    static pg_conn* open(const std::string& conninfo, const char* application = nullptr);
    /// The SQLSTATE of a result, or "".
    static std::string state(const pg_result* result);

private:
    [[noreturn]] void fail(const pg_result* result) const;
    /// The name of the statement prepared for the text, preparing it when it is new.
    const std::string& prepared(const char* sql, int parameters);

    static constexpr std::size_t MaxPrepared = 256;

    pg_conn* mConnection = nullptr;
    std::map<std::string, std::string> mPrepared;
};

}  // namespace cloudbridge::service
