#pragma once

namespace platform {

/// A spot in a screen's content, in pixels from its top-left corner.
struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

/// Which way a swipe moves the content, as the phone's swipe recognisers name it. Left brings in
/// what lies to the right of the page (the next page of a left-to-right book); the keys follow
/// the same picture: Alt+Right is a swipe to the left whatever the text direction.
enum class SwipeDirection { Left, Right, Up, Down };

/// The keys that scroll a page and, at the page's end, turn it.
enum class PageKey { Left, Right, PageUp, PageDown };

/// Where a page's scroll position stands. A page that does not scroll sideways is at both its
/// left and right ends.
struct ScrollEdges {
    bool atTop = true;
    bool atBottom = true;
    bool atLeft = true;
    bool atRight = true;
};

const char* swipeDirectionName(SwipeDirection direction);
const char* pageKeyName(PageKey key);

}  // namespace platform
