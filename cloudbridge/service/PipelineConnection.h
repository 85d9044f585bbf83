#pragma once

#include "cloudbridge/service/Connection.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

struct pg_conn;
typedef struct _GMainContext GMainContext;
typedef struct _GSource GSource;

namespace cloudbridge::service {

/// One PostgreSQL connection driven from the event loop's thread without blocking it: libpq in
/// non-blocking pipeline mode, so that statements of several requests are in flight at once,
/// each with its values bound as parameters and its text prepared once per connection. Each
/// statement is its own pipeline segment, so that one failing leaves the others alone. When the
/// connection breaks, every statement in flight is told so and the connection takes no more.
class PipelineConnection {
public:
    /// A statement's end: its result (TUPLES_OK or COMMAND_OK), or none with the reason and
    /// whether the connection itself failed.
    struct Outcome {
        Connection::Result result{nullptr, nullptr};
        bool lost = false;
        std::string state;  // the SQLSTATE of a failed statement, when the server gave one
    };
    using Done = std::function<void(Outcome)>;

    /// Takes a made connection (Connection::open) to be watched on the context.
    PipelineConnection(pg_conn* connection, GMainContext* context);
    ~PipelineConnection();
    PipelineConnection(const PipelineConnection&) = delete;
    PipelineConnection& operator=(const PipelineConnection&) = delete;

    /// Sends the statement; `done` is called on the loop once its result is in. False (and
    /// `done` never called) when the connection is broken.
    bool send(const std::string& sql, const std::vector<std::string>& values, Done done);
    std::size_t inFlight() const { return mPending.size(); }
    bool broken() const { return mConnection == nullptr; }
    /// The loop's call when the socket can be read or written.
    static int ready(void* connection);

private:
    struct Pending {
        Done done;
        bool preparing;  // a Prepare's result comes first
        std::string preparedSql;  // its text, forgotten again should the Prepare fail
        Outcome outcome;
    };
    void receive();
    void takeResult(pg_result* result);
    void flush();
    /// The connection failed: every statement in flight ends as lost.
    void breakDown();
    /// The name of the statement prepared for the text ("" when too many texts are prepared
    /// already: then it runs unnamed), and whether it still has to be prepared.
    std::string nameOf(const std::string& sql, bool& fresh);

    static constexpr std::size_t MaxPrepared = 256;

    pg_conn* mConnection;
    GSource* mSource = nullptr;
    void* mTag = nullptr;
    bool mWriting = false;
    std::deque<Pending> mPending;
    std::unordered_map<std::string, std::string> mPrepared;
};

}  // namespace cloudbridge::service
