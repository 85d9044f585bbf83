#include "cloudbridge/service/PipelineConnection.h"

#include <glib.h>
#include <libpq-fe.h>

namespace cloudbridge::service {

namespace {

/// A source watching the connection's socket on the loop.
struct SocketWatch {
    GSource source;
    PipelineConnection* owner;
};

gboolean dispatchWatch(GSource* source, GSourceFunc, gpointer) {
    return static_cast<gboolean>(
        PipelineConnection::ready(reinterpret_cast<SocketWatch*>(source)->owner));
}

GSourceFuncs watchFuncs = {nullptr, nullptr, &dispatchWatch, nullptr, nullptr, nullptr};

bool connectionState(const std::string& state) { return state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0; }

}  // namespace

PipelineConnection::PipelineConnection(pg_conn* connection, GMainContext* context) : mConnection(connection) {
    if (PQsetnonblocking(mConnection, 1) != 0 || PQenterPipelineMode(mConnection) != 1) {
        PQfinish(mConnection);
        mConnection = nullptr;
        return;
    }
    mSource = g_source_new(&watchFuncs, sizeof(SocketWatch));
    reinterpret_cast<SocketWatch*>(mSource)->owner = this;
    mTag = g_source_add_unix_fd(mSource, PQsocket(mConnection), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    g_source_attach(mSource, context);
}

PipelineConnection::~PipelineConnection() { breakDown(); }

std::string PipelineConnection::nameOf(const std::string& sql, bool& fresh) {
    fresh = false;
    if (auto found = mPrepared.find(sql); found != mPrepared.end()) return found->second;
    if (mPrepared.size() >= MaxPrepared) return "";
    fresh = true;
    std::string name = "p" + std::to_string(mPrepared.size());
    mPrepared.emplace(sql, name);
    return name;
}

bool PipelineConnection::send(const std::string& sql, const std::vector<std::string>& values, Done done) {
    if (!mConnection) return false;
    bool fresh = false;
    const std::string name = nameOf(sql, fresh);
    std::vector<const char*> texts;
    texts.reserve(values.size());
    for (const auto& value : values) texts.push_back(value.c_str());
    const int count = static_cast<int>(texts.size());
    bool queued = !fresh || PQsendPrepare(mConnection, name.c_str(), sql.c_str(), count, nullptr) == 1;
    if (queued)
        queued = name.empty() ? PQsendQueryParams(mConnection, sql.c_str(), count, nullptr, texts.data(), nullptr,
                                                  nullptr, 0) == 1
                              : PQsendQueryPrepared(mConnection, name.c_str(), count, texts.data(), nullptr, nullptr,
                                                    0) == 1;
    if (queued) queued = PQpipelineSync(mConnection) == 1;
    if (!queued) {  // libpq took nothing more: the connection has failed
        breakDown();
        return false;
    }
    mPending.push_back(Pending{std::move(done), fresh, fresh ? sql : std::string(), Outcome{}});
    flush();
    return true;
}

void PipelineConnection::flush() {
    if (!mConnection) return;
    const int left = PQflush(mConnection);
    if (left < 0) return breakDown();
    const bool writing = left == 1;  // the socket is full: the rest goes once it can be written
    if (writing == mWriting) return;
    mWriting = writing;
    const int watched = G_IO_IN | G_IO_HUP | G_IO_ERR | (writing ? G_IO_OUT : 0);
    g_source_modify_unix_fd(mSource, mTag, static_cast<GIOCondition>(watched));
}

int PipelineConnection::ready(void* data) {
    auto* connection = static_cast<PipelineConnection*>(data);
    const GIOCondition condition = g_source_query_unix_fd(connection->mSource, connection->mTag);
    if (condition & G_IO_OUT) connection->flush();
    if (condition & (G_IO_IN | G_IO_HUP | G_IO_ERR)) connection->receive();
    return G_SOURCE_CONTINUE;
}

void PipelineConnection::receive() {
    if (!mConnection) return;
    if (PQconsumeInput(mConnection) != 1) return breakDown();
    // Each statement's results end with a null one, each segment with its sync; two nulls in a
    // row mean libpq has nothing more for now.
    int nulls = 0;
    while (mConnection && !mPending.empty() && PQisBusy(mConnection) == 0 && nulls < 2) {
        pg_result* result = PQgetResult(mConnection);
        if (!result) {
            ++nulls;
            continue;
        }
        nulls = 0;
        takeResult(result);
    }
    if (mConnection && PQstatus(mConnection) == CONNECTION_BAD) breakDown();
}

void PipelineConnection::takeResult(pg_result* result) {
    Pending& pending = mPending.front();
    const ExecStatusType status = PQresultStatus(result);
    if (status == PGRES_PIPELINE_SYNC) {
        PQclear(result);
        Pending finished = std::move(pending);
        mPending.pop_front();
        if (!finished.outcome.result) finished.outcome.lost = connectionState(finished.outcome.state);
        finished.done(std::move(finished.outcome));
        return;
    }
    if (pending.preparing) {
        pending.preparing = false;
        if (status != PGRES_COMMAND_OK) {
            pending.outcome.state = Connection::state(result);
            mPrepared.erase(pending.preparedSql);
        }
        PQclear(result);
        return;
    }
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        pending.outcome.result = Connection::Result(result, &PQclear);
        return;
    }
    if (pending.outcome.state.empty()) pending.outcome.state = Connection::state(result);
    PQclear(result);
}

void PipelineConnection::breakDown() {
    if (mSource) {
        g_source_destroy(mSource);
        g_source_unref(mSource);
        mSource = nullptr;
    }
    if (mConnection) PQfinish(mConnection);
    mConnection = nullptr;
    auto pending = std::move(mPending);
    mPending.clear();
    for (auto& statement : pending) {
        Outcome lost;
        lost.lost = true;
        statement.done(std::move(lost));
    }
}

}  // namespace cloudbridge::service
