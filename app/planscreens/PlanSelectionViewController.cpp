/*
 * Offers the reading plans on tabs chosen by the states the plans are in, loads one generated page
 * per tab and opens the plan whose link is tapped. viewDidLoad reads the plans and connects the
 * callbacks; viewWillAppear then rebuilds the tabs and loads the first one's page. selectedSegment
 * is an index into tabSettings, so the two have to change together. Callbacks reach the screen
 * through weak pointers, since the screen itself holds them.
 */
#include "planscreens/PlanSelectionViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "context/Constants.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStyleName.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "rizezivor/config/StyleName.h"
#include "planscreens/PlanDisplayViewController.h"
#include "plans/PlansManager.h"
#include "common/text/PercentEncoding.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/plans/Plans.h"

namespace app {

using common::String;

// These words are the argument of the page factory, not text for the reader, so they must not be
// translated.
String PlanSelectionViewController::tabName(TabType tab) {
    switch (tab) {
        case TabType::Active: return u"active";
        case TabType::Available: return u"available";
        case TabType::Completed: return u"completed";
    }
    return u"";
}

PlanSelectionViewController::PlanSelectionViewController() { accessibilityIdentifier = "PlanSelection"; }

PlanSelectionViewController::~PlanSelectionViewController() = default;

void PlanSelectionViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    navigationItem().title = rizezivor ? rizezivor->getString(rizezivor::RizezivorStringId::MENU_PLANS) : String(u"Plans");
    // Read before the screen appears, because setupTabDisplays asks the plans for their states.
    PlansManager::sharedInstance().readPlansFromLocalDatabase();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mBackButton = setCustomBackButton([weak] {
        if (auto screen = weak.lock()) std::static_pointer_cast<PlanSelectionViewController>(screen)->backButtonPressedReturn();
    });
    // The bar's height as drawn; building it without items makes it 0.
    bottomNavBarToolBar.heightConstraint = 52;
    bottomNavBarSupport.buildBottomNavigationBar(
        [weak](BottomNavigationSupport::TapHandler& pressed) {
            if (auto screen = std::static_pointer_cast<PlanSelectionViewController>(weak.lock())) {
                screen->bottomNavButtonPressed(pressed);
            }
        },
        bottomNavBarToolBar);
    updateBottomNavigationBarColors();
    // The plan pages' taps set the page's location to their codes.
    mContent.pageCodesAreTaps = true;
    mContent.onLinkTapped = [weak](const String& address) {
        if (auto screen = std::static_pointer_cast<PlanSelectionViewController>(weak.lock())) screen->linkActivated(address);
    };
}

void PlanSelectionViewController::bottomNavButtonPressed(const BottomNavigationSupport::TapHandler& handler) {
    auto item = bottomNavBarSupport.getMenuItemPressed(handler);
    if (!item) return;
    // An item without a type passes both tests below and leaves the screen like another button.
    const auto& type = item->getType();
    // On the plans already.
    if (type && *type == common::NavigationMenuItemType::PLANS) return;
    if (type && *type == common::NavigationMenuItemType::BOOK) PlansManager::sharedInstance().setShowBackButton(false);
    // Stored before the callback runs, which gets only the screen and finds the item there.
    navItemPressed = item;
    if (bottomBarPressedInPlans) bottomBarPressedInPlans(*this);
}

void PlanSelectionViewController::updateBottomNavigationBarColors() {
    // Without a publication or its library the colours and the selected button stay as they were.
    if (!rizezivor || !rizezivor->getLibrary()) return;
    const auto collection = [this] { return rizezivor->getBookManager().getCurrentBookCollection(); };
    bottomBarDivider = rizezivor->getBorderColorFromStyle_bc(rizezivor::StyleName::UI_PANE1, collection());
    bottomNavBarToolBar.barTintColor = rizezivor->getBarBackgroundColor_style(common::CommonStyleName::UI_BOTTOM_NAVIGATION);
    bottomNavBarToolBar.tintColor = rizezivor->getBarButtonColor_style(common::CommonStyleName::UI_BOTTOM_NAVIGATION);
    bottomBarBackground =
        rizezivor->getBackgroundColorFromStyle(common::CommonStyleName::UI_BOTTOM_NAVIGATION, collection(), false);
    bottomNavBarSupport.updateBottomNavigationBarSelection(common::NavigationMenuItemType::PLANS);
}

void PlanSelectionViewController::viewWillAppear(bool animated) {
    CommonViewController::viewWillAppear(animated);
    setupTabDisplays();
    // With no tabs nothing is loaded, and the view keeps what it had.
    if (!tabSettings.empty()) loadHtml(tabSettings.front());
}

// A publication with one started plan and no others gets only Active; one with a single completed
// plan gets Available and Completed, since completed and stopped plans can be chosen again. The
// selection goes back to 0, which matches the front tab that viewWillAppear loads.
void PlanSelectionViewController::setupTabDisplays() {
    tabSettings.clear();
    selectedSegment = 0;
    if (rizezivor::Plans* plans = PlansManager::sharedInstance().getPlans()) {
        using rizezivor::PlanState;
        if (plans->hasPlansWithState(PlanState::STARTED)) tabSettings.push_back(TabType::Active);
        if (plans->hasPlansWithState(PlanState::AVAILABLE) || plans->hasPlansWithState(PlanState::COMPLETED) ||
            plans->hasPlansWithState(PlanState::STOPPED)) {
            tabSettings.push_back(TabType::Available);
        }
        if (plans->hasPlansWithState(PlanState::COMPLETED)) tabSettings.push_back(TabType::Completed);
    }
    if (onTabsChanged) onTabsChanged();
}

void PlanSelectionViewController::loadHtml(TabType tab) {
    if (!rizezivor || !rizezivor->getFactory()) return;
    const String html = rizezivor->getFactory()->getHtmlForPlanChooserPage(tabName(tab));
    // A null page leaves the one on show in place.
    if (html.isNull()) return;
    mContent.load(html);
}

// Does not call onTabsChanged: a clicked button already shows its new state, and stepTab, which
// moves the selection without a click, makes that call itself.
void PlanSelectionViewController::segmentedControlIndexChanged(std::size_t segment) {
    if (segment >= tabSettings.size()) return;
    selectedSegment = segment;
    loadHtml(tabSettings[segment]);
}

void PlanSelectionViewController::stepTab(int step) {
    if (tabSettings.size() < 2) return;
    const auto count = static_cast<int>(tabSettings.size());
    // The remainder of a negative number is negative in C++, hence the added count. With three
    // tabs, a step of -1 from 0 gives -1, then 2, then 2; a step of 1 from 2 gives 0. The size
    // test above also keeps count from being 0 here.
    segmentedControlIndexChanged(static_cast<std::size_t>(((static_cast<int>(selectedSegment) + step) % count + count) % count));
    if (onTabsChanged) onTabsChanged();
}

void PlanSelectionViewController::linkActivated(const String& address) {
    if (isURLLink(address)) {
        ExternalOpener::shared().open(address);
        return;
    }
    // The last part of the address is cut off before decoding, so an encoded slash stays within
    // the id: "P-a%2Fb" gives the plan "a/b". A bare "P-" is shorter than three characters and is
    // ignored, as is text that cannot be decoded.
    const String code = common::PercentEncoding::decodeStrict(address.substring(address.lastIndexOf(u'/') + 1));
    if (code.isNull() || code.size() < 3 || !code.startsWith(u"P-")) return;
    selectedPlan = code.substring(2);
    auto display = std::dynamic_pointer_cast<PlanDisplayViewController>(
        Storyboard::instantiate(Constants::PlansStoryboard, Constants::PlanDisplayViewControllerID));
    auto navigation = navigationController();
    // The cast gives null when the storyboard returns no screen or one of another type;
    // selectedPlan is set by then, but nothing opens.
    if (!display || !navigation) return;
    // The fields are filled before the push, so the new screen has its plan when it is shown.
    display->planId = selectedPlan;
    display->planDayIndex = -1;
    display->rizezivorController = rizezivorController;
    navigation->pushViewController(display, true);
}

}  // namespace app
