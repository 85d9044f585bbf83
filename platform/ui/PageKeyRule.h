#pragma once

#include "platform/ui/Gestures.h"

#include <optional>

namespace platform {

/// When a page key turns the page rather than scrolling it: Page Down at the bottom, Page Up at
/// the top, Right at the right end, Left at the left end (a page that does not scroll sideways
/// is at both). The answer is the swipe it stands for: the arrows go by the picture (Right brings
/// in the page on the right), the page keys by the reading order (Page Down brings in the next
/// page, which lies on the left in a right-to-left book).
class PageKeyRule {
public:
    static std::optional<SwipeDirection> turn(PageKey key, const ScrollEdges& edges, bool rightToLeft);
};

}  // namespace platform
