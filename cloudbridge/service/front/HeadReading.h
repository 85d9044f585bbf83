#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace cloudbridge::service {

/// What has been read of a connection's request head (its request line and headers), noted as
/// it comes, in whatever pieces the bytes come, and judged as the HTTP server judges it: whether
/// the request line has ended, whether the head has (the blank line that the server takes as its
/// end) and its size before that line, and its first bytes. Nothing is noted past the head's
/// end, nor past HeadBytes and a blank line: the server gives up there.
class HeadReading {
public:
    /// How much of a head the server reads.
    static constexpr std::size_t HeadBytes = 64u << 10;

    void note(const char* data, std::size_t count);
    /// Whether the server gives up on the head as too large: it does once more than HeadBytes of
    /// it (before its blank line) have been read. A carriage return that may begin the blank line
    /// is not counted yet, so that a head once too large stays so however the rest comes.
    bool tooLarge() const;
    bool lineEnded() const { return mLineEnded; }
    bool ended() const { return mEnded; }
    /// Whether the request's target begins with the path.
    bool asks(std::string_view path) const;

private:
    static constexpr std::size_t StartBytes = 64;

    /// Bytes of the head, counted, their start and last two kept.
    void take(const char* bytes, std::size_t count);

    std::size_t mRead = 0;     // the head's bytes read so far
    std::size_t mSize = 0;     // its size before its blank line, once that is read
    bool mLineEnded = false;
    bool mEnded = false;
    char mBefore[2] = {0, 0};  // the two bytes read last, for a blank line split between reads
    std::string mStart;        // its first bytes: the request's method and target
};

}  // namespace cloudbridge::service
