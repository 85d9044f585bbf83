#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace rizezivor {

/// How far a page was scrolled, in terms of its elements rather than pixels, so that the same
/// place can be shown again after the page is rebuilt: the first verse whose top is in view,
/// the element just before it, and how much (in percent) of the stretch between the two tops
/// is still in view. The offsets and sizes are carried for the app's own use.
class ScrollPosition {
public:
    /// At the top, without ids.
    ScrollPosition() = default;
    /// A position below the top whose first visible element is the given one.
    explicit ScrollPosition(const common::String& firstVisibleElementId);

    // Spelled as the callers know it.
    const common::String& getFirstVisiblElementId() const noexcept { return mFirstVisibleElementId; }
    void setFirstVisibleElementId(const common::String& id) { mFirstVisibleElementId = id; }
    const common::String& getPrevElementId() const noexcept { return mPrevElementId; }
    void setPrevElementId(const common::String& id) { mPrevElementId = id; }
    std::int32_t getPrevShowingPercent() const noexcept { return mPrevShowingPercent; }
    void setPrevShowingPercent(std::int32_t percent) noexcept { mPrevShowingPercent = percent; }
    bool isAtTop() const noexcept { return mIsAtTop; }
    void setIsAtTop(bool atTop) noexcept { mIsAtTop = atTop; }
    bool isAtBottom() const noexcept { return mIsAtBottom; }
    void setIsAtBottom(bool atBottom) noexcept { mIsAtBottom = atBottom; }
    std::int32_t getScrollYPosition() const noexcept { return mScrollYPosition; }
    void setScrollYPosition(std::int32_t y) noexcept { mScrollYPosition = y; }
    std::int32_t getPrevScrollYPosition() const noexcept { return mPrevScrollYPosition; }
    void setPrevScrollYPosition(std::int32_t y) noexcept { mPrevScrollYPosition = y; }
    std::int32_t getVerticalScrollRange() const noexcept { return mVerticalScrollRange; }
    void setVerticalScrollRange(std::int32_t range) noexcept { mVerticalScrollRange = range; }
    std::int32_t getViewerHeight() const noexcept { return mViewerHeight; }
    void setViewerHeight(std::int32_t height) noexcept { mViewerHeight = height; }

    /// Same percent, and the same ids (case included) for each id this position has; an id
    /// absent here is not compared, so the test is not symmetric.
    bool equals(const ScrollPosition& other) const;

    /// "12, 11, 40%": the ids present, each followed by ", ", then the percent.
    common::String description() const;

private:
    common::String mFirstVisibleElementId;
    common::String mPrevElementId;
    std::int32_t mPrevShowingPercent = 0;
    std::int32_t mScrollYPosition = 0;
    std::int32_t mPrevScrollYPosition = 0;
    std::int32_t mVerticalScrollRange = 0;
    std::int32_t mViewerHeight = 0;
    bool mIsAtTop = true;
    bool mIsAtBottom = false;
};

} // namespace rizezivor
