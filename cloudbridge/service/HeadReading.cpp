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
            // "\n\n" or "\n\r\n": the head's end, its size stopping at its last line's end.
            const std::size_t blank = mBefore[1] == '\n' ? 1 : (mBefore[1] == '\r' && mBefore[0] == '\n') ? 2 : 0;
            if (blank > 0) {
                mEnded = true;
                mSize = mRead - blank;
            }
        }
        mBefore[0] = mBefore[1];
        mBefore[1] = c;
    }
}

bool HeadReading::asks(std::string_view path) const {
    const auto blank = mStart.find(' ');
    return blank != std::string::npos && std::string_view(mStart).substr(blank + 1).substr(0, path.size()) == path;
}

}  // namespace cloudbridge::service
