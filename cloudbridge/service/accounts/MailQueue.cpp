/*
 * Posting threads put mails into a fair queue, and one worker thread takes them out and hands them
 * to the mail program one at a time. The queue, the stop deadline and the closing flag are shared
 * under one mutex, which the worker releases while a mail is being sent. A stop only moves the
 * deadline, which both the worker's loop and the run under way read afresh.
 */
#include "cloudbridge/service/accounts/MailQueue.h"

#include "cloudbridge/service/base/ErrorLog.h"

#include <algorithm>

namespace cloudbridge::service {

namespace {

double secondsOf(std::chrono::milliseconds time) { return std::chrono::duration<double>(time).count(); }

}  // namespace

MailQueue::MailQueue(const Mailer& mailer, Limits limits)
    : mMailer(mailer), mLimits(limits), mWaiting(limits.places, 1, PoolShares::CheapJobs::HoldNothing) {
    mThread = std::thread([this] { run(); });
}

MailQueue::~MailQueue() {
    {
        std::lock_guard lock(mMutex);
        mClosing = true;
        // With no deadline set, the stop is due now: the run under way is cut short and what waits
        // is dropped. A deadline set earlier stays, so the join below can last until then.
        if (mEnd == Clock::time_point::max()) mEnd = Clock::now();
    }
    mWake.notify_all();
    mThread.join();
}

void MailQueue::post(const ClientKeys& requester, std::string recipient, std::string message, const char* what) {
    {
        std::lock_guard lock(mMutex);
        const auto now = Clock::now();
        if (ended(now)) {
            ErrorLog::print("cloudbridge-service: %s was dropped: the service stopped\n", what);
            return;
        }
        // Counted before the push, which may itself drop a mail.
        const std::size_t waiting = mWaiting.size();
        if (auto out = mWaiting.push({requester, now, Mail{std::move(recipient), std::move(message), what}}))
            ErrorLog::print("cloudbridge-service: %s was dropped: %zu mails wait already\n", out->item.what, waiting);
    }
    mWake.notify_all();
}

void MailQueue::endBy(Clock::time_point deadline) {
    {
        std::lock_guard lock(mMutex);
        // A later call can bring the deadline forward but never put it off.
        mEnd = std::min(mEnd, deadline);
    }
    mWake.notify_all();
}

void MailQueue::dropAll(const char* why) {
    for (const Queue::Job& mail : mWaiting.olderThan(Clock::time_point::max(), Clock::now()))
        ErrorLog::print("cloudbridge-service: %s was dropped: %s\n", mail.item.what, why);
}

void MailQueue::run() {
    std::unique_lock lock(mMutex);
    for (;;) {
        const auto ready = [this] { return !mWaiting.empty() || mClosing || ended(Clock::now()); };
        if (mEnd == Clock::time_point::max()) mWake.wait(lock, ready);
        else mWake.wait_until(lock, mEnd, ready);
        const auto now = Clock::now();
        if (ended(now)) return dropAll("the service stopped");
        auto next = mWaiting.pop(now, Queue::Holding::Anyway);
        if (!next) {
            if (mClosing && mWaiting.empty()) return;
            continue;
        }
        // Posting goes on during a slow send, and the deadline that send() passes on takes this
        // mutex itself, so holding it here would deadlock.
        lock.unlock();
        send(next->job, now);
        const auto sent = Clock::now();
        lock.lock();
        // Its requester's network counts the program's time, so that the next turn is another's.
        mWaiting.done(*next, sent - now, sent);
    }
}

void MailQueue::send(const Queue::Job& mail, Clock::time_point now) {
    if (now - mail.since > mLimits.stale) {
        ErrorLog::print("cloudbridge-service: %s was dropped: it waited longer than %g s to be sent\n", mail.item.what,
                        secondsOf(mLimits.stale));
        return;
    }
    const auto own = now + mLimits.sendTime;
    // Mailer asks again at each wait, so a stop reaches a run already started: with 30 s allowed
    // and endBy set 5 s ahead, it ends after 5 s.
    const auto deadline = [this, own] {
        std::lock_guard lock(mMutex);
        return std::min(own, mEnd);
    };
    switch (mMailer.send(mail.item.recipient, mail.item.message, deadline)) {
    case Mailer::Outcome::Sent: return;
    case Mailer::Outcome::Failed: ErrorLog::print("cloudbridge-service: %s was not sent\n", mail.item.what); return;
    case Mailer::Outcome::Late: break;
    }
    // Late before its own limit means that the stop's deadline was the earlier one.
    if (Clock::now() < own) ErrorLog::print("cloudbridge-service: %s was not sent: the service stopped\n", mail.item.what);
    else ErrorLog::print("cloudbridge-service: %s was not sent within %g s: its program was ended\n", mail.item.what,
                         secondsOf(mLimits.sendTime));
}

}  // namespace cloudbridge::service
