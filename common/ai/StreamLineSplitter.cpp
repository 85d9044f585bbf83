#include "common/ai/StreamLineSplitter.h"

namespace common {

namespace {

std::string_view trimBytes(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20) text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20) text.remove_suffix(1);
    return text;
}

} // namespace

String StreamLineSplitter::cleanPart(std::string_view part) {
    std::string_view text = trimBytes(part);
    // A line that starts with a colon is a comment (a keep-alive), not an event.
    if (text.starts_with(':')) return String(u"");
    // The field name with or without its space: "data:" alone is an empty event.
    if (text.starts_with(kPrefix.substr(0, 5))) text = trimBytes(text.substr(5));
    return String::fromUtf8(text);
}

namespace {

/// How the line feed at position ends a part: the length of its separator, 0 when it does not
/// end one, -1 when the bytes after it do not tell yet.
int separatorAt(std::string_view text, std::size_t position) {
    const std::string_view after = text.substr(position + 1);
    if (after.starts_with('\n')) return 2;
    if (after.starts_with("\r\n")) return 3;
    if (after.starts_with(StreamLineSplitter::kPrefix)) return 1 + static_cast<int>(StreamLineSplitter::kPrefix.size());
    // Still a possible start of "\r\n" or of the prefix.
    if (after.size() < StreamLineSplitter::kPrefix.size() &&
        (std::string_view("\r\n").starts_with(after) || StreamLineSplitter::kPrefix.starts_with(after))) {
        return -1;
    }
    return 0;
}

} // namespace

std::vector<String> StreamLineSplitter::feed(std::string_view bytes) {
    std::vector<String> parts;
    if (mOverflowed || bytes.empty()) return parts;
    mPending.append(bytes);
    const std::string_view text = mPending;
    std::size_t start = 0;
    std::size_t at = mScanFrom;
    // Only bytes not looked at before are searched: the work stays linear in the input.
    while ((at = text.find('\n', at)) != std::string_view::npos) {
        const int length = separatorAt(text, at);
        if (length < 0) break;
        if (length == 0) {
            ++at;
            continue;
        }
        String part = cleanPart(text.substr(start, at - start));
        if (part.view() == u"[DONE]") mDone = true;
        else if (!part.isEmpty()) parts.push_back(std::move(part));
        start = at + static_cast<std::size_t>(length);
        at = start;
    }
    const std::size_t scanned = at == std::string_view::npos ? text.size() : at;
    mPending.erase(0, start);
    mScanFrom = scanned - start;
    if (mPending.size() > kMaxPending) {
        mOverflowed = true;
        mPending.clear();
        mPending.shrink_to_fit();
        mScanFrom = 0;
    }
    return parts;
}

std::vector<String> StreamLineSplitter::finish() {
    std::vector<String> parts;
    if (!mOverflowed) {
        String last = cleanPart(mPending);
        if (last.view() == u"[DONE]") mDone = true;
        else if (!last.isEmpty()) parts.push_back(last);
    }
    mPending.clear();
    mScanFrom = 0;
    return parts;
}

} // namespace common
