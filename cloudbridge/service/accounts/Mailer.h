#pragma once

#include <string>

namespace cloudbridge::service {

/// Hands a mail to a sendmail-compatible program: started by argument vector (program, "-i",
/// "--", recipient), never through a shell, the message on its standard input. The caller
/// ignores SIGPIPE, so that a program that stops reading cannot end it.
class Mailer {
public:
    explicit Mailer(std::string program) : mProgram(std::move(program)) {}
    /// True when the program took the message and ended with status 0.
    bool send(const std::string& recipient, const std::string& message) const;

private:
    std::string mProgram;
};

}  // namespace cloudbridge::service
