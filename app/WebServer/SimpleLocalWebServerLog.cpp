// The page server's log: every message goes to the system log and, on the log queue, to the
// file "log.txt". Lines come partly from requests, so they are made safe first: one entry is
// always one line, of bounded length, and the file is rotated instead of growing without end.
#include "WebServer/SimpleLocalWebServer.h"

#include "ApplicationCommon/SupportFolders.h"
#include "context/Constants.h"
#include "common/lang/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kServerLogMessageCap = 512;
/// Writes waiting on the log queue beyond this many are dropped (the system log keeps them).
constexpr int kServerLogPendingCap = 1024;

/// The length of the well-formed UTF-8 sequence at `at`, 0 when the bytes there are not one.
std::size_t serverLogSequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xc2 && lead < 0xe0 ? 2 : lead >= 0xe0 && lead < 0xf0 ? 3
                         : lead >= 0xf0 && lead < 0xf5 ? 4 : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xc0) != 0x80) return 0;
    }
    const auto second = static_cast<unsigned char>(length > 1 ? text[at + 1] : 0);
    // Overlong forms, surrogates and values past U+10FFFF.
    if ((lead == 0xe0 && second < 0xa0) || (lead == 0xed && second >= 0xa0) || (lead == 0xf0 && second < 0x90) ||
        (lead == 0xf4 && second >= 0x90)) {
        return 0;
    }
    return length;
}

/// The message with control characters and malformed bytes escaped, cut after the cap.
std::string serverLogSafeText(std::string_view message) {
    std::string safe;
    std::size_t at = 0;
    while (at < message.size() && safe.size() < kServerLogMessageCap) {
        const auto byte = static_cast<unsigned char>(message[at]);
        const std::size_t length = serverLogSequenceLength(message, at);
        if (byte == '\n') {
            safe += "\\n";
        } else if (byte == '\r') {
            safe += "\\r";
        } else if (byte == '\t') {
            safe += "\\t";
        } else if (length == 0 || byte < 0x20 || byte == 0x7f) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            safe += escaped;
        } else {
            safe.append(message, at, length);
            at += length;
            continue;
        }
        ++at;
    }
    if (at < message.size()) safe += "…";
    return safe;
}

/// The line in the system log, under the server's category (the sink ends the line itself).
void serverSystemLog(const std::string& line) {
    common::Log::write(common::LogLevel::Info, "SimpleLocalWebServer", std::string_view(line).substr(0, line.size() - 1));
}

}  // namespace

std::string SimpleLocalWebServer::logLine(std::chrono::system_clock::time_point time, std::string_view message) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string("[").append(stamp).append("] ").append(serverLogSafeText(message)).append("\n");
}

void SimpleLocalWebServer::prepareFileLogger(std::optional<fs::path> folder) {
    // Holds the log, not the server: the queue may outlive the server.
    fileLogQueue->async([log = fileLog, folder = std::move(folder)] {
        std::optional<fs::path> place = folder;
        if (!place) place = getCreateSupportDirectory(Constants::WebServerDirectory);
        if (!place) return;
        std::error_code ignored;
        fs::create_directories(*place, ignored);
        log->fileLogURL = *place / "log.txt";
        const int fd = ::open(log->fileLogURL->c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0) ::close(fd);
        const std::string line =
            logLine(std::chrono::system_clock::now(), "Initialized file logger at " + log->fileLogURL->string());
        serverSystemLog(line);
        log->write(line);
    });
}

void SimpleLocalWebServer::appendToLog(std::string_view message) const {
    std::string line = logLine(std::chrono::system_clock::now(), message);
    serverSystemLog(line);
    if (!logToFile || fileLog->pending.load() >= kServerLogPendingCap) return;
    ++fileLog->pending;
    fileLogQueue->async([log = fileLog, line = std::move(line)] {
        --log->pending;
        log->write(line);
    });
}

}  // namespace app
