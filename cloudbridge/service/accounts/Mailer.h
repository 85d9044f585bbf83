#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace cloudbridge::service {

/// Hands a mail to a sendmail-compatible program: started by argument vector (program, "-i",
/// "--", recipient), never through a shell, in a process group of its own with SIGPIPE at its
/// default, the message on its standard input. Each run has a deadline: a program (or the
/// server it talks to) that has not taken the message and ended by then is killed with its whole
/// group, so that nothing waits on it for longer.
class Mailer {
public:
    using Clock = std::chrono::steady_clock;
    /// The deadline of a run, asked again while it waits (it may come nearer meanwhile).
    using Deadline = std::function<Clock::time_point()>;
    enum class Outcome { Sent, Failed, Late };

    explicit Mailer(std::string program) : mProgram(std::move(program)) {}
    /// Sent when the program took the message and ended with status 0 before the deadline.
    Outcome send(const std::string& recipient, const std::string& message, const Deadline& deadline) const;

private:
    std::string mProgram;
};

}  // namespace cloudbridge::service
