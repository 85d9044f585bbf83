#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One page of the navigation history: a page mode, numbered by the app, and an optional
/// page-info text.
class PageStackItem {
public:
    PageStackItem() = default;

    int32_t getPageMode() const noexcept { return mPageMode; }
    void setPageMode(int32_t pageMode) noexcept { mPageMode = pageMode; }
    const String& getPageInfo() const noexcept { return mPageInfo; }
    void setPageInfo(const String& pageInfo) { mPageInfo = pageInfo; }
    /// True when the page info is not blank.
    bool hasPageInfo() const noexcept;

    /// Same page mode and, when both have page info, the same info (letter case counts);
    /// a blank info counts as none. False for null.
    bool isEqual(const PageStackItem* other) const noexcept;

private:
    int32_t mPageMode = 0;
    String mPageInfo;
};

} // namespace common
