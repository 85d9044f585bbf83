#pragma once

// The reading screen's drawer and song selector, shared by its model part
// (RizezivorViewControllerNavigation.cpp) and its GTK part (RizezivorViewControllerNavigationGtk.cpp).

#include "reading/RizezivorViewController.h"

#include "drawer/SlideBackgroundViewController.h"
#include "drawer/SlideMenuViewController.h"
#include "songbook/SongListViewController.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/BarButtonItem.h"

#include <memory>

namespace app {

struct RizezivorViewController::Navigation {
    /// How long the drawer takes to leave, and the dimming behind it to come and go.
    static constexpr std::chrono::milliseconds SlideDuration{300};
    /// The dimming behind the open drawer: black at this opacity.
    static constexpr double DimOpacity = 0.6;

    std::shared_ptr<SlideMenuViewController> drawer;
    std::shared_ptr<SlideBackgroundViewController> background;
    /// From the start of the opening to the start of the closing.
    bool drawerVisible = false;
    /// The drawer is on screen (open, or leaving).
    bool drawerShown = false;
    /// The dimming asked for now: DimOpacity while open, 0 while leaving or away.
    double dimOpacity = 0;
    platform::MainQueue::TaskId closing = 0;
    std::shared_ptr<SongListViewController> songList;

    /// The GTK part's state (RizezivorViewControllerNavigationGtk.cpp); none without a window.
    struct Widgets;
    std::shared_ptr<Widgets> widgets;
};

}  // namespace app
