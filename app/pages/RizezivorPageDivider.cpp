// Dragging the divider of a two-pane page: a press on its grip starts the drag (page turning
// stops meanwhile), every move gives pane 2 the share of the page beyond the pointer, and the
// release stores that share in the reader's preferences. A cancelled drag stores nothing and
// puts the share back.
#include "pages/RizezivorPageViewController.h"

#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"

namespace app {

void RizezivorPageViewController::touchesBegan(platform::Point location) {
    if (!rizezivor->isTwoPaneView()) return;
    const platform::Rect& grip = paneDividerButton->frame;
    const bool onGrip = location.x >= grip.x && location.x <= grip.x + grip.width && location.y >= grip.y &&
                        location.y <= grip.y + grip.height;
    if (!onGrip) return;
    if (auto tabs = tabPageDelegate.lock()) tabs->disablePageScrolling(true);
    mShareBeforeDrag = rizezivor->getLowerPanePercent();
    mDividerMoveInProgress = true;
}

void RizezivorPageViewController::touchesMoved(platform::Point location) {
    if (!rizezivor->isTwoPaneView() || !mDividerMoveInProgress) return;
    setPercent(location, false);
}

void RizezivorPageViewController::touchesEnded(platform::Point location) {
    if (!rizezivor->isTwoPaneView() || !mDividerMoveInProgress) return;
    setPercent(location, true);
    if (auto tabs = tabPageDelegate.lock()) tabs->disablePageScrolling(false);
    mDividerMoveInProgress = false;
}

void RizezivorPageViewController::touchesCancelled() {
    if (!mDividerMoveInProgress) return;
    mDividerMoveInProgress = false;
    rizezivor->setLowerPanePercent_percent_setPref(mShareBeforeDrag, false);
    if (auto tabs = tabPageDelegate.lock()) tabs->disablePageScrolling(false);
    setNeedsLayout();
}

void RizezivorPageViewController::setPercent(platform::Point location, bool final) {
    const double width = view->frame.width;
    const double height = view->frame.height;
    const bool sideBySide =
        traitCollection.verticalSizeClass == SizeClass::Compact || (traitCollection.isIpad() && height < width);
    const double length = sideBySide ? width : height;
    // A page without a size has no share to give.
    if (!(length > 0)) return;
    const double fraction = sideBySide ? (width - location.x) / width : (height - location.y) / height;
    // The context keeps the share within its bounds, so that neither pane vanishes.
    rizezivor->setLowerPanePercent_percent_setPref(fraction, final);
    setNeedsLayout();
}

}  // namespace app
