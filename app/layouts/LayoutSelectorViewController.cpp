#include "layouts/LayoutSelectorViewController.h"

#include "layouts/CommonLayoutConfigViewController.h"
#include "platform/core/MainQueue.h"

#include <chrono>

namespace app {

LayoutSelectorViewController::LayoutSelectorViewController() { navigationItem().title = u"Collections"; }

void LayoutSelectorViewController::setReturn_bcID(const common::String& bcId) {
    if (auto page = parentPage.lock()) {
        page->setEntry_entryNumber_bcId(index, bcId);
        page->displayContent();
    }
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    platform::mainQueue().postDelayed(std::chrono::milliseconds(100), [weak] {
        if (auto list = weak.lock()) list->dismiss(true);
    });
}

}  // namespace app
