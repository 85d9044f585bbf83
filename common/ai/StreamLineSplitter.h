#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// Cuts the bytes of a streamed chat answer into its event lines, whatever the chunking.
///
/// A part ends at a blank line (the end of an event) or at a line feed followed by "data: ";
/// each complete part is trimmed of U+0000 to U+0020 at both ends and loses a leading "data: "
/// (only there: the same characters inside the text stay); blank parts, comments (a colon
/// first) and "[DONE]" carry no text and are not handed on. The split is made on bytes and a part is decoded only once it
/// is complete, so a chunk that ends inside a multi-byte character loses nothing. An event is
/// handed on as soon as its blank line arrives; the part after the last separator waits for
/// more bytes, and finish() hands it on at a clean end. More than kMaxPending bytes without a separator end the stream: the
/// buffer is dropped and overflowed() answers true. Pure: no threads, no logging.
class StreamLineSplitter {
public:
    static constexpr std::size_t kMaxPending = 256 * 1024;
    static constexpr std::string_view kPrefix = "data: ";
    static constexpr std::string_view kDone = "[DONE]";

    /// Adds the bytes and returns the parts that they complete, in order.
    std::vector<String> feed(std::string_view bytes);
    /// The waiting part, when it is neither blank nor "[DONE]"; the splitter is empty afterwards.
    std::vector<String> finish();

    bool overflowed() const noexcept { return mOverflowed; }
    /// Whether a "[DONE]" part has come: the service said the answer is whole.
    bool sawDone() const noexcept { return mDone; }
    /// How many bytes wait for a separator, and those bytes.
    std::size_t pendingBytes() const noexcept { return mPending.size(); }
    std::string_view pending() const noexcept { return mPending; }

    /// One part as handed on: trimmed, the leading prefix removed, decoded.
    static String cleanPart(std::string_view part);

private:
    std::string mPending;
    std::size_t mScanFrom = 0;
    bool mOverflowed = false;
    bool mDone = false;
};

} // namespace common
