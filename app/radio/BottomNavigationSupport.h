#pragma once

#include "pages/LayoutConstraint.h"
#include "platform/ui/Button.h"

#include <functional>
#include <memory>
#include <vector>

namespace common {
class NavigationMenuItem;
class NavigationMenuItemType;
}  // namespace common

namespace app {

/// The buttons of a bottom navigation bar, with the bar's colours.
struct BottomToolbar {
    std::vector<std::shared_ptr<platform::Button>> buttons;
    std::optional<platform::Color> barTintColor;
    std::optional<platform::Color> tintColor;
    /// The button shown as selected; none before the bar is built.
    std::shared_ptr<platform::Button> selected;
};

/// Builds a screen's bottom navigation bar from the app definition's bottom-bar items: one
/// button per item, each sending the bar's action with itself; the book item is shown
/// selected. One per screen; main thread only.
class BottomNavigationSupport {
public:
    using Action = std::function<void(const platform::Button& pressed)>;

    /// Without bottom-bar items the bar's height becomes 0 and nothing more is built.
    void buildBottomNavigationBar(Action action, BottomToolbar& toolbar, LayoutConstraint& heightConstraint);
    /// The item of the bar button pressed; none for a button that is not one of the bar's.
    std::shared_ptr<common::NavigationMenuItem> getMenuItemPressed(const platform::Button& button) const;
    /// Shows the button of the first item of that type as the selected one.
    void updateBottomNavigationBarSelection_selectedType(const common::NavigationMenuItemType& type);

private:
    struct Entry {
        std::shared_ptr<platform::Button> button;
        std::shared_ptr<common::NavigationMenuItem> item;
    };
    std::vector<Entry> mEntries;
    BottomToolbar* mToolbar = nullptr;
};

}  // namespace app
