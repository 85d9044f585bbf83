#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "CustomNavBar/BottomNavigationSupport.h"
#include "screenkit/HtmlContentView.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Button;
}

namespace app {

class RizezivorPageDelegate;

/// The screen on which the reader picks a reading plan: the publication's plans as one list page
/// per tab, by state (started plans, plans to choose, completed plans); a tapped plan ("P-" and
/// its id) opens its plan page on its next unread day. Tabs and page are rebuilt each time the
/// screen shows, so a plan just started shows under the first tab. Under the page, the
/// publication's bottom bar with its plans button selected: another of its buttons leaves for
/// the reading screen, which then acts on it. Main thread only.
class PlanSelectionViewController : public CommonViewController {
public:
    enum class TabType { Active, Available, Completed };
    /// The text value of the tab ("active", "available", "completed").
    static common::String tabName(TabType tab);

    PlanSelectionViewController();
    ~PlanSelectionViewController() override;

    std::vector<TabType> tabSettings;
    std::size_t selectedSegment = 0;
    common::String selectedPlan{u""};
    std::weak_ptr<RizezivorPageDelegate> rizezivorController;

    BottomNavigationSupport bottomNavBarSupport;
    /// The bar's buttons and height (0 without items).
    BottomNavigationSupport::Toolbar bottomNavBarToolBar;
    /// The bottom-bar item the reader pressed to leave; none until then.
    std::shared_ptr<common::NavigationMenuItem> navItemPressed;
    /// Leaves for the reading screen with navItemPressed (the screen that opened the chooser
    /// sets it).
    std::function<void(PlanSelectionViewController&)> bottomBarPressedInPlans;
    /// A bottom-bar button pressed: none of the bar's or the plans button stays; the book button
    /// clears the back-to-plan flag; any but plans leaves with its item.
    void bottomNavButtonPressed(const BottomNavigationSupport::TapHandler& handler);
    /// The bar's colours from the publication's styles, and its plans button selected.
    void updateBottomNavigationBarColors();
    /// The colours updateBottomNavigationBarColors gave: the bar's background and its divider.
    std::optional<platform::Color> bottomBarBackground;
    std::optional<platform::Color> bottomBarDivider;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void* nativeContentWidget() override;

    /// The tabs the plans' states offer, first selected.
    void setupTabDisplays();
    void loadHtml(TabType tab);
    /// The reader chose a segment (Ctrl+Page Down and Up step through them).
    void segmentedControlIndexChanged(std::size_t segment);
    void stepTab(int step);
    void linkActivated(const common::String& address);
    /// Called after the tabs changed.
    std::function<void()> onTabsChanged;
    const HtmlContentView& content() const { return mContent; }
    /// The widgets of the GTK part.
    struct Native;

private:
    HtmlContentView mContent;
    std::shared_ptr<platform::Button> mBackButton;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
