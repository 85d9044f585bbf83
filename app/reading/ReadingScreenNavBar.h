#pragma once

// The reading screen's own navigation bar and every button it can carry, made once when the
// screen's view loads (ReadingTopBar.cpp) and drawn by its GTK part
// (ReadingTopBarGtk.cpp).

#include "CustomNavBar/CustomNavigationBar.h"
#include "CustomNavBar/NavBarButton.h"
#include "CustomNavBar/NavRightButton.h"
#include "common/text/String.h"

#include <memory>
#include <vector>

namespace app {

class NavMoreDropDownTableViewController;

struct ReadingScreenNavBar {
    std::shared_ptr<CustomNavigationBar> customNavBar;
    std::shared_ptr<NavBarButton> navBookButton;
    std::shared_ptr<NavBarButton> navChapterButton;
    std::shared_ptr<NavBarButton> navMenuButton;
    std::shared_ptr<NavBarButton> navSearchButtonView;
    std::shared_ptr<NavBarButton> navFontButtonView;
    std::shared_ptr<NavBarButton> navLayoutButtonView;
    std::shared_ptr<NavBarButton> navAudioButton;
    std::shared_ptr<NavBarButton> navAudioOffButton;
    std::shared_ptr<NavBarButton> navFullscreenButton;
    std::shared_ptr<NavBarButton> navMoreButton;
    std::shared_ptr<NavBarButton> navContentsTitleButton;
    /// The home button: a tap goes home, a long press (secondary click) to the first contents
    /// screen.
    std::shared_ptr<NavBarButton> homeButtonCustomButton;
    /// The right-hand actions that did not fit, in their order: the rows of the More drop-down.
    std::vector<NavRightButton> moreDropdownText;
    /// The More drop-down while it is shown.
    std::weak_ptr<NavMoreDropDownTableViewController> moreDropdown;
    /// Right-hand rebuilds asked for and not yet run.
    int pendingRightRebuilds = 0;

    /// The GTK part's state; none without a window.
    struct Widgets;
    std::shared_ptr<Widgets> widgets;
};

}  // namespace app
