// Screens the page presents as popovers: their wrapper and how they adapt to the window.
#include "pages/BasePageViewController.h"

#include "ApplicationCommon/Views/AdaptivePresentation.h"
#include "ApplicationCommon/Views/TraitCollection.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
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
    auto reading = reader();
    const bool tablet = reading && reading->getTraitCollection().isIpad();
    return adaptCommonScreen(presented, tablet, horizontal, vertical, AdaptiveStyle::CurrentContext);
}

void BasePageViewController::didDismissPresentedView() {
    if (presentedScreen()) dismiss(true);
}

}  // namespace app
