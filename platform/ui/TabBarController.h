#pragma once

#include "platform/ui/Screen.h"

#include <memory>
#include <vector>

namespace platform {

/// A screen that shows one of several screens, picked by tabs.
class TabBarController : public Screen {
public:
    void setViewControllers(std::vector<std::shared_ptr<Screen>> screens);
    const std::vector<std::shared_ptr<Screen>>& viewControllers() const { return mScreens; }
    /// Picks a tab; outside the list no tab is selected.
    void setSelectedIndex(int index) { mSelected = index; }
    /// The screen of the selected tab, none when no tab is selected.
    std::shared_ptr<Screen> selectedViewController() const;

private:
    std::vector<std::shared_ptr<Screen>> mScreens;
    int mSelected = 0;
};

}  // namespace platform
