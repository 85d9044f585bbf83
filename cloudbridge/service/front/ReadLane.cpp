/*
 * Runs node reads on a few pipelined PostgreSQL connections driven by the event loop. A read is
 * first tried with tight caps on mConnections (read, queueSmall, then sendAlone or sendSmall);
 * finishSmall answers it or, when it outgrew the caps, passes it to queueLarge, and startLarge
 * runs it again on mLarge as the shares and the answer budget allow. Ended reads, opened
 * connections and timers call sendWaiting and startLarge, which move the two queues on. Large
 * answers are made through mOffload, and mAnswering guards the lists of connections while their
 * callbacks run.
 */
#include "cloudbridge/service/front/ReadLane.h"

#include "cloudbridge/service/records/DatabaseService.h"
#include "cloudbridge/service/base/ErrorLog.h"
#include "cloudbridge/service/records/RecordSql.h"
#include "cloudbridge/service/routing/ServiceRouter.h"

#include <libpq-fe.h>

#include <glib.h>

#include <algorithm>
#include <cstdlib>

namespace cloudbridge::service {

namespace {

/// The server's error of a statement stopped by its statement timeout.
constexpr const char* QueryCanceled = "57014";

}  // namespace

// With 4 connections, readsPerConnection 32 and mAtOnce 8, mSmallWaiting gets 4 × (32 − 8) = 96
// places and 4 × 8 = 32 slots. mAtOnce cannot exceed readsPerConnection, so the subtraction does
// not wrap. When mWaiting is 0 the queue still gets one place, and queueSmall does the refusing
// itself.
ReadLane::ReadLane(const TokenSigner& signer, DatabaseHealth& health, std::size_t connections,
                   const ServiceLimits& limits, std::size_t waitingPerClient, std::shared_ptr<AnswerBudget> budget,
                   GMainContext* context, Open open, Offload offload, Charge charge)
    : mTokens(signer), mHealth(health), mMost(connections), mLimits(limits),
      mAtOnce(std::min(TakenAtOnce, limits.readsPerConnection)),
      mWaiting(std::max<std::size_t>(1, connections) * (limits.readsPerConnection - mAtOnce)), mContext(context),
      mOpen(std::move(open)), mOffload(std::move(offload)), mCharge(std::move(charge)), mBudget(std::move(budget)),
      mSmallWaiting(std::max<std::size_t>(1, mWaiting), std::max<std::size_t>(1, connections) * mAtOnce),
      mLargeWaiting(limits.largeReadQueue, waitingPerClient, std::max(waitingPerClient, limits.largeReadQueue / 4)),
      mShares(limits.largeReads), mWaitLimit(std::make_unique<LoopTimer>(context, [this] { expireWaiting(); })),
      mFreed(std::make_unique<LoopTimer>(context, [this] { startLarge(); })),
      mPace(std::make_unique<LoopTimer>(context, [this] { startLarge(); })),
      mSmallLimit(std::make_unique<LoopTimer>(context, [this] { expireSmall(); })),
      mSmallRetry(std::make_unique<LoopTimer>(context, [this] { sendWaiting(); })),
      mCharging(std::make_unique<LoopTimer>(context, [this] { chargeRunning(); })) {
    mBudget->onFreed([this] {
        if (!mFreed->armed() && !mLargeWaiting.empty()) mFreed->at(0);
    });
}

ReadLane::~ReadLane() {
    // Set first, as clearing the connections below runs callbacks that reach sendWaiting and
    // startLarge, which then begin nothing new. The budget's callback holds this, so it is dropped
    // before the members go.
    mStopping = true;
    mBudget->onFreed({});
    refuseLarge(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
    refuseSmall(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
    mConnections.clear();  // their reads in flight answered 503
    mLarge.clear();
}

Answer ReadLane::busy() { return Answer::databaseError(503, "The service is busy; try again later"); }

Answer ReadLane::crowded() { return Answer::databaseError(503, "Too many large reads are waiting; try again later"); }

Answer ReadLane::waitedTooLong() {
    return Answer::databaseError(503, "The read waited too long for its turn; try again later");
}

Answer ReadLane::lostAnswer(const PipelineConnection::Outcome& outcome) {
    if (outcome.late) return Answer::databaseError(503, "The database did not answer in time; try again later");
    return ServiceRouter::unavailable(ServiceRequest::Kind::Node);
}

void ReadLane::prune() {
    // A connection calls back from within its own code, so erasing one while mAnswering is above 0
    // could destroy the object still running, or change the list the destructor is clearing.
    // Broken ones stay listed until a later prune, which is why other methods test broken()
    // themselves.
    if (mAnswering > 0) return;
    for (auto* connections : {&mConnections, &mLarge})
        std::erase_if(*connections, [](const auto& connection) { return connection->broken(); });
}

std::size_t ReadLane::live(Connections kind) const {
    const auto& connections = kind == Connections::Large ? mLarge : mConnections;
    return static_cast<std::size_t>(
        std::count_if(connections.begin(), connections.end(), [](const auto& connection) { return !connection->broken(); }));
}

bool ReadLane::openAnother(Connections kind) {
    const bool large = kind == Connections::Large;
    const std::size_t most = large ? mLimits.largeReads : mMost;
    // One connection is opened at a time for both kinds together, and mOpeningLarge tells opened
    // which kind it was. False can also mean that one is already on its way, so callers about to
    // refuse reads look at mOpening first.
    if (mStopping || mOpening || live(kind) >= most || !mHealth.mayConnect()) return false;
    mOpening = true;
    mOpeningLarge = large;
    mOpen(large ? LargeApplicationName : ApplicationName, large ? std::chrono::milliseconds(0) : LoopDeadline);
    return true;
}

PipelineConnection::Broken ReadLane::lossTeller(std::uint64_t epoch) {
    return [this, epoch](PipelineConnection::Loss loss, const std::string& cause) {
        if (loss != PipelineConnection::Loss::OutOfStep) return mHealth.lost(cause, epoch);
        ErrorLog::print("cloudbridge-service: a read connection was closed: %s\n", cause.c_str());
    };
}

void ReadLane::opened(pg_conn* connection, std::uint64_t epoch) {
    const bool large = mOpeningLarge;
    // Cleared before the queues are looked at, or they could not open another. Both queues are
    // looked at whichever kind came, as the other kind may have been held off by this opening.
    mOpening = false;
    std::unique_ptr<PipelineConnection> made;
    if (connection) made = std::make_unique<PipelineConnection>(connection, mContext, lossTeller(epoch));
    if (made && !made->broken()) (large ? mLarge : mConnections).push_back(std::move(made));
    else if (large && live(Connections::Large) == 0) refuseLarge(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
    sendWaiting();
    startLarge();
}

PipelineConnection* ReadLane::idlest() const {
    PipelineConnection* idlest = nullptr;
    const auto load = [](const PipelineConnection& connection) {
        // Pairs compare statements first and reads second: 2 statements carrying 9 reads are idler
        // than 3 carrying 3. Equal loads keep the earlier connection.
        return std::make_pair(connection.statements(), connection.inFlight());
    };
    for (const auto& connection : mConnections)
        if (!connection->broken() && (!idlest || load(*connection) < load(*idlest))) idlest = connection.get();
    return idlest;
}

bool ReadLane::full(const PipelineConnection& connection) const {
    // Joined reads share a statement, so both counts are bounded: with mAtOnce 8 and
    // readsPerConnection 32, 8 statements fill a connection even with 10 reads in them, and 32
    // reads fill it even in 2 statements.
    return connection.statements() >= mAtOnce || connection.inFlight() >= mLimits.readsPerConnection;
}

PipelineConnection& ReadLane::placeFor(const RecordStore::Read& first, PipelineConnection& idlest) const {
    // The idlest holds nothing when any connection does: a read never waits while one is free.
    if (idlest.inFlight() == 0 || !first.together) return idlest;
    for (const auto& connection : mConnections)
        if (!connection->broken() && connection->inFlight() < mLimits.readsPerConnection &&
            connection->joins(first.sql, first.values.size()))
            return *connection;
    return idlest;
}

bool ReadLane::read(const ServiceRequest& request, Reply reply) {
    prune();
    // False leaves the request to the caller with its reply unused; true means that the lane has
    // taken the reply over.
    if (!idlest()) {
        openAnother(Connections::Small);
        return false;
    }
    auto plan = DatabaseService::planRead(mTokens, request.node, request.query, mLimits.answerBytes);
    if (auto* refusal = std::get_if<Answer>(&plan)) {
        reply(std::move(*refusal));
        return true;
    }
    auto& statement = std::get<RecordStore::Read>(plan);
    ClientKeys client = ClientKeys::of(request.peer, RecordStore::accountOf(statement));
    // Noted before queueSmall asks manySeen, so that the first read of a second client already
    // counts as sharing and does not pass the queue by.
    mLatest.seen(SmallReadQueue::whoOf(client), g_get_monotonic_time());
    queueSmall(Waiting{std::move(client), 0, std::move(statement), std::move(reply), mLimits.answerBytes});
    return true;
}

void ReadLane::seen(const ClientKeys& client) {
    mLatest.seen(SmallReadQueue::whoOf(client), g_get_monotonic_time());
    mSmallWaiting.seen(client, SmallReadQueue::Clock::now());
}

void ReadLane::queueSmall(Waiting read) {
    PipelineConnection* connection = idlest();
    // A client alone goes straight to a connection with room, as no turn is to be kept.
    if (connection && mSmallWaiting.empty() && !mLatest.manySeen(g_get_monotonic_time()) &&
        connection->inFlight() < mLimits.readsPerConnection) {
        if (connection->statements() >= mAtOnce) openAnother(Connections::Small);
        return sendAlone(*connection, std::move(read));
    }
    // No place to wait in: refused at once when no connection has room for it.
    if (mWaiting == 0 && (!connection || full(*connection)) && live(Connections::Small) >= mMost)
        return read.reply(busy());
    read.since = g_get_monotonic_time();
    if (auto refused = mSmallWaiting.push(std::move(read))) refused->reply(busy());
    sendWaiting();
    // A timer already armed fires no later than this read's deadline, and expireSmall then sets it
    // for the oldest left. The deadline is in milliseconds and since in microseconds, hence the
    // factor.
    if (!mSmallLimit->armed() && !mSmallWaiting.empty())
        mSmallLimit->at(mSmallWaiting.oldest() + Connection::deadline().count() * 1000);
}

void ReadLane::sendWaiting() {
    prune();
    while (!mStopping && !mSmallWaiting.empty()) {
        PipelineConnection* connection = idlest();
        if (!connection) {  // lost: the reads wait for the next one, unless none may be made now
            if (!mOpening && !openAnother(Connections::Small))
                refuseSmall(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
            return;
        }
        // Every connection full: one more when it may be made; the reads wait for room. A client
        // alone keeps the connections' pipelines as full as its reads make them.
        const bool shared = mLatest.manySeen(g_get_monotonic_time());
        if (connection->statements() >= mAtOnce) openAnother(Connections::Small);
        // With others about, the statement limit holds too: the backlog stays in the queue, where
        // turns can still be ordered, instead of in a pipeline, which runs in the order sent.
        if (shared ? full(*connection) : connection->inFlight() >= mLimits.readsPerConnection) return;
        auto next = mSmallWaiting.pop(SmallReadQueue::Clock::now(), shared);
        if (!next) {
            // A negative time sets no timer; the end of a read in flight comes back here. The
            // floor of 100 µs keeps a time already past from waking the loop in a tight circle.
            if (const std::int64_t retry = mSmallWaiting.retryAt(); retry >= 0)
                mSmallRetry->at(std::max(retry, g_get_monotonic_time() + 100));
            return;
        }
        sendSmall(*connection, std::move(*next));
    }
}

// The text is moved and the values are copied: the caps are put on the copy, so the statement
// keeps its own values for a large try. Its sql must not be used until finishSmall puts back the
// text that the outcome carries.
RecordStore::Read ReadLane::onLoop(RecordStore::Read& statement) {
    RecordStore::Read first{std::move(statement.sql), statement.values, {}, statement.together};
    RecordStore::recap(first, LoopRows, LoopBytes);
    // What a query reads beyond its answer is bounded too: past it, the read moves to its
    // client's share of the large reads (the same statement, unbounded there).
    RecordStore::scanCap(first, LoopScan, LoopScanBytes);
    return first;
}

void ReadLane::sendAlone(PipelineConnection& idlest, Waiting read) {
    if (idlest.broken()) return read.reply(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
    RecordStore::Read first = onLoop(read.statement);
    PipelineConnection& connection = placeFor(first, idlest);
    const auto sent = SmallReadQueue::Clock::now();
    const auto joining = first.together ? PipelineConnection::Joining::Together : PipelineConnection::Joining::Apart;
    // Its text and values are the connection's now: not copied again.
    connection.send(
        std::move(first.sql), std::move(first.values),
        [this, read = std::move(read), sent](PipelineConnection::Outcome outcome) mutable {
            // Kept raised through sendWaiting as well, since its prune could otherwise destroy the
            // connection that is calling this. No turn is given back here, as none was taken from
            // mSmallWaiting.
            ++mAnswering;
            finishSmall(read, std::move(outcome), SmallReadQueue::Clock::now() - sent);
            sendWaiting();
            --mAnswering;
        },
        joining);
}

void ReadLane::sendSmall(PipelineConnection& idlest, SmallReadQueue::Begun begun) {
    auto read = std::make_shared<SmallReadQueue::Begun>(std::move(begun));
    RecordStore::Read first = onLoop(read->job.item.statement);
    PipelineConnection& connection = placeFor(first, idlest);
    const auto sent = SmallReadQueue::Clock::now();
    const auto joining = first.together ? PipelineConnection::Joining::Together : PipelineConnection::Joining::Apart;
    const bool out = connection.send(
        std::move(first.sql), std::move(first.values),
        [this, read, sent](PipelineConnection::Outcome outcome) {
            ++mAnswering;
            const auto now = SmallReadQueue::Clock::now();
            const bool others = mLatest.othersSeen(SmallReadQueue::whoOf(read->job.item.client), g_get_monotonic_time());
            if (movesOn(outcome)) mSmallWaiting.moved(*read, now - sent, now, others);
            else mSmallWaiting.done(*read, now - sent, now, others);
            finishSmall(read->job.item, std::move(outcome), now - sent);
            sendWaiting();
            --mAnswering;
        },
        joining);
    if (out) return;
    // Nothing went out, so the turn is closed with no time spent; left open, it would go on
    // counting against the client.
    mSmallWaiting.done(*read, SmallReadQueue::Clock::duration::zero(), sent);
    read->job.item.reply(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
}

// True when the read needs a large try: its statement was cancelled (57014), or fit gave neither
// Ended nor Fits for LoopRows. A lost connection and any other error are final.
bool ReadLane::movesOn(const PipelineConnection::Outcome& outcome) {
    if (outcome.lost) return false;
    if (!outcome.result) return outcome.state == QueryCanceled;
    const auto fit = RecordStore::fit(outcome.result.get(), LoopRows);
    return fit != RecordStore::Fit::Ended && fit != RecordStore::Fit::Fits;
}

void ReadLane::finishSmall(Waiting& read, PipelineConnection::Outcome outcome, std::chrono::steady_clock::duration took) {
    if (outcome.lost) return read.reply(lostAnswer(outcome));
    if (!movesOn(outcome)) {
        if (!outcome.result) return read.reply(ServiceRouter::statementFailed(outcome.state));
        return answer(read.reply, DatabaseService::readAnswer(outcome.result.get(), read.statement.node),
                      read.client.account);
    }
    // Its text went with its first try and came back with the outcome: the large read runs it.
    read.statement.sql = std::move(outcome.sql);
    mLatest.movedOn(SmallReadQueue::whoOf(read.client));
    // Past the loop's deadline: the read costs more than the loop's connections may spend,
    // and what it spent here is its client's.
    if (!outcome.result) {
        charge(read.client, took);
        return queueLarge(std::move(read));
    }
    // What its answer will hold, when the first try counted all its records.
    if (auto whole = RecordStore::wholeOf(outcome.result.get())) read.bound = std::min(read.bound, *whole);
    // The large try fetches its rows anew, so these are freed before a wait that may be long.
    outcome.result.reset();
    // Refused by its guard or past the loop's caps: the try was its client's too.
    charge(read.client, took);
    queueLarge(std::move(read));
}

void ReadLane::expireSmall() {
    const std::int64_t deadline = Connection::deadline().count() * 1000;
    // With a 10 s deadline, a read queued at 5,000,000 µs has the timer at 15,000,000; the cutoff
    // is then 5,000,001, so the read is late right at its deadline and the timer is not set for
    // the same moment again.
    for (auto& late : mSmallWaiting.olderThan(g_get_monotonic_time() - deadline + 1)) late.reply(waitedTooLong());
    if (!mSmallWaiting.empty()) mSmallLimit->at(mSmallWaiting.oldest() + deadline);
}

void ReadLane::refuseSmall(const Answer& answer) {
    for (auto& small : mSmallWaiting.takeAll()) small.reply(answer);
}

void ReadLane::charge(const ClientKeys& client, std::chrono::steady_clock::duration took) {
    if (took <= std::chrono::steady_clock::duration::zero()) return;
    mSmallWaiting.charge(client, took, SmallReadQueue::Clock::now());
    if (mCharge) mCharge(client, took);
}

void ReadLane::chargeRunning(const std::shared_ptr<Underway>& ended) {
    const std::int64_t now = g_get_monotonic_time();
    // Reads are charged in slices while they run, so a long one weighs on its client before it
    // ends. With a LoopDeadline of 250 ms, a lone read ending after 620 ms is charged about 250,
    // 250 and 120. Moving charged on keeps time from counting twice, and an ended read gets its
    // last slice before it is erased.
    for (const auto& read : mUnderway) {
        charge(read->client, std::chrono::microseconds(now - read->charged));
        read->charged = now;
    }
    if (ended) std::erase(mUnderway, ended);
    if (mUnderway.empty()) mCharging->cancel();
    else mCharging->at(now + std::chrono::duration_cast<std::chrono::microseconds>(LoopDeadline).count());
}

void ReadLane::queueLarge(Waiting read) {
    // Starts over, so the wait for a large turn has the whole deadline, whatever the small try
    // took.
    read.since = g_get_monotonic_time();
    if (auto refused = mLargeWaiting.push(std::move(read))) refused->reply(crowded());
    if (!mWaitLimit->armed() && !mLargeWaiting.empty())
        mWaitLimit->at(mLargeWaiting.oldest() + Connection::deadline().count() * 1000);
    startLarge();
}

void ReadLane::expireWaiting() {
    const std::int64_t deadline = Connection::deadline().count() * 1000;
    for (auto& late : mLargeWaiting.olderThan(g_get_monotonic_time() - deadline + 1)) late.reply(waitedTooLong());
    if (!mLargeWaiting.empty()) mWaitLimit->at(mLargeWaiting.oldest() + deadline);
}

void ReadLane::refuseLarge(const Answer& answer) {
    for (auto& large : mLargeWaiting.takeAll()) large.reply(answer);
}

std::size_t ReadLane::makingOf(const Waiting& read) const { return MakingParts * std::max<std::size_t>(read.bound, 1); }

void ReadLane::startLarge() {
    prune();
    // mLargeActive counts a read until its answer is made, which is longer than it holds its
    // connection, so an idle connection alone does not let another begin.
    while (!mStopping && !mLargeWaiting.empty() && mLargeActive < mLimits.largeReads) {
        PipelineConnection* free = nullptr;
        for (const auto& connection : mLarge)
            if (!connection->broken() && connection->inFlight() == 0) free = connection.get();
        if (!free) {  // one more connection when it may be made; none at all now: the database is down
            if (!mOpening && live(Connections::Large) < mLimits.largeReads && !openAnother(Connections::Large) &&
                live(Connections::Large) == 0)
                refuseLarge(ServiceRouter::unavailable(ServiceRequest::Kind::Node));
            return;
        }
        const std::int64_t now = g_get_monotonic_time();
        LargeReadShares::Way way = LargeReadShares::Way::Share;
        auto next = nextLarge(now, way);
        // None may begin now: told when bytes are given back or a read ends, woken when time allows.
        if (!next) return paceWaiting(now, makeRoom(now));
        ++mLargeActive;
        mShares.begin(next->client, now);
        // The bytes are reserved before the statement goes out, so the next pass of the loop finds
        // them taken. The reply moves along, while the statement stays in next for the send below.
        auto underway = std::make_shared<Underway>(Underway{next->client, next->statement.node, now, now, way,
                                                            mBudget->reserve(next->client, makingOf(*next)),
                                                            std::move(next->reply)});
        mUnderway.push_back(underway);
        if (!mCharging->armed()) chargeRunning();
        free->send(next->statement.sql, next->statement.values, [this, underway](PipelineConnection::Outcome outcome) {
            ++mAnswering;
            finishLarge(underway, std::move(outcome));
            --mAnswering;
        });
    }
}

// Makes two passes: first for reads within their clients' shares, then for those that maySpare
// lets use spare time. Both also ask for room in the budget. way tells finishLarge how the read
// was let in, and means something only when a read is returned.
std::optional<ReadLane::Waiting> ReadLane::nextLarge(std::int64_t now, LargeReadShares::Way& way) {
    mShares.forget(now);
    const auto roomy = [&](const Waiting& read) { return mBudget->room(read.client, makingOf(read)); };
    way = LargeReadShares::Way::Share;
    auto next = mLargeWaiting.pop([&](const Waiting& read) { return mShares.mayBegin(read.client, now) && roomy(read); });
    if (next) return next;
    // No read within its client's shares may begin: the time is spare, for the next in turn.
    next = mLargeWaiting.pop(
        [&](const Waiting& read) { return mShares.maySpare(read.client, alone(read.client), now) && roomy(read); });
    if (next) way = alone(next->client) ? LargeReadShares::Way::Alone : LargeReadShares::Way::Spare;
    return next;
}

// Finds a read that its shares would let begin but bytes hold back, and asks the budget to free
// some. Returns when to look again, a Window of 4 s giving 500 ms from now, or INT64_MAX when
// there is no such read.
std::int64_t ReadLane::makeRoom(std::int64_t now) {
    const Waiting* read = mLargeWaiting.peek([&](const Waiting& waiting) {
        return (mShares.mayBegin(waiting.client, now) || mShares.maySpare(waiting.client, alone(waiting.client), now)) &&
               mBudget->shortOfRoom(waiting.client, makingOf(waiting));
    });
    if (!read) return INT64_MAX;
    for (const AnswerBudget::GaveWay& gave : mBudget->makeRoom(read->client, makingOf(*read)))
        ErrorLog::print("cloudbridge-service: an unread answer of %zu bytes (%zu written, %zu taken by its client, none "
                        "for %lld ms, %.0f bytes/s lately) gave way to another client's read, its connection closed: where "
                        "its client's network parts from the reader's it held %zu bytes, its fair share %zu\n",
                        gave.bytes, gave.written, gave.taken, static_cast<long long>(gave.idle.count()), gave.rate,
                        gave.partHeld, gave.fairShare);
    // Its clients' taking is judged again a little later, when nothing gave way or too little did.
    return now + std::chrono::duration_cast<std::chrono::microseconds>(TakingPace::Window / 8).count();
}

bool ReadLane::alone(const ClientKeys& client) const {
    // With nothing waiting, 0 equals 0, so a client whose last read was just popped or is running
    // can still be alone.
    return mLargeWaiting.waitingOf(client.counted()[0]) == mLargeWaiting.size() && !mShares.othersAbout(client);
}

void ReadLane::paceWaiting(std::int64_t now, std::int64_t next) {
    mLargeWaiting.each([&](const Waiting& read) {
        // A time not after now means that the read is not waiting for its pace, so it sets no
        // timer. With now 100, next 500 and reads ready at 80 and 300, the timer is set for 300.
        if (const std::int64_t ready = mShares.readyAt(read.client, alone(read.client), now); ready > now)
            next = std::min(next, ready);
    });
    if (next != INT64_MAX) mPace->at(next);
}

void ReadLane::answer(const Reply& reply, Answer answer, const std::string& account) {
    answer.account = account;
    reply(std::move(answer));
}

void ReadLane::finishLarge(const std::shared_ptr<Underway>& read, PipelineConnection::Outcome outcome) {
    // Its answer may come back off the loop after the lane has gone; the reservation is given
    // back once the answer is held in its stead.
    auto done = [this, life = std::weak_ptr<int>(mLife), read](Answer made) {
        // answer uses no member, and read holds the reply and the reservation, so these two steps
        // work even after the lane has gone; what follows the life check touches its members.
        answer(read->reply, std::move(made), read->client.account);
        read->reservation.reset();
        if (life.expired()) return;
        // Alone while it ran only if no other client came meanwhile.
        const bool joined = read->way == LargeReadShares::Way::Alone && !alone(read->client);
        const std::int64_t now = g_get_monotonic_time();
        mShares.end(read->client, read->began, now, joined ? LargeReadShares::Way::Spare : read->way);
        mLargeWaiting.spent(read->client, now - read->began);
        --mLargeActive;
        startLarge();
    };
    chargeRunning(read);  // its time on the database ends with its statement
    const std::string& node = read->node;
    if (outcome.lost) return done(lostAnswer(outcome));
    if (!outcome.result) return done(ServiceRouter::statementFailed(outcome.state));
    if (RecordStore::fit(outcome.result.get(), RecordStore::MaxRows) != RecordStore::Fit::Fits)
        return done(DatabaseService::readAnswer(outcome.result.get(), node));  // refused before any answer is made
    // Shared so that the job can be copied; PQclear runs when the last copy goes. The job takes
    // node by value and no this, since it may run off the loop.
    std::shared_ptr<pg_result> rows(outcome.result.release(), &PQclear);
    mOffload([rows, node] { return DatabaseService::readAnswer(rows.get(), node); }, std::move(done));
}

}  // namespace cloudbridge::service
