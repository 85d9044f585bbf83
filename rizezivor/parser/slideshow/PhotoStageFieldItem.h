#pragma once

#include "common/features/Features.h"
#include "common/text/String.h"

#include <cstdint>

namespace rizezivor {

/// One numbered item of a PhotoStage project field: its index and its line's pairs in order.
class PhotoStageFieldItem {
public:
    /// From an item line ("h=3&..."); the index is the pair "h" (0 when missing or no number).
    explicit PhotoStageFieldItem(const common::String& line);
    /// A new item whose only pair is "h" with the index.
    explicit PhotoStageFieldItem(std::int32_t index);

    std::int32_t getIndex() const noexcept { return mIndex; }
    /// The index used by lookups; the pair "h", which is what is written, stays.
    void setIndex(std::int32_t index) noexcept { mIndex = index; }
    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }
    common::String getAsQueryString() const;

private:
    std::int32_t mIndex = 0;
    common::Features mFeatures;
};

} // namespace rizezivor
