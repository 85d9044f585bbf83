#include "cloudbridge/service/database/PipelineConnection.h"

#include "cloudbridge/service/database/JoinedStatement.h"

#include <algorithm>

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

}  // namespace

PipelineConnection::PipelineConnection(pg_conn* connection, GMainContext* context, Broken broken)
    : mConnection(connection), mBrokenTold(std::move(broken)) {
    if (PQsetnonblocking(mConnection, 1) != 0 || PQenterPipelineMode(mConnection) != 1) {
        PQfinish(mConnection);
        mConnection = nullptr;
        return;
    }
    mSource = g_source_new(&watchFuncs, sizeof(SocketWatch));
    reinterpret_cast<SocketWatch*>(mSource)->owner = this;
    mTag = g_source_add_unix_fd(mSource, PQsocket(mConnection), static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR));
    // Not blocked while it runs (nothing it calls turns the loop): GLib takes a blocked source's
    // descriptor out of the poll set and puts it back, waking the loop each time.
    g_source_set_can_recurse(mSource, TRUE);
    g_source_attach(mSource, context);
    // Below the loop's other work: it runs once the requests that came meanwhile have been read.
    mBatch = std::make_unique<IdleTask>(context, [this] { sendBatch(); });
    mHold = std::make_unique<LoopTimer>(context, [this] { sendBatch(); });
    mDeadline = std::make_unique<LoopTimer>(context, [this] { checkDeadline(); });
}

PipelineConnection::~PipelineConnection() { breakDown(Loss::Cut, "", Telling::Untold); }

std::string PipelineConnection::nameOf(const std::string& sql, bool& fresh) {
    fresh = false;
    if (auto found = mPrepared.find(sql); found != mPrepared.end()) return found->second;
    if (mPrepared.size() >= MaxPrepared) return "";
    fresh = true;
    std::string name = "p";
    name += std::to_string(mNames++);  // never a name given before, even one whose Prepare failed
    mPrepared.emplace(sql, name);
    return name;
}

bool PipelineConnection::send(std::string sql, std::vector<std::string> values, Done done, Joining joining) {
    if (!mConnection) return false;
    const gint64 now = g_get_monotonic_time();
    Statement statement;
    statement.sql = std::move(sql);
    statement.values = std::move(values);
    statement.done = std::move(done);
    statement.since = now;
    statement.together = joining == Joining::Together;
    countWaiting(statement);
    mWaiting.push_back(std::move(statement));
    if (!mDeadline->armed()) mDeadline->at(now + Connection::answeredWithin().count() * 1000);
    if (mWaiting.size() == 1) mWaitingSince = now;
    // Held back while the loop is busy, but no longer than a batch's size or a moment.
    if (mWaiting.size() >= LargestBatch || (!mSegmentOut && now - mWaitingSince > LongestHoldMicroseconds)) {
        sendBatch();
    } else if (!mSegmentOut) {
        mBatch->ask();  // once the loop has read what came with it
        if (!mHold->armed()) mHold->at(mWaitingSince + LongestHoldMicroseconds);  // or after its moment
    }
    return true;
}

void PipelineConnection::checkDeadline() {
    if (!mConnection) return;
    if (mOut.empty() && mWaiting.empty()) return;  // nothing held: armed again by the next statement
    // Out: the server's silence since it last answered (or the segment went), as each statement
    // has the server's own deadline and a segment of many takes as long as all their work; else
    // the oldest waiting statement's time.
    std::int64_t since = mHeard;
    if (mOut.empty()) {
        since = mWaiting.front().since;
        for (const auto& statement : mWaiting) since = std::min(since, statement.since);
    }
    const std::int64_t due = since + Connection::answeredWithin().count() * 1000;
    if (g_get_monotonic_time() >= due) return breakDown(Loss::Late, Connection::lateReason());
    mDeadline->at(due);
}


void PipelineConnection::sendBatch() {
    if (!mConnection || mSegmentOut || mWaiting.empty()) return;
    mBatch->drop();
    mHold->cancel();
    mRequeued = 0;
    // The server's silence is counted from here, and from each result since: the server sends
    // what it holds whenever its output buffer (8 kB) fills, and the rest at the segment's end.
    if (mOut.empty()) mHeard = g_get_monotonic_time();
    joinWaiting();
    mWaitingTexts.clear();
    mLastText = nullptr;
    mWaitingStatements = 0;
    while (!mWaiting.empty()) {
        Statement statement = std::move(mWaiting.front());
        mWaiting.pop_front();
        bool fresh = false;
        const std::string name = nameOf(statement.sql, fresh);
        std::vector<const char*> texts;
        texts.reserve(statement.values.size());
        for (const auto& value : statement.values) texts.push_back(value.c_str());
        const int count = static_cast<int>(texts.size());
        const char* sql = statement.sql.c_str();
        bool queued = !fresh || PQsendPrepare(mConnection, name.c_str(), sql, count, nullptr) == 1;
        if (queued)
            queued = name.empty()
                         ? PQsendQueryParams(mConnection, sql, count, nullptr, texts.data(), nullptr, nullptr, 0) == 1
                         : PQsendQueryPrepared(mConnection, name.c_str(), count, texts.data(), nullptr, nullptr, 0) == 1;
        statement.preparing = fresh;
        mOutHeld += held(statement);
        mOut.push_back(std::move(statement));
        if (!queued) return cut();  // libpq took nothing more: the connection has failed
    }
    if (PQpipelineSync(mConnection) != 1) return cut();
    mSegmentOut = true;
    flush();
}

bool PipelineConnection::joinable(const Statement& statement) const {
    return statement.together && !statement.alone && !mApart.contains(statement.sql);
}

bool PipelineConnection::joins(const std::string& sql, std::size_t values) const {
    const auto waiting = mWaitingTexts.find(sql);
    return waiting != mWaitingTexts.end() && waiting->second.values == values && waiting->second.count % LargestBatch != 0;
}

void PipelineConnection::countWaiting(const Statement& statement) {
    if (!joinable(statement)) {
        ++mWaitingStatements;
        return;
    }
    if (!mLastText || mLastText->first != statement.sql) mLastText = &*mWaitingTexts.try_emplace(statement.sql).first;
    WaitingText& waiting = mLastText->second;
    if (waiting.count == 0) waiting.values = statement.values.size();
    if (waiting.values != statement.values.size()) {  // goes apart from them (joinWaiting's rule)
        ++mWaitingStatements;
        return;
    }
    if (waiting.count++ % LargestBatch == 0) ++mWaitingStatements;  // the first of a joined one
}

void PipelineConnection::joinWaiting() {
    std::deque<Statement> batch;
    while (!mWaiting.empty()) {
        std::vector<Statement> members;
        members.reserve(LargestBatch);  // `first` stays where it is
        members.push_back(std::move(mWaiting.front()));
        mWaiting.pop_front();
        const Statement& first = members.front();
        if (joinable(first))
            for (auto other = mWaiting.begin(); other != mWaiting.end() && members.size() < LargestBatch;) {
                if (!joinable(*other) || other->sql != first.sql || other->values.size() != first.values.size()) {
                    ++other;
                    continue;
                }
                members.push_back(std::move(*other));
                other = mWaiting.erase(other);
            }
        batch.push_back(members.size() == 1 ? std::move(members.front()) : joined(std::move(members)));
    }
    mWaiting = std::move(batch);
}

PipelineConnection::Statement PipelineConnection::joined(std::vector<Statement> members) {
    Statement statement;
    const Statement& first = members.front();
    auto text = mJoinedTexts.find(first.sql);
    if (text == mJoinedTexts.end())
        text = mJoinedTexts.emplace(first.sql, JoinedStatement::textOf(first.sql, first.values.size())).first;
    statement.sql = text->second;
    std::vector<const std::string*> column(members.size());
    for (std::size_t value = 0; value < first.values.size(); ++value) {
        for (std::size_t member = 0; member < members.size(); ++member) column[member] = &members[member].values[value];
        statement.values.push_back(JoinedStatement::arrayOf(column));
    }
    statement.since = first.since;
    for (const auto& member : members) statement.since = std::min(statement.since, member.since);
    statement.members = std::move(members);
    return statement;
}

void PipelineConnection::endJoined(pg_result* taken) {
    Statement& statement = mOut.front();
    const ExecStatusType status = PQresultStatus(taken);
    std::vector<Connection::Result> results;
    if (status == PGRES_TUPLES_OK) results = JoinedStatement::split(taken, statement.members.size());
    const bool aborted = status == PGRES_PIPELINE_ABORTED && statement.state.empty();
    const bool lost = results.empty() && !aborted &&
                      (statement.state.empty() ? Connection::lost(mConnection, taken) : statement.prepareLost);
    if (!statement.state.empty()) mApart.insert(statement.members.front().sql);  // its joined text was refused
    std::vector<Statement> members = std::move(statement.members);
    mOutHeld -= members.size();
    mOut.pop_front();
    if (results.empty() && !lost) {
        // Aborted by a batch-mate, its members go again as they were; failed, each goes alone.
        for (auto& member : members) {
            member.alone = member.alone || !aborted;
            ++mWaitingStatements;  // counted apart: it goes before those that wait
            mWaiting.insert(mWaiting.begin() + static_cast<std::ptrdiff_t>(mRequeued++), std::move(member));
        }
        return;
    }
    for (std::size_t member = 0; member < members.size(); ++member) {
        Outcome outcome;
        if (lost) {
            outcome.lost = true;
            outcome.state = statement.state.empty() ? Connection::state(taken) : statement.state;
        } else {
            outcome.result = std::move(results[member]);
        }
        outcome.sql = std::move(members[member].sql);
        members[member].done(std::move(outcome));
    }
}

void PipelineConnection::flush() {
    if (!mConnection) return;
    const int left = PQflush(mConnection);
    if (left < 0) return cut();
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
    if (PQconsumeInput(mConnection) != 1) return cut();
    // Each statement's results end with a null one; two nulls in a row mean libpq has nothing
    // more for now. Results are taken whether or not a batch is out: one that nothing awaits
    // breaks the connection.
    int nulls = 0;
    while (mConnection && PQisBusy(mConnection) == 0 && nulls < 2) {
        pg_result* result = PQgetResult(mConnection);
        if (!result) {
            ++nulls;
            continue;
        }
        nulls = 0;
        takeResult(result);
    }
    if (mConnection && PQstatus(mConnection) == CONNECTION_BAD) cut();
}

void PipelineConnection::cut() {
    std::string cause = PQerrorMessage(mConnection);
    while (!cause.empty() && cause.back() == '\n') cause.pop_back();
    breakDown(Loss::Cut, cause.empty() ? "the connection failed" : cause);
}

void PipelineConnection::takeResult(pg_result* taken) {
    mHeard = g_get_monotonic_time();
    Connection::Result result(taken, &PQclear);
    const ExecStatusType status = PQresultStatus(taken);
    if (status == PGRES_PIPELINE_SYNC && mSegmentOut && mOut.empty()) {  // the segment is back: the next one goes
        mSegmentOut = false;
        return sendBatch();
    }
    if (status == PGRES_PIPELINE_SYNC || mOut.empty())
        return breakDown(Loss::OutOfStep, "a result came that no statement awaited");
    Statement& statement = mOut.front();
    if (statement.preparing) {
        statement.preparing = false;
        if (status == PGRES_COMMAND_OK) return;
        mPrepared.erase(statement.sql);  // the statement's own result, an aborted one, follows
        if (status != PGRES_PIPELINE_ABORTED) {
            statement.state = Connection::state(taken);
            statement.prepareLost = Connection::lost(mConnection, taken);
        }
        return;
    }
    if (!statement.members.empty()) return endJoined(taken);
    Outcome outcome;
    if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
        outcome.result = std::move(result);
        return end(std::move(outcome));
    }
    if (status == PGRES_PIPELINE_ABORTED && statement.state.empty()) {
        // A batch-mate failed: this one goes again, before those that were waiting (the first
        // of a batch is never aborted, so each batch ends one at least).
        ++mWaitingStatements;
        mWaiting.insert(mWaiting.begin() + static_cast<std::ptrdiff_t>(mRequeued++), std::move(statement));
        mOut.pop_front();
        --mOutHeld;
        return;
    }
    // A failed Prepare's error is the statement's (its own result only says it was aborted).
    const bool prepareFailed = !statement.state.empty();
    outcome.state = prepareFailed ? statement.state : Connection::state(taken);
    outcome.lost = prepareFailed ? statement.prepareLost : Connection::lost(mConnection, taken);
    end(std::move(outcome));
}

void PipelineConnection::end(Outcome outcome) {
    Done done = std::move(mOut.front().done);
    outcome.sql = std::move(mOut.front().sql);
    mOut.pop_front();
    --mOutHeld;
    done(std::move(outcome));
}

void PipelineConnection::breakDown(Loss loss, const std::string& cause, Telling telling) {
    if (mSource) {
        g_source_destroy(mSource);
        g_source_unref(mSource);
        mSource = nullptr;
    }
    if (mBatch) mBatch->drop();
    if (mHold) mHold->cancel();
    if (mDeadline) mDeadline->cancel();
    const bool had = mConnection != nullptr;
    if (mConnection) PQfinish(mConnection);
    mConnection = nullptr;
    mSegmentOut = false;
    if (had && telling == Telling::Told && mBrokenTold) mBrokenTold(loss, cause);
    auto out = std::move(mOut), waiting = std::move(mWaiting);
    mOut.clear();
    mWaiting.clear();
    mOutHeld = 0;
    mWaitingTexts.clear();
    mLastText = nullptr;
    mWaitingStatements = 0;
    const auto tell = [&](Statement& statement) {
        Outcome lost;
        lost.lost = true;
        lost.late = loss == Loss::Late;
        lost.sql = std::move(statement.sql);
        statement.done(std::move(lost));
    };
    for (auto* statements : {&out, &waiting})
        for (auto& statement : *statements) {
            if (statement.members.empty()) tell(statement);
            for (auto& member : statement.members) tell(member);
        }
}

}  // namespace cloudbridge::service
