#pragma once

#include "common/lang/ObjectList.h"
#include "rizezivor/history/HistoryItem.h"

#include <cstdint>

namespace rizezivor {

/// The reading history: the places the reader opened, oldest first.
class History : public common::ObjectList<HistoryItem> {
public:
    static constexpr std::int32_t DEFAULT_MAX_ITEMS = 100;

    History() = default;

    /// The most items the history keeps.
    std::int32_t getMaxItems() const noexcept { return mMaxItems; }
    void setMaxItems(std::int32_t maxItems) noexcept { mMaxItems = maxItems; }
    /// A flag for callers; nothing in the library sets or reads it.
    bool isLoaded() const noexcept { return mLoaded; }
    void setLoaded(bool loaded) noexcept { mLoaded = loaded; }

private:
    std::int32_t mMaxItems = DEFAULT_MAX_ITEMS;
    bool mLoaded = false;
};

} // namespace rizezivor
