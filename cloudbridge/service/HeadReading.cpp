#include "cloudbridge/service/HeadReading.h"

namespace cloudbridge::service {

void HeadReading::note(const char* data, std::size_t count) {
    // Up to its blank line after HeadBytes of head at most: the server gives up past that.
    for (std::size_t i = 0; i < count && !mEnded && mRead < HeadBytes + 2; ++i) {
        const char c = data[i];
        if (mStart.size() < StartBytes) mStart += c;
        ++mRead;
        if (c == '\n') {
            mLineEnded = true;
            // A line of "\n" or "\r\n" right after a line's end is the head's end, its size
            // stopping at the last line's end; the server takes none within the head's first two
            // (or three) bytes for one.
            const std::size_t blank = mBefore[1] == '\n' && mRead >= 3                          ? 1
                                      : mBefore[1] == '\r' && mBefore[0] == '\n' && mRead >= 5 ? 2
                                                                                               : 0;
            if (blank > 0) {
                mEnded = true;
                mSize = mRead - blank;
            }
        }
        mBefore[0] = mBefore[1];
        mBefore[1] = c;
    }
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
