#pragma once

#include "platform/ui/Screen.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

/// The pager: shows one page (a screen) at a time; its data source names the pages before
/// and after a page, and the reader swipes between them. The renderer draws it over a
/// carousel. Setting pages finishes later on the main queue, as the toolkit's animation
/// does: the completion gets true then (false when the call was refused).
class PageViewController : public Screen {
public:
    enum class TransitionStyle { Scroll, PageCurl };
    enum class NavigationOrientation { Horizontal, Vertical };
    enum class Direction { Forward, Reverse };
    using Pages = std::vector<std::shared_ptr<Screen>>;
    using Completion = std::function<void(bool finished)>;

    class DataSource {
    public:
        virtual ~DataSource() = default;
        virtual std::shared_ptr<Screen> pageBefore(PageViewController& pager, const std::shared_ptr<Screen>& page) = 0;
        virtual std::shared_ptr<Screen> pageAfter(PageViewController& pager, const std::shared_ptr<Screen>& page) = 0;
    };
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// Before a swipe moves: the pages it moves to.
        virtual void willTransitionTo(PageViewController& pager, const Pages& pendingPages) {
            (void)pager;
            (void)pendingPages;
        }
        /// After a swipe: the pages shown before it, and whether it completed.
        virtual void didFinishAnimating(PageViewController& pager, bool finished, const Pages& previous,
                                        bool completed) = 0;
    };

    /// Desktop windows have no page curl: a page-curl pager changes pages without a transition.
    explicit PageViewController(TransitionStyle style = TransitionStyle::Scroll,
                                NavigationOrientation orientation = NavigationOrientation::Horizontal)
        : mStyle(style), mOrientation(orientation) {}

    TransitionStyle transitionStyle() const { return mStyle; }
    NavigationOrientation navigationOrientation() const { return mOrientation; }

    /// Not owned; the pager may be its own.
    DataSource* dataSource = nullptr;
    Delegate* delegate = nullptr;

    /// Shows the pages (the first is the one on screen). An empty list is refused (logged):
    /// the pages stay and the completion gets false.
    virtual void setViewControllers(Pages pages, Direction direction, bool animated, Completion completion = {});
    const Pages& viewControllers() const { return mPages; }
    /// The direction of the last change of pages.
    Direction lastDirection() const { return mLastDirection; }

    /// Shows the data source's page after the one shown, forward; nothing when no page is
    /// shown or none follows (the completion is then not called).
    void goToNextPage(bool animated = true, Completion completion = {});
    /// Shows the data source's page before the one shown, also in the forward direction;
    /// nothing when no page is shown or none precedes.
    void goToPreviousPage(bool animated = true, Completion completion = {});
    /// Shows the page at index of the list alone, forward, animated; an index outside the list
    /// changes nothing (logged).
    void goToSpecificPage(std::ptrdiff_t index, const Pages& ofViewControllers);

    /// The reader's swipe: shows the data source's neighbour in that direction, telling the
    /// delegate before and after; false (nothing changes) when there is none.
    bool swipe(Direction direction);

    void viewWillAppear(bool animated) override;
    /// A swipe that reaches the pager turns it: to the left or up is forward.
    bool didSwipe(SwipeDirection direction) override;

private:
    void showPages(Pages pages, Direction direction, bool animated);

    TransitionStyle mStyle;
    NavigationOrientation mOrientation;
    Pages mPages;
    Direction mLastDirection = Direction::Forward;
};

}  // namespace platform
