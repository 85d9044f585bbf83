/*
 * Turns pages for code and for the reader through one path, showPages, which swaps the list and
 * sends the appearance calls before it returns. Calls from code go through setViewControllers,
 * which checks the list and reports through a queued completion. A swipe skips that check and the
 * queue and tells the delegate instead, so the delegate hears only of swipes.
 */
#include "platform/ui/PageViewController.h"

#include "common/lang/Log.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/ScreenRenderer.h"

#include <string>

namespace platform {

void PageViewController::setViewControllers(Pages pages, Direction direction, bool animated, Completion completion) {
    // One null page refuses the whole list, since showPages dereferences every page and takes
    // front() of the list.
    bool accepted = !pages.empty();
    for (const auto& page : pages) accepted = accepted && page != nullptr;
    if (!accepted) {
        KAV_LOG_WARNING("refused: no pages to show");
    } else {
        showPages(std::move(pages), direction, animated);
    }
    // The completion alone goes to the queue: it never keeps the pager alive.
    if (completion) mainQueue().post([completion = std::move(completion), accepted] { completion(accepted); });
}

void PageViewController::showPages(Pages pages, Direction direction, bool animated) {
    // Null while no shared_ptr owns the pager; the pages then keep the parent they had.
    auto self = weak_from_this().lock();
    // This reference keeps the old page alive once mPages is replaced, for its disappearance calls
    // below.
    auto oldFirst = mPages.empty() ? nullptr : mPages.front();
    for (const auto& page : pages) {
        if (self) page->setParent(self);
    }
    mPages = std::move(pages);
    mLastDirection = direction;
    auto newFirst = mPages.front();
    newFirst->loadViewIfNeeded();
    // When the first page stays the same it gets no appearance calls, yet the renderer is still
    // told, as the rest of the list may differ.
    if (oldFirst != newFirst) {
        if (oldFirst) oldFirst->viewWillDisappear(animated);
        newFirst->viewWillAppear(animated);
    }
    if (auto* r = renderer()) r->pagesChanged(*this, animated);
    if (oldFirst != newFirst) {
        newFirst->viewDidAppear(animated);
        if (oldFirst) oldFirst->viewDidDisappear(animated);
    }
}

void PageViewController::goToNextPage(bool animated, Completion completion) {
    if (mPages.empty() || dataSource == nullptr) return;
    auto next = dataSource->pageAfter(*this, mPages.front());
    if (!next) return;
    setViewControllers({next}, Direction::Forward, animated, std::move(completion));
}

void PageViewController::goToPreviousPage(bool animated, Completion completion) {
    if (mPages.empty() || dataSource == nullptr) return;
    auto previous = dataSource->pageBefore(*this, mPages.front());
    if (!previous) return;
    setViewControllers({previous}, Direction::Forward, animated, std::move(completion));
}

void PageViewController::goToSpecificPage(std::ptrdiff_t index, const Pages& ofViewControllers) {
    // The index is signed so that -1 is caught here instead of becoming a huge size_t. With three
    // pages, 0 to 2 pass and 3 is refused.
    if (index < 0 || index >= static_cast<std::ptrdiff_t>(ofViewControllers.size())) {
        KAV_LOG_WARNING("goToSpecificPage: no page " + std::to_string(index) + " among " +
                        std::to_string(ofViewControllers.size()));
        return;
    }
    setViewControllers({ofViewControllers[static_cast<std::size_t>(index)]}, Direction::Forward, true);
}

bool PageViewController::swipe(Direction direction) {
    if (mPages.empty() || dataSource == nullptr) return false;
    auto current = mPages.front();
    auto neighbour = direction == Direction::Forward ? dataSource->pageAfter(*this, current)
                                                     : dataSource->pageBefore(*this, current);
    if (!neighbour) return false;
    // Copied before showPages replaces mPages, because the delegate is given the old pages
    // afterwards.
    Pages previous = mPages;
    if (delegate) delegate->willTransitionTo(*this, {neighbour});
    showPages({neighbour}, direction, true);
    if (delegate) delegate->didFinishAnimating(*this, true, previous, true);
    return true;
}

void PageViewController::viewWillAppear(bool animated) {
    // Passes the pager's own appearance on to the page on screen, whose view must be loaded first.
    if (!mPages.empty()) {
        mPages.front()->loadViewIfNeeded();
        mPages.front()->viewWillAppear(animated);
    }
}

bool PageViewController::didSwipe(SwipeDirection direction) {
    const bool vertical = mOrientation == NavigationOrientation::Vertical;
    // Swipes across the pager's axis match neither line and return false: a vertical pager leaves
    // Left and Right unhandled.
    if (vertical ? direction == SwipeDirection::Up : direction == SwipeDirection::Left) return swipe(Direction::Forward);
    if (vertical ? direction == SwipeDirection::Down : direction == SwipeDirection::Right) return swipe(Direction::Reverse);
    return false;
}

}  // namespace platform
