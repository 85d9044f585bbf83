#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace app {

/// The slide-in menu's callbacks to the reading screen, the menu's only implementer. The menu
/// and its data source hold it weakly: the reading screen owns the menu. Main thread only.
class SlideMenuDelegate {
public:
    virtual ~SlideMenuDelegate() = default;

    /// Slides the menu out and removes it.
    virtual void hideSlideMenu() = 0;
    /// Hides the menu and, once it is gone, runs the menu action of that name and index.
    virtual void menuButtonPressed(const common::String& functionName, std::int64_t menuIndex) = 0;
    /// Whether the menu offers a settings entry.
    virtual bool settingsNeeded() = 0;
};

}  // namespace app
