/*
 * Decides whether a page key turns the page, which needs the view to be at the matching scroll
 * edge. Left and Right name sides and ignore the layout direction; Page Down and Page Up follow
 * reading order, so right-to-left mirrors them.
 */
#include "platform/ui/PageKeyRule.h"

namespace platform {

std::optional<SwipeDirection> PageKeyRule::turn(PageKey key, const ScrollEdges& edges, bool rightToLeft) {
    const SwipeDirection next = rightToLeft ? SwipeDirection::Right : SwipeDirection::Left;
    const SwipeDirection previous = rightToLeft ? SwipeDirection::Left : SwipeDirection::Right;
    switch (key) {
        case PageKey::Right: return edges.atRight ? std::optional(SwipeDirection::Left) : std::nullopt;
        case PageKey::Left: return edges.atLeft ? std::optional(SwipeDirection::Right) : std::nullopt;
        case PageKey::PageDown: return edges.atBottom ? std::optional(next) : std::nullopt;
        case PageKey::PageUp: return edges.atTop ? std::optional(previous) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace platform
