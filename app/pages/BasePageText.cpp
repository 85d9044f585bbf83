// Text size by pinching, verse moves and highlights, verse positions and the scroll direction.
#include "pages/BasePageViewController.h"

#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "webpanes/BasePaneViewController.h"
#include "common/features/CommonFeatureName.h"
#include "platform/core/Value.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace app {

using common::String;

namespace {

/// The text size before the first pinch of the run, which Ctrl+0 returns to.
std::optional<int32_t>& sizeBeforeAnyPinch() {
    static std::optional<int32_t> size;
    return size;
}

}  // namespace

void BasePageViewController::adjustFontSize(const PinchGesture& recognizer) {
    if (!rizezivor->configHasFeature(common::CommonFeatureName::PINCH_ZOOM)) return;
    if (!sizeBeforeAnyPinch()) sizeBeforeAnyPinch() = config.getFontSize();
    if (recognizer.state == GestureState::Began) pinchBeginFontSize = config.getFontSize();
    // A pinch whose start was not seen scales from the size shown, not from nothing.
    if (pinchBeginFontSize <= 0) pinchBeginFontSize = config.getFontSize();
    if (!std::isfinite(recognizer.scale)) return;
    // Clamped in floating point first, so that no scale overflows the whole number.
    const double wanted = std::trunc(pinchBeginFontSize * (0.5 * recognizer.scale + 0.5));
    auto size = static_cast<int32_t>(std::clamp(wanted, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max())));
    // A finished pinch too small to reach the next whole size (a key step or a wheel notch
    // below 20 points) still moves the size by one in its direction.
    if (recognizer.state == GestureState::Ended && size == pinchBeginFontSize && recognizer.scale != 1) {
        size = static_cast<int32_t>(pinchBeginFontSize) + (recognizer.scale > 1 ? 1 : -1);
    }
    setFontSizeAndApply(size);
}

void BasePageViewController::setFontSizeAndApply(std::int32_t size) {
    config.setFontSize(size);
    // Stored as asked; the configuration keeps it within its range.
    rizezivor->setPreference_forKey(platform::Value(static_cast<int64_t>(size)), Constants::FontSizeKey);
    updateHtmlSize();
    if (auto tabs = tabPageDelegate.lock()) tabs->setFontSizeChanged(true);
}

void BasePageViewController::updateHtmlSize() {
    if (auto pane = webPaneView1.lock()) pane->updateHtmlSize();
    if (auto pane = webPaneView2.lock(); pane && rizezivor->isTwoPaneView()) pane->updateHtmlSize();
}

void BasePageViewController::updateHtmlLineSpacing() {
    if (auto pane = webPaneView1.lock()) pane->updateHtmlLineSpacing();
    if (auto pane = webPaneView2.lock(); pane && rizezivor->isTwoPaneView()) pane->updateHtmlLineSpacing();
}

void BasePageViewController::goToVerse(const String& verseId, bool smoothScroll) {
    auto pane = webPaneView1.lock();
    if (!pane || !pane->webViewLoaded()) return;
    if (rizezivor->needToUpdateSectionHeaders) {
        updateSectionHeadings();
        rizezivor->needToUpdateSectionHeaders = false;
    }
    pane1Scrolling = true;
    pane->goToVerse(verseId, smoothScroll);
}

void BasePageViewController::highlightVerse(const String& verseId, const String& colour) {
    auto pane = webPaneView1.lock();
    if (!pane) return;
    if (!pane->webViewLoaded()) {
        // Shown once the page has loaded, rather than lost.
        highlight = true;
        pane->setPendingHighlight(verseId, colour);
        return;
    }
    pane->highlightVerse(verseId, colour);
}

void BasePageViewController::updateSectionHeadings() {
    if (auto pane = webPaneView2.lock(); pane && rizezivor->isTwoPaneView()) pane->updateSectionHeadings();
    if (auto pane = webPaneView1.lock()) pane->updateSectionHeadings();
}

// A pane that is missing (pane 2 is made only when the layout has one) is passed over.
void BasePageViewController::updateVersePositions() {
    if (auto pane = webPaneView2.lock(); pane && rizezivor->isTwoPaneView()) pane->updateVersePositions();
    if (auto pane = webPaneView1.lock()) pane->updateVersePositions();
}

void BasePageViewController::needToUpdateVersePositions() {
    if (auto pane = webPaneView2.lock(); pane && rizezivor->isTwoPaneView()) pane->needToUpdateVersePositions();
    if (auto pane = webPaneView1.lock()) pane->needToUpdateVersePositions();
}

void BasePageViewController::referenceUpdated() {
    rizezivor->needToUpdateSectionHeaders = true;
    needToUpdateVersePositions();
}

void BasePageViewController::scrollViewDidScroll(const PaneScrollView& scrollView, bool) {
    checkScrollDirection(scrollView);
}

void BasePageViewController::scrollViewWillBeginDragging(const PaneScrollView&, bool) { mDragging = true; }

void BasePageViewController::scrollViewDidEndDragging(bool, const PaneScrollView&, bool) { mDragging = false; }

void BasePageViewController::checkScrollDirection(const PaneScrollView& scrollView) {
    const double y = scrollView.contentOffsetY;
    if (mDragging) {
        auto screen = reader();
        if (y < mLastContentOffset && mLastContentOffset < scrollView.contentHeight - scrollView.frameHeight) {
            if (screen && selectedTextItems->size() == 0) screen->hideBottomNavigationBar(false);
        } else if (y > mLastContentOffset && y > 0) {
            if (screen) screen->hideBottomNavigationBar(true);
        }
    }
    mLastContentOffset = y;
}

bool BasePageViewController::lineSpacingStep(bool wider) {
    if (!rizezivor->configHasFeature(common::CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER)) return false;
    if (auto screen = reader(); screen && screen->isDisplayingContents()) return false;
    const std::int64_t wanted = static_cast<std::int64_t>(config.getLineHeight()) + (wider ? LineSpacingStep : -LineSpacingStep);
    const auto height = static_cast<std::int32_t>(
        std::clamp<std::int64_t>(wanted, config.getMinLineHeight(), config.getMaxLineHeight()));
    config.setLineHeight(height);
    rizezivor->setPreference_forKey(platform::Value(static_cast<int64_t>(height)), Constants::LineHeight);
    updateHtmlLineSpacing();
    return true;
}

bool BasePageViewController::pinchReset() {
    const auto size = sizeBeforeAnyPinch();
    if (size) setFontSizeAndApply(*size);
    return true;
}

}  // namespace app
