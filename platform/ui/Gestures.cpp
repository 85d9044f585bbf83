#include "platform/ui/Gestures.h"

namespace platform {

const char* swipeDirectionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Left: return "left";
        case SwipeDirection::Right: return "right";
        case SwipeDirection::Up: return "up";
        case SwipeDirection::Down: return "down";
    }
    return "left";
}

const char* pageKeyName(PageKey key) {
    switch (key) {
        case PageKey::Left: return "left";
        case PageKey::Right: return "right";
        case PageKey::PageUp: return "page-up";
        case PageKey::PageDown: return "page-down";
    }
    return "left";
}

}  // namespace platform
