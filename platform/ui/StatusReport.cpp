/*
 * Turns an event and its fields into one line of text, writes it to a file descriptor and reads
 * such lines back. A report passes through stamp, formatLine, which cleans names with word and
 * values with escape, and then writeAll; parseLine undoes this with isWord and unescape, and
 * stampOf takes the time from its result. The descriptor and the write lock are shared by the
 * whole process. Nothing is written until enableFromEnvironment or setDescriptor has stored a
 * descriptor.
 */
#include "platform/ui/StatusReport.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <csignal>
#include <ctime>
#include <mutex>
#include <pthread.h>
#include <unistd.h>

namespace platform {

namespace {

// Where reports go, -1 while they are off. Atomic, so that enabled can read it without taking the
// lock.
std::atomic<int>& descriptor() {
    static std::atomic<int> value{-1};
    return value;
}

// Held for a whole line, so that lines from several threads do not mix and setDescriptor cannot
// swap the descriptor halfway through one.
std::mutex& writeLock() {
    static std::mutex lock;
    return lock;
}

/// Writes all of `line`; false when the reader has gone. A reader that went away would raise
/// SIGPIPE, which ends the program: it is held back during the write and taken if it came.
bool writeAll(int descriptor, const std::string& line) {
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // A SIGPIPE that was pending before the write is not this function's to take, so it is noted
    // before the write can raise another.
    const bool alreadyPending = sigismember(&pending, SIGPIPE) == 1;
    sigset_t old;
    pthread_sigmask(SIG_BLOCK, &pipeSignal, &old);
    bool written = true;
    // write may take fewer bytes than asked: done moves on by what went out and the rest is tried
    // again. An interrupted call is repeated, not counted as a failure.
    for (std::size_t done = 0; done < line.size();) {
        const ssize_t count = ::write(descriptor, line.data() + done, line.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            written = false;
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    // The signal must be taken before the old mask returns, or it would be delivered at that
    // moment. The zero timeout keeps this from waiting when the write failed for another reason
    // and no signal came.
    if (!written && !alreadyPending) {
        const timespec none{0, 0};
        sigtimedwait(&pipeSignal, nullptr, &none);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
    return written;
}

bool plainByte(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%' && c != '='; }

std::string escape(std::string_view value) {
    static const char* hex = "0123456789ABCDEF";
    std::string result;
    // Read as unsigned, since a negative char would index outside the digits. A space, 0x20,
    // becomes "%20": its halves 2 and 0 each pick a digit.
    for (unsigned char c : value) {
        if (plainByte(c)) {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 0xf];
        }
    }
    return result;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> unescape(std::string_view value) {
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            result += value[i];
            continue;
        }
        // Two digits must follow the '%'. For "%41" the test is 2 >= 3, so decoding goes on to 4 *
        // 16 + 1 = 65, 'A'; for "%4" it is 2 >= 2 and the value is refused.
        if (i + 2 >= value.size()) return std::nullopt;
        const int high = hexValue(value[i + 1]);
        const int low = hexValue(value[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        result += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return result;
}

/// Names and keys: lower-case letters, digits and '-'; anything else becomes '-'.
std::string word(std::string_view text) {
    std::string result;
    for (char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        result += plain ? c : (c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : '-');
    }
    return result.empty() ? "-" : result;
}

bool isWord(std::string_view text) { return !text.empty() && word(text) == text; }

/// The monotonic clock's milliseconds now, to the microsecond.
std::string stamp() {
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
    const long long micros = now.count();
    std::string thousandths = std::to_string(micros % 1000);
    // Pads to three digits, the width stampOf insists on: 5012007 microseconds leave "7", which
    // becomes "007" and gives "5012.007".
    thousandths.insert(0, 3 - thousandths.size(), '0');
    return std::to_string(micros / 1000).append(".").append(thousandths);
}

}  // namespace

std::string StatusReport::Line::operator[](const std::string& key) const {
    auto found = fields.find(key);
    return found == fields.end() ? std::string() : found->second;
}

bool StatusReport::enableFromEnvironment() {
    const char* text = std::getenv(DescriptorVariable.c_str());
    if (text == nullptr) return false;
    int value = -1;
    const std::string_view view(text);
    // The whole text must be the number: for "5x" end stops at the x and the check below refuses
    // it.
    auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    // Never the standard streams, and only a descriptor the starting process left open.
    if (error != std::errc() || end != view.data() + view.size() || value <= 2 || fcntl(value, F_GETFD) < 0) {
        return false;
    }
    // The programs the app starts do not inherit it.
    fcntl(value, F_SETFD, FD_CLOEXEC);
    setDescriptor(value);
    return true;
}

void StatusReport::setDescriptor(int value) {
    std::lock_guard<std::mutex> guard(writeLock());
    descriptor() = value;
}

bool StatusReport::enabled() { return descriptor() >= 0; }

void StatusReport::report(std::string_view event, const Fields& fields) {
    if (!enabled()) return;
    // Stamped when written: a reader that reads late still measures the program's own times.
    Fields stamped = fields;
    // Added last, so that it wins over a caller's field of the same key: parseLine keeps the later
    // of two equal keys.
    stamped.emplace_back(StampKey, stamp());
    const std::string line = formatLine(event, stamped) + "\n";
    std::lock_guard<std::mutex> guard(writeLock());
    // A reader that went away turns the report off rather than failing the program.
    if (descriptor() >= 0 && !writeAll(descriptor(), line)) descriptor() = -1;
}

std::string StatusReport::formatLine(std::string_view event, const Fields& fields) {
    std::string line = word(event);
    for (const auto& [key, value] : fields) line.append(" ").append(word(key)).append("=").append(escape(value));
    return line;
}

std::optional<double> StatusReport::stampOf(const Line& line) {
    // Whole milliseconds, a point, then three digits of thousandths (no locale's decimal sign).
    const std::string text = line[StampKey];
    const std::size_t point = text.find('.');
    // The point and three digits make 4 characters: "5012.345" has 8, with the point at 4. A line
    // without the field gives an empty text, which is refused here too.
    if (point == std::string::npos || text.size() - point != 4) return std::nullopt;
    long long whole = 0;
    int thousandths = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto first = std::from_chars(begin, begin + point, whole);
    auto second = std::from_chars(begin + point + 1, end, thousandths);
    if (point == 0 || first.ec != std::errc() || first.ptr != begin + point || second.ec != std::errc() ||
        second.ptr != end || whole < 0 || thousandths < 0) {
        return std::nullopt;
    }
    return static_cast<double>(whole) + thousandths / 1000.0;
}

std::optional<StatusReport::Line> StatusReport::parseLine(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    Line line;
    std::size_t start = 0;
    bool first = true;
    // The bound is <= so that an empty last part is still looked at: an empty text fails isWord,
    // and a trailing space leaves a part without '=', so both lines are refused.
    while (start <= text.size()) {
        std::size_t space = text.find(' ', start);
        if (space == std::string_view::npos) space = text.size();
        const std::string_view part = text.substr(start, space - start);
        if (first) {
            if (!isWord(part)) return std::nullopt;
            line.event = part;
            first = false;
        } else {
            const std::size_t equals = part.find('=');
            if (equals == std::string_view::npos || !isWord(part.substr(0, equals))) return std::nullopt;
            auto value = unescape(part.substr(equals + 1));
            if (!value) return std::nullopt;
            line.fields[std::string(part.substr(0, equals))] = *value;
        }
        start = space + 1;
    }
    return line;
}

}  // namespace platform
