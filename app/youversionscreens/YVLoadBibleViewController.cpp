/*
 * Runs the adding of one chosen Bible as a screen of its own. Loading sets the title, the back
 * button and the spinner; appearing hands the Bible to the shared manager, whose answer comes back
 * through a callback. Success and failure both end in loadComplete, which cuts the navigation
 * stack back.
 */
#include "youversionscreens/YVLoadBibleViewController.h"

#include "context/Vedodurod.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "layouts/LayoutDelegate.h"
#include "platform/ui/NavigationController.h"

namespace app {

using common::String;

String YVLoadBibleViewController::addingText() const {
    return interfaceText(rizezivor::RizezivorStringId::YOUVERSION_ADDING_BIBLE, u"Adding");
}

String YVLoadBibleViewController::bibleName() const { return bible ? bible->getBibleLabel() : String(u""); }

void YVLoadBibleViewController::viewDidLoad() {
    YVBaseViewController::viewDidLoad();
    navigationItem().title = interfaceText(rizezivor::RizezivorStringId::YOUVERSION_BIBLES_TITLE, u"Select Version");
    // The handler holds the screen weakly, so it does not keep the screen alive by itself, and a
    // press after the screen is gone does nothing.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    setCustomBackButton([weak] {
        if (auto screen = std::dynamic_pointer_cast<YVLoadBibleViewController>(weak.lock())) screen->backButtonPressedReturn();
    });
    startActivityIndicator();
}

void YVLoadBibleViewController::viewDidAppear(bool animated) {
    YVBaseViewController::viewDidAppear(animated);
    if (!bible) return;
    // The callback owns a reference to the screen, so its members can still be used if the reader
    // leaves before the answer arrives.
    auto self = std::static_pointer_cast<YVLoadBibleViewController>(shared_from_this());
    YouVersionManager::shared().addBookCollection(*bible, [self](const YouVersionManager::AddOutcome& outcome) {
        if (!outcome.error.isNull()) {
            self->stopActivityIndicator();
            self->reportFailure(outcome.error);
        }
        self->loadComplete();
    });
}

void YVLoadBibleViewController::loadComplete() {
    auto navigation = navigationController();
    if (!navigation) return;
    const auto& stack = navigation->viewControllers();
    // The reader may have gone back while the adding ran; cutting the stack then would close
    // screens opened since.
    if (std::find(stack.begin(), stack.end(), shared_from_this()) == stack.end()) return;
    for (std::size_t i = 0; i < stack.size(); ++i) {
        if (auto layout = std::dynamic_pointer_cast<LayoutDelegate>(stack[i])) {
            layout->refreshContent();
            // The end iterator is exclusive, hence the + 1: a layout at index 1 of a stack of four
            // leaves indexes 0 and 1.
            navigation->setViewControllers({stack.begin(), stack.begin() + static_cast<long>(i) + 1}, true);
            return;
        }
    }
    if (!stack.empty()) navigation->setViewControllers({stack.front()}, true);
}

}  // namespace app
