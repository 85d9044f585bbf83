// Linked scrolling of a two-pane page: the pane the reader scrolls leads; once it has come to
// rest (after a short delay, longer when verse positions had to be measured again) its place in
// the text, taken from its book's verse positions, is where the other pane goes. Scroll steps
// only test flags; the place is worked out once per gesture.
#include "pages/RizezivorPageViewController.h"

#include "books/Book.h"
#include "context/Vedodurod.h"
#include "books/LayoutSettings.h"
#include "webpanes/WebPaneViewController.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/misc/ScrollPosition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

/// An offset as the book takes it: a whole number within 32 bits (0 for one that is not finite).
std::int32_t wholeScrollOffset(double offset) {
    if (!std::isfinite(offset)) return 0;
    const double clamped = std::clamp(offset, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                      static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    return static_cast<std::int32_t>(std::trunc(clamped));
}

/// Where the pane's page stands for that offset, by its book's verse positions; none without
/// a pane, collection or book.
std::shared_ptr<rizezivor::ScrollPosition> paneScrollPosition(const std::shared_ptr<BasePaneViewController>& pane,
                                                              std::int32_t offset) {
    auto book = pane && pane->bookCollection ? pane->getBook() : nullptr;
    return book ? book->getCurrentScrollPosition_yPosition(offset) : nullptr;
}

/// Whether the pane's book is measuring its verse positions now: its scroll positions are not to
/// be had until the page has posted them all.
bool measuring(const std::shared_ptr<BasePaneViewController>& pane) {
    auto book = pane && pane->bookCollection ? pane->getBook() : nullptr;
    return book && book->mUpdatingVersePositions;
}

void followScrollPosition(const std::shared_ptr<BasePaneViewController>& pane,
                          const std::shared_ptr<rizezivor::ScrollPosition>& position) {
    if (auto web = std::dynamic_pointer_cast<WebPaneViewController>(pane)) web->scrollToPosition(position);
}

}  // namespace

bool RizezivorPageViewController::panesLinked() const {
    return rizezivor->isTwoPaneView() && LayoutSettings::sharedInstance()->hasLinkPanesFeature();
}

void RizezivorPageViewController::scrollViewDidScroll(const PaneScrollView& scrollView, bool pane1) {
    if (!panesLinked()) {
        checkScrollDirection(scrollView);
        return;
    }
    if (rizezivor->needToUpdateSectionHeaders) {
        updateSectionHeadings();
        // Measured now: the next steps need not measure them again.
        rizezivor->needToUpdateSectionHeaders = false;
    }
    // The follower's steps during its jump, and steps while no pane leads, leave the bars alone.
    if ((pane1 && pane1Scrolling) || (!pane1 && pane2Scrolling)) checkScrollDirection(scrollView);
}

void RizezivorPageViewController::scrollViewWillBeginDragging(const PaneScrollView& scrollView, bool pane1) {
    BasePageViewController::scrollViewWillBeginDragging(scrollView, pane1);
    if (!panesLinked()) return;
    if (pane1) {
        pane1Scrolling = true;
    } else {
        pane2Scrolling = true;
    }
}

void RizezivorPageViewController::scrollViewDidEndDragging(bool willDecelerate, const PaneScrollView& scrollView,
                                                           bool pane1) {
    BasePageViewController::scrollViewDidEndDragging(willDecelerate, scrollView, pane1);
    // A fling follows once it has come to rest.
    if (panesLinked() && !willDecelerate) scrollToPosition(scrollView, pane1);
}

void RizezivorPageViewController::scrollViewDidEndDecelerating(const PaneScrollView& scrollView, bool pane1) {
    if (panesLinked()) scrollToPosition(scrollView, pane1);
}

void RizezivorPageViewController::scrollViewDidEndScrollingAnimation(const PaneScrollView& scrollView, bool pane1) {
    if (panesLinked()) scrollToPosition(scrollView, pane1);
}

void RizezivorPageViewController::scrollToPosition(const PaneScrollView& scrollView, bool pane1) {
    auto first = webPaneView1.lock();
    auto second = webPaneView2.lock();
    // Both are asked: each pane measures its own page when its positions are stale.
    const bool firstMeasures = first && first->updateVersePositionCheck();
    const bool secondMeasures = second && second->updateVersePositionCheck();
    const auto delay = firstMeasures || secondMeasures ? FollowDelayMeasuring : FollowDelay;
    followWhenMeasured(delay, pane1, scrollView.contentOffsetY);
}

void RizezivorPageViewController::followWhenMeasured(std::chrono::milliseconds delay, bool pane1, double reportedOffset) {
    std::weak_ptr<RizezivorPageViewController> weak =
        std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    platform::mainQueue().postDelayed(delay, [weak, pane1, reportedOffset] {
        auto page = weak.lock();
        if (!page) return;
        auto leader = (pane1 ? page->webPaneView1 : page->webPaneView2).lock();
        auto follower = (pane1 ? page->webPaneView2 : page->webPaneView1).lock();
        bool& leading = pane1 ? page->pane1Scrolling : page->pane2Scrolling;
        if (!leading) return;
        // A measurement still running (a loaded machine's page takes its time over it) would give
        // a place from a list half filled, or none: the follower waits for its end, which comes
        // at the latest with the measurement's own time-out.
        if (measuring(leader) || measuring(follower)) {
            page->followWhenMeasured(FollowDelay, pane1, reportedOffset);
            return;
        }
        // Where the leader stands now, not where it stood when it came to rest.
        double offset = reportedOffset;
        if (auto web = std::dynamic_pointer_cast<WebPaneViewController>(leader)) {
            if (auto now = web->currentScrollView()) offset = now->contentOffsetY;
        }
        page->panesp = paneScrollPosition(leader, wholeScrollOffset(offset));
        // Cleared before the follower moves, so that its own scrolling leads nowhere.
        leading = false;
        followScrollPosition(follower, page->panesp);
    });
}

void RizezivorPageViewController::syncScrollPositionsAfterTransition() {
    if (!panesLinked() || !panesp) return;
    updateSectionHeadings();
    updateVersePositions();
    auto second = webPaneView2.lock();
    if (!measuring(second)) {
        followScrollPosition(second, panesp);
        return;
    }
    // Positions being measured would send pane 2 to its top: it goes back once they are in.
    returnWhenMeasured(FollowDelayMeasuring);
}

void RizezivorPageViewController::returnWhenMeasured(std::chrono::milliseconds delay) {
    std::weak_ptr<RizezivorPageViewController> weak =
        std::static_pointer_cast<RizezivorPageViewController>(shared_from_this());
    platform::mainQueue().postDelayed(delay, [weak] {
        auto page = weak.lock();
        if (!page) return;
        auto second = page->webPaneView2.lock();
        if (measuring(second)) {
            page->returnWhenMeasured(FollowDelay);
            return;
        }
        followScrollPosition(second, page->panesp);
    });
}

}  // namespace app
