// The reading screen's side of its highlight colour bar (ReadingColorBar): what the bar's
// choices do to the selection, and the selection bars that take the keyboard.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingSelectionActions.h"

#include "actionbar/ActionBarGtk.h"
#include "screenkit/ReadingScreenViews.h"

namespace app {

ReadingColorBar& RizezivorViewController::colorBar() {
    if (!mColorBar) {
        ReadingColorBar::Host host;
        std::weak_ptr<RizezivorViewController> weak = weakSelf();
        host.shown = [weak] {
            auto screen = weak.lock();
            const ReadingScreenViews* shown = screen ? screen->views() : nullptr;
            return shown && !shown->colorBarHidden;
        };
        host.highlight = [weak](const common::String& colour) {
            if (auto screen = weak.lock()) screen->selectionActions().colorButtonPressed(colour);
        };
        host.clear = [weak] {
            if (auto screen = weak.lock()) screen->selectionActions().clearHighlightingPressed();
        };
        host.close = [weak] {
            auto screen = weak.lock();
            if (!screen) return;
            // The keyboard goes back to the page while no bar shows, then the actions come back.
            screen->hideColorBar(true);
            screen->actionBarVisibleUpdate();
        };
        mColorBar = std::make_unique<ReadingColorBar>(std::move(host));
    }
    return *mColorBar;
}

const ColorBarItems& RizezivorViewController::colorBarItems() const {
    static const ColorBarItems none;
    return mColorBar ? mColorBar->items() : none;
}

void RizezivorViewController::giveSelectionBarTheKeyboard() {
    const ReadingScreenViews* shown = views();
    if (!shown) return;
    if (!shown->colorBarHidden && mColorBar && mColorBar->madeWidget()) {
        ReadingKeyboard::focusBar(mColorBar->madeWidget());
    } else if (!shown->actionBarHidden && mSelectionActions->actionBarWidget()) {
        mSelectionActions->actionBarWidget()->takeKeyboard();
    }
}

bool RizezivorViewController::selectionBarHasKeyboard() const { return mKeyboard && mKeyboard->inBar(); }

std::vector<ReadingKeyboard::Host::Bar> RizezivorViewController::keyboardBars() {
    const ReadingScreenViews* shown = views();
    std::vector<ReadingKeyboard::Host::Bar> bars;
    // Looked at twice a turn; the bar is drawn again at each change of its model, not here.
    if (auto* widget = mSelectionActions->actionBarWidget()) bars.push_back({widget->madeWidget(), shown && !shown->actionBarHidden});
    if (mColorBar && mColorBar->madeWidget()) bars.push_back({mColorBar->madeWidget(), shown && !shown->colorBarHidden});
    return bars;
}

}  // namespace app
