#include "cloudbridge/service/accounts/MailQueue.h"

#include "cloudbridge/service/base/ErrorLog.h"

#include <algorithm>

namespace cloudbridge::service {

namespace {

double secondsOf(std::chrono::milliseconds time) { return std::chrono::duration<double>(time).count(); }

}  // namespace

MailQueue::MailQueue(const Mailer& mailer, Limits limits) : mMailer(mailer), mLimits(limits) {
    mThread = std::thread([this] { run(); });
}

MailQueue::~MailQueue() {
    {
        std::lock_guard lock(mMutex);
        mClosing = true;
        if (mEnd == Clock::time_point::max()) mEnd = Clock::now();
    }
    mWake.notify_all();
    mThread.join();
}

bool MailQueue::post(std::string recipient, std::string message, const char* what) {
    {
        std::lock_guard lock(mMutex);
        if (ended(Clock::now())) {
            ErrorLog::print("cloudbridge-service: %s was dropped: the service stopped\n", what);
            return false;
        }
        if (mWaiting.size() >= mLimits.places) {
            ErrorLog::print("cloudbridge-service: %s was dropped: %zu mails wait already\n", what, mWaiting.size());
            return false;
        }
        mWaiting.push_back({std::move(recipient), std::move(message), what, Clock::now()});
    }
    mWake.notify_all();
    return true;
}

void MailQueue::endBy(Clock::time_point deadline) {
    {
        std::lock_guard lock(mMutex);
        mEnd = std::min(mEnd, deadline);
    }
    mWake.notify_all();
}

void MailQueue::dropAll(const char* why) {
    for (const Mail& mail : mWaiting) ErrorLog::print("cloudbridge-service: %s was dropped: %s\n", mail.what, why);
    mWaiting.clear();
}

void MailQueue::run() {
    std::unique_lock lock(mMutex);
    for (;;) {
        const auto ready = [this] { return !mWaiting.empty() || mClosing || ended(Clock::now()); };
        if (mEnd == Clock::time_point::max()) mWake.wait(lock, ready);
        else mWake.wait_until(lock, mEnd, ready);
        const auto now = Clock::now();
        if (ended(now)) return dropAll("the service stopped");
        if (mWaiting.empty()) {
            if (mClosing) return;
            continue;
        }
        Mail mail = std::move(mWaiting.front());
        mWaiting.pop_front();
        if (now - mail.posted > mLimits.stale) {
            ErrorLog::print("cloudbridge-service: %s was dropped: it waited longer than %g s to be sent\n", mail.what,
                            secondsOf(mLimits.stale));
            continue;
        }
        lock.unlock();
        send(mail);
        lock.lock();
    }
}

void MailQueue::send(const Mail& mail) {
    const auto own = Clock::now() + mLimits.sendTime;
    const auto deadline = [this, own] {
        std::lock_guard lock(mMutex);
        return std::min(own, mEnd);
    };
    switch (mMailer.send(mail.recipient, mail.message, deadline)) {
    case Mailer::Outcome::Sent: return;
    case Mailer::Outcome::Failed: ErrorLog::print("cloudbridge-service: %s was not sent\n", mail.what); return;
    case Mailer::Outcome::Late: break;
    }
    if (Clock::now() < own) ErrorLog::print("cloudbridge-service: %s was not sent: the service stopped\n", mail.what);
    else ErrorLog::print("cloudbridge-service: %s was not sent within %g s: its program was ended\n", mail.what,
                         secondsOf(mLimits.sendTime));
}

}  // namespace cloudbridge::service
