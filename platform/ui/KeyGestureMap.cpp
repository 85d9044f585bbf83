/*
 * Maps one key press and its modifiers to a gesture value, keeping no state. Modifier groups are
 * tested from Ctrl+Alt through Ctrl, Alt and Shift to bare keys, and each group returns, so a
 * press never falls through to a later one. A press that matches nothing gives a default Gesture,
 * whose kind is None.
 */
#include "platform/ui/KeyGestureMap.h"

namespace platform {

namespace {

// The swipe and pageKey fields keep their defaults here, so they mean something only when kind is
// Swipe or PageKey.
KeyGestureMap::Gesture make(KeyGestureMap::Kind kind) {
    KeyGestureMap::Gesture gesture;
    gesture.kind = kind;
    return gesture;
}

KeyGestureMap::Gesture swipe(SwipeDirection direction) {
    auto gesture = make(KeyGestureMap::Kind::Swipe);
    gesture.swipe = direction;
    return gesture;
}

KeyGestureMap::Gesture pageKey(PageKey key) {
    auto gesture = make(KeyGestureMap::Kind::PageKey);
    gesture.pageKey = key;
    return gesture;
}

KeyGestureMap::Gesture zoomKey(KeyGestureMap::Key key) {
    switch (key) {
        case KeyGestureMap::Key::Plus: return make(KeyGestureMap::Kind::ZoomIn);
        case KeyGestureMap::Key::Minus: return make(KeyGestureMap::Kind::ZoomOut);
        case KeyGestureMap::Key::Zero: return make(KeyGestureMap::Kind::ZoomReset);
        default: return {};
    }
}

}  // namespace

KeyGestureMap::Gesture KeyGestureMap::translate(Key key, Modifiers modifiers) {
    // Shift goes with Ctrl+plus on most layouts, so it does not change the zoom keys.
    if (modifiers.control && modifiers.alt) {
        if (key == Key::Plus) return make(Kind::LineSpacingUp);
        if (key == Key::Minus) return make(Kind::LineSpacingDown);
        return {};
    }
    // Ctrl with a key other than these three ends here: Ctrl+Left gives None, not a page key.
    if (modifiers.control) return zoomKey(key);
    if (modifiers.alt) {
        if (modifiers.shift) return {};
        if (key == Key::Left) return swipe(SwipeDirection::Right);
        if (key == Key::Right) return swipe(SwipeDirection::Left);
        return {};
    }
    // F10 needs Shift; alone it reaches the default below and gives None.
    if (modifiers.shift) return key == Key::F10 ? make(Kind::LongPress) : Gesture{};
    switch (key) {
        case Key::Left: return pageKey(PageKey::Left);
        case Key::Right: return pageKey(PageKey::Right);
        case Key::PageUp: return pageKey(PageKey::PageUp);
        case Key::PageDown: return pageKey(PageKey::PageDown);
        case Key::F9: return make(Kind::EdgePan);
        case Key::Menu: return make(Kind::LongPress);
        case Key::Escape: return make(Kind::Back);
        default: return {};
    }
}

}  // namespace platform
