#pragma once

#include "cloudbridge/service/accounts/Mailer.h"
#include "cloudbridge/service/shares/FairQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>

namespace cloudbridge::service {

/// The mails of one serving process, sent after their requests' answers by a thread of its own,
/// so that a mail program or a mail server that stalls holds no worker of any pool. The mails
/// wait in the service's fair queue over their requesters' prefixes (FairQueue): the next is the
/// one whose requester's network used the program least, and at most `places` wait, past which
/// the newest mail of the network holding most is dropped, so that one network's requests
/// neither fill the places nor take the turns of another's. One that has waited longer than
/// `stale` is dropped when its turn comes, and each run of the program ends by its deadline
/// (`sendTime`, Mailer); every mail dropped or not sent is logged. A stop (endBy) sends what
/// waits until its deadline, then ends the run under way and drops the rest.
class MailQueue {
public:
    using Clock = Mailer::Clock;
    struct Limits {
        std::size_t places = 256;
        std::chrono::milliseconds sendTime{30000};
        std::chrono::milliseconds stale{300000};
    };

    MailQueue(const Mailer& mailer, Limits limits);
    /// Ends once nothing waits or the deadline endBy set has passed (without one: at once).
    ~MailQueue();
    MailQueue(const MailQueue&) = delete;
    MailQueue& operator=(const MailQueue&) = delete;

    /// Takes a mail that `requester` asked for; `what` names it in the log ("a reset mail"). A mail
    /// dropped to make room (this one or another) is logged, as is this one past its stop's deadline.
    void post(const ClientKeys& requester, std::string recipient, std::string message, const char* what);
    /// The deadline of a stop: mails are still taken and sent until then; then the run under way
    /// is ended and what waits is dropped.
    void endBy(Clock::time_point deadline);

private:
    struct Mail {
        std::string recipient, message;
        const char* what;
    };
    using Queue = FairQueue<Mail>;

    void run();
    /// Sends one mail, unless it waited too long, and logs how it failed (mMutex not held).
    void send(const Queue::Job& mail, Clock::time_point now);
    /// Drops every mail that waits, each logged (mMutex held).
    void dropAll(const char* why);
    bool ended(Clock::time_point now) const { return mEnd != Clock::time_point::max() && now >= mEnd; }

    const Mailer& mMailer;
    Limits mLimits;
    std::mutex mMutex;
    std::condition_variable mWake;
    Queue mWaiting;
    Clock::time_point mEnd = Clock::time_point::max();
    bool mClosing = false;
    std::thread mThread;
};

}  // namespace cloudbridge::service
