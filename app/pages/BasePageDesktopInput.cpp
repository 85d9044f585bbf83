#include "pages/BasePageViewController.h"

#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/WebPaneViewController.h"
#include "books/BookCollection.h"
#include "platform/ui/PageKeyRule.h"

namespace app {

bool BasePageViewController::pageKey(platform::PageKey key) {
    auto pane = std::dynamic_pointer_cast<WebPaneViewController>(webPaneView1.lock());
    auto reader = rizezivorPageDelegate.lock();
    // A page still loading is at its top: Right, Left and Page Up turn it (turns pressed faster
    // than the pages load add up), Page Down waits for the text.
    if (!pane || !reader) return false;
    const bool sideways = key == platform::PageKey::Left || key == platform::PageKey::Right;
    if (sideways && reader->selectionBarHasKeyboard()) return false;
    // The pages lie in the text's reading order, as the pager lays them out (TabPageNeighbours):
    // in a right-to-left text the next chapter lies to the left, whichever way the window's
    // controls read.
    const bool rightToLeft = pane->bookCollection && pane->bookCollection->isTextDirectionRTL();
    const auto turn = platform::PageKeyRule::turn(key, pane->scrollEdges(), rightToLeft);
    if (!turn) return false;
    // A swipe to the left brings in what lies to the right: the next chapter unless the text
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
