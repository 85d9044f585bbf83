/*
 * Turns the app definition's bottom-bar items into buttons and remembers which item belongs to
 * which button. The build fills the caller's toolbar and keeps a pointer to it for later selection
 * changes, so the toolbar must live as long as those calls are made.
 */
#include "radio/BottomNavigationSupport.h"

#include "context/Vedodurod.h"
#include "common/appdef/AppConfig.h"
#include "common/config/menuitem/NavigationMenuItem.h"
#include "common/config/menuitem/NavigationMenuItemType.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "ios/AppLibraryIOS.h"

namespace app {

void BottomNavigationSupport::buildBottomNavigationBar(Action action, BottomToolbar& toolbar,
                                                       LayoutConstraint& heightConstraint) {
    // Cleared first, so building again does not leave old buttons beside the new ones.
    mEntries.clear();
    mToolbar = &toolbar;
    toolbar.buttons.clear();
    toolbar.selected.reset();
    auto context = Vedodurod::sharedInstance();
    if (!context || !context->getLibrary() || !context->getLibrary()->getAppConfig().hasBottomNavigationItem()) {
        heightConstraint.constant = 0;
        return;
    }
    for (const auto& item : context->getLibrary()->getAppConfig().getBottomNavigationItems()) {
        if (!item) continue;
        auto button = std::make_shared<platform::Button>();
        button->title = item->getTitle().getFirstText();
        // A raw pointer, because the button stores this action: a shared one would make the button
        // keep itself alive.
        const platform::Button* self = button.get();
        button->addAction([action, self] {
            if (action) action(*self);
        });
        toolbar.buttons.push_back(button);
        mEntries.push_back({button, item});
    }
    updateBottomNavigationBarSelection_selectedType(common::NavigationMenuItemType::BOOK);
}

std::shared_ptr<common::NavigationMenuItem> BottomNavigationSupport::getMenuItemPressed(
    const platform::Button& button) const {
    // Matches by address, not title, so two buttons with equal titles stay distinct.
    for (const auto& entry : mEntries) {
        if (entry.button.get() == &button) return entry.item;
    }
    return nullptr;
}

void BottomNavigationSupport::updateBottomNavigationBarSelection_selectedType(const common::NavigationMenuItemType& type) {
    if (!mToolbar) return;
    // Without an item of that type the earlier selection stays.
    for (const auto& entry : mEntries) {
        if (entry.item->getType() == type) {
            mToolbar->selected = entry.button;
            return;
        }
    }
}

}  // namespace app
