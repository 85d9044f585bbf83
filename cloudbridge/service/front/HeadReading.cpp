#include "cloudbridge/service/front/HeadReading.h"

#include <algorithm>
#include <cstring>

namespace cloudbridge::service {

void HeadReading::note(const char* data, std::size_t count) {
    // Up to its blank line after HeadBytes of head at most: the server gives up past that.
    const char* end = data + std::min(count, HeadBytes + 2 - std::min(mRead, HeadBytes + 2));
    while (data < end && !mEnded) {
        // Of the bytes before a line's end only the last two are looked at.
        const char* lineEnd = static_cast<const char*>(std::memchr(data, '\n', static_cast<std::size_t>(end - data)));
        const char* upTo = lineEnd ? lineEnd : end;
        take(data, static_cast<std::size_t>(upTo - data));
        data = upTo;
        if (lineEnd) {
            const char before[2] = {mBefore[0], mBefore[1]};  // the two bytes before it
            take(lineEnd, 1);
            ++data;
            mLineEnded = true;
            // A line of "\n" or "\r\n" right after a line's end is the head's end, its size
            // stopping at the last line's end; the server takes none within the head's first two
            // (or three) bytes for one.
            const std::size_t blank = before[1] == '\n' && mRead >= 3                         ? 1
                                      : before[1] == '\r' && before[0] == '\n' && mRead >= 5 ? 2
                                                                                             : 0;
            if (blank > 0) {
                mEnded = true;
                mSize = mRead - blank;
            }
        }
    }
}

void HeadReading::take(const char* bytes, std::size_t count) {
    if (count == 0) return;
    if (mStart.size() < StartBytes) mStart.append(bytes, std::min(count, StartBytes - mStart.size()));
    mRead += count;
    mBefore[0] = count >= 2 ? bytes[count - 2] : mBefore[1];
    mBefore[1] = bytes[count - 1];
}

bool HeadReading::tooLarge() const {
    if (mEnded) return mSize > HeadBytes;
    const bool blankBegun = mBefore[1] == '\r' && mBefore[0] == '\n';
    return mRead - (blankBegun ? 1 : 0) > HeadBytes;
}

bool HeadReading::asks(std::string_view path) const {
    const auto blank = mStart.find(' ');
    return blank != std::string::npos && std::string_view(mStart).substr(blank + 1).substr(0, path.size()) == path;
}

}  // namespace cloudbridge::service
