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
    if (text.starts_with(kPrefix)) text = trimBytes(text.substr(kPrefix.size()));
    return String::fromUtf8(text);
}

std::vector<String> StreamLineSplitter::feed(std::string_view bytes) {
    std::vector<String> parts;
    if (mOverflowed || bytes.empty()) return parts;
    mPending.append(bytes);
    std::size_t start = 0;
    // Only the bytes that can hold a new separator are searched: the work stays linear in the input.
    for (std::size_t found = mPending.find(kSeparator, mScanFrom); found != std::string::npos;
         found = mPending.find(kSeparator, start)) {
        parts.push_back(cleanPart(std::string_view(mPending).substr(start, found - start)));
        start = found + kSeparator.size();
    }
    mPending.erase(0, start);
    mScanFrom = mPending.size() >= kSeparator.size() ? mPending.size() - kSeparator.size() + 1 : 0;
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
        if (!last.isEmpty() && last.view() != u"[DONE]") parts.push_back(last);
    }
    mPending.clear();
    mScanFrom = 0;
    return parts;
}

} // namespace common
