#include "pages/BasePageViewController.h"

#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/WebPaneViewController.h"
#include "platform/ui/LayoutDirection.h"
#include "platform/ui/PageKeyRule.h"

namespace app {

bool BasePageViewController::pageKey(platform::PageKey key) {
    auto pane = std::dynamic_pointer_cast<WebPaneViewController>(webPaneView1.lock());
    auto reader = rizezivorPageDelegate.lock();
    // A page still loading is at its top: Right, Left and Page Up turn it (turns pressed faster
    // than the pages load add up), Page Down waits for the text.
    if (!pane || !reader) return false;
    const bool rightToLeft = platform::defaultLayoutDirectionIsRightToLeft();
    const auto turn = platform::PageKeyRule::turn(key, pane->scrollEdges(), rightToLeft);
    if (!turn) return false;
    // A swipe to the left brings in what lies to the right: the next chapter unless the book
    // reads from right to left. At a book's end the turn goes on into the next book, as a swipe's.
    const bool next = (*turn == platform::SwipeDirection::Left) != rightToLeft;
    // Page Up reads on backwards: the previous chapter from its end; the arrows go to its start.
    return reader->turnPage(next, key == platform::PageKey::PageUp);
}

bool BasePageViewController::pinchBegan(double scale) {
    adjustFontSize(PinchGesture{GestureState::Began, scale});
    return true;
}

bool BasePageViewController::pinchChanged(double scale) {
    adjustFontSize(PinchGesture{GestureState::Changed, scale});
    return true;
}

bool BasePageViewController::pinchEnded(double scale) {
    adjustFontSize(PinchGesture{GestureState::Ended, scale});
    return true;
}

}  // namespace app
