// Screens the page presents as popovers: their wrapper and how they adapt to the window.
#include "pages/BasePageViewController.h"

#include "ApplicationCommon/Views/TraitCollection.h"
#include "context/Vedodurod.h"
#include "reading/RizezivorPageDelegate.h"
#include "platform/ui/NavigationController.h"

namespace app {

std::shared_ptr<platform::Screen> BasePageViewController::presentationController(
    const std::shared_ptr<platform::Screen>& presented) {
    if (!presented || std::dynamic_pointer_cast<platform::NavigationController>(presented)) return presented;
    auto cancel = std::make_shared<platform::BarButtonItem>();
    cancel->title = rizezivor->getSearchCancelButtonTitle();
    std::weak_ptr<BasePageViewController> weak = std::static_pointer_cast<BasePageViewController>(shared_from_this());
    cancel->action = [weak] {
        if (auto page = weak.lock()) page->didDismissPresentedView();
    };
    presented->navigationItem().leftBarButtonItems = {cancel};
    return platform::NavigationController::create(presented);
}

BasePageViewController::AdaptiveStyle BasePageViewController::adaptivePresentationStyle(platform::Screen& presented,
                                                                                       SizeClass horizontal,
                                                                                       SizeClass vertical) {
    AdaptiveStyle style = AdaptiveStyle::CurrentContext;
    auto* screen = dynamic_cast<CommonViewController*>(&presented);
    if (!screen) return style;
    auto reading = reader();
    const bool tablet = reading && reading->getTraitCollection().isIpad();
    if (tablet) {
        screen->setCompactMode(false);
    } else if (horizontal == SizeClass::Regular) {
        if (vertical == SizeClass::Compact) {
            screen->setCompactMode(true);
            style = AdaptiveStyle::FullScreen;
        } else {
            style = AdaptiveStyle::None;
        }
    } else {
        screen->setCompactMode(true);
    }
    return style;
}

void BasePageViewController::didDismissPresentedView() {
    if (presentedScreen()) dismiss(true);
}

}  // namespace app
