/*
 * Keeps large reads until their turn, pairing a fair queue, which picks the next read, with a
 * count of the waiting reads for each client key. The two must move together: a read is counted
 * just before it enters the queue and released when it leaves, whether by its turn, by being
 * pushed out or by its age.
 */
#include "cloudbridge/service/records/LargeReadQueue.h"

namespace cloudbridge::service {

namespace {

using Clock = PoolShares::Clock;

Clock::time_point timeOf(std::int64_t monotonic) { return Clock::time_point(std::chrono::microseconds(monotonic)); }

}  // namespace

bool LargeReadQueue::overCap(const Read& read) const {
    // The keys are the address, its block and the account; an empty account key is held to no cap.
    const auto& keys = read.client.counted();
    return waitingOf(keys[0]) >= mPerClient || waitingOf(keys[1]) >= mPerBlock ||
           (!keys[2].empty() && waitingOf(keys[2]) >= mPerClient);
}

std::vector<LargeReadQueue::Read> LargeReadQueue::taken(std::vector<Queue::Job> jobs) {
    std::vector<Read> reads;
    for (Queue::Job& job : jobs) {
        mWaiting.release(job.client);
        reads.push_back(std::move(job.item));
    }
    return reads;
}

LargeReadQueue::Queue::Fits LargeReadQueue::fitting(const Fits& fits) {
    // An empty function would throw when called, so it becomes an empty filter instead of being
    // wrapped. The wrapper refers to the caller's fits and must not outlive it.
    if (!fits) return {};
    return [&fits](const Queue::Job& job) { return fits(job.item); };
}

std::optional<LargeReadQueue::Read> LargeReadQueue::push(Read read) {
    if (overCap(read)) return read;
    mWaiting.hold(read.client);
    ClientKeys client = read.client;
    const Clock::time_point since = timeOf(read.since);
    auto out = mQueue.push({std::move(client), since, std::move(read)});
    if (!out) return std::nullopt;
    // The queue may hand back this read or another it pushed out, so the count released is that of
    // the read returned.
    mWaiting.release(out->client);
    return std::move(out->item);
}

std::optional<LargeReadQueue::Read> LargeReadQueue::pop(const Fits& fits) {
    // Its time and connections are its shares' to judge (fits): the turn is what counts here.
    auto begun = mQueue.pop(Clock::now(), Queue::Holding::Anyway, fitting(fits));
    if (!begun) return std::nullopt;
    mWaiting.release(begun->job.client);
    return std::move(begun->job.item);
}

const LargeReadQueue::Read* LargeReadQueue::peek(const Fits& fits) const {
    const Queue::Job* job = mQueue.peek(Clock::now(), Queue::Holding::Anyway, fitting(fits));
    return job ? &job->item : nullptr;
}

std::vector<LargeReadQueue::Read> LargeReadQueue::olderThan(std::int64_t since) {
    return taken(mQueue.olderThan(timeOf(since), Clock::now()));
}

void LargeReadQueue::spent(const ClientKeys& client, std::int64_t took) {
    mQueue.done(client, std::chrono::microseconds(took), Clock::now());
}

std::vector<LargeReadQueue::Read> LargeReadQueue::takeAll() {
    return taken(mQueue.olderThan(Clock::time_point::max(), Clock::now()));
}

std::int64_t LargeReadQueue::oldest() const {
    const auto oldest = mQueue.oldest();
    return oldest ? std::chrono::duration_cast<std::chrono::microseconds>(oldest->time_since_epoch()).count() : -1;
}

}  // namespace cloudbridge::service
