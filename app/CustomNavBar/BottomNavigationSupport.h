#pragma once

#include "common/config/menuitem/NavigationMenuItemType.h"
#include "common/text/String.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace common {
class NavigationMenuItem;
}

namespace app {

class SideNavigationBarView;

/// The bottom navigation bar of a screen and, on phones held sideways, its side bar: the app
/// definition's bottom-bar items as icon-and-caption buttons spread over a toolbar (icon-only
/// buttons in a column for the side bar), the selected one in the selected styles' colours and a
/// bold caption, captions in the interface language, and which item a tap belongs to. Items of
/// type contents or plans show only while the publication has a contents screen or plans.
/// Each owning screen makes one, builds each bar once and acts on the tapped items. Main thread only.
class BottomNavigationSupport {
public:
    /// A tap handler of a button: its identity tells the owner which button was tapped.
    struct TapHandler {
        std::function<void(TapHandler&)> action;
        int requiredTaps = 1;
        void tap() {
            if (action) action(*this);
        }
    };
    /// A button's view: the container, its icon and (bottom bar only) its caption.
    struct ButtonView {
        double width = 0;
        double height = 0;
        bool isAccessibilityElement = false;
        std::string accessibilityIdentifier;
        common::String accessibilityLabel;
        bool userInteractionEnabled = false;
        std::shared_ptr<platform::ImageView> imageView = std::make_shared<platform::ImageView>();
        double imageSide = 0;
        /// The caption; none in the side bar.
        std::shared_ptr<platform::Label> label;
        std::optional<platform::Color> labelColor;
        bool labelBold = false;
    };
    struct BottomNavBarButton {
        std::shared_ptr<common::NavigationMenuItem> item;
        std::shared_ptr<ButtonView> button;
        std::shared_ptr<TapHandler> handler;
        bool selected = false;
    };
    /// The toolbar's items: flexible spaces and the buttons' views.
    struct Toolbar {
        struct Item {
            bool flexibleSpace = false;
            std::shared_ptr<ButtonView> view;
        };
        std::vector<Item> items;
        /// The constraint that sets the bar's height; 0 without items.
        double heightConstraint = 0;
        /// The bar's background and its buttons' tint; none until the owner colours the bar.
        std::optional<platform::Color> barTintColor;
        std::optional<platform::Color> tintColor;
    };
    using Action = std::function<void(TapHandler&)>;

    BottomNavigationSupport();

    std::vector<BottomNavBarButton> bottomNavBarButtons;
    std::vector<BottomNavBarButton> sideNavBarButtons;

    bool hasBottomNavigationBar() const;
    bool isBottomButtonTypeDisplayed(const std::optional<common::NavigationMenuItemType>& type) const;
    /// Spreads the buttons over the toolbar (space, button, space, ..., button, space) after what
    /// it holds, and marks the book item selected; without items the bar's height becomes 0.
    void buildBottomNavigationBar(const Action& action, Toolbar& toolbar);
    std::optional<BottomNavBarButton> buildBottomNavigationBarButton(const std::shared_ptr<common::NavigationMenuItem>& item,
                                                                     const Action& action);
    /// Marks the first button of the type selected (with update) and colours every button,
    /// then does the same in a built side bar.
    void updateBottomNavigationBarSelection(const common::NavigationMenuItemType& selectedType, bool update = true);
    /// The captions in the interface language of the moment (the rest stays).
    void updateBottomNavigationBarCaptions();
    /// The item of the bottom button with that handler; none for a handler of no button.
    std::shared_ptr<common::NavigationMenuItem> getMenuItemPressed(const TapHandler& handler) const;

    void buildSideNavigationBar(const Action& action, SideNavigationBarView& bar);
    std::optional<BottomNavBarButton> buildSideNavigationBarButton(const std::shared_ptr<common::NavigationMenuItem>& item,
                                                                   const Action& action);
    std::shared_ptr<common::NavigationMenuItem> getSideMenuItemPressed(const TapHandler& handler) const;
    void updateSideNavigationBarSelection(const common::NavigationMenuItemType& selectedType, bool update = true);

    /// "bottomNav_"/"sideNav_" and the type's constant name ("BOOK"); "DEFAULT" without a type.
    static std::string accessibilityIdentifierFor(const char* prefix, const common::NavigationMenuItem& item);

private:
    common::String titleOf(const common::NavigationMenuItem& item) const;
    std::shared_ptr<platform::Image> iconOf(const common::NavigationMenuItem& item, int placeholderSide) const;
    static void markSelection(std::vector<BottomNavBarButton>& buttons, const common::NavigationMenuItemType& type, bool update);
};

}  // namespace app
