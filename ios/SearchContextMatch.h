#pragma once

#include <cstdint>

namespace ios {

/// The start and end index of one match in a text.
class SearchContextMatch {
public:
    SearchContextMatch(std::int32_t startIndex, std::int32_t endIndex);

    std::int32_t getStartIndex() const noexcept { return mStartIndex; }
    std::int32_t getEndIndex() const noexcept { return mEndIndex; }
    void setStartIndex(std::int32_t startIndex) noexcept { mStartIndex = startIndex; }
    void setEndIndex(std::int32_t endIndex) noexcept { mEndIndex = endIndex; }

private:
    std::int32_t mStartIndex;
    std::int32_t mEndIndex;
};

} // namespace ios
