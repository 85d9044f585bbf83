// The reading screen's way into search: the entry screen pushed over it, told where to send
// the chosen result.

#include "reading/RizezivorViewController.h"

#include "search/SearchSelectViewController.h"
#include "platform/ui/NavigationController.h"

namespace app {

void RizezivorViewController::showSearch() {
    auto navigation = navigationController();
    if (!navigation) return;
    // Only from the reading screen itself, and once: not over an open search.
    if (navigation->topViewController().get() != this) return;
    auto entry = std::make_shared<SearchSelectViewController>();
    entry->mRizezivorController = weakSelf();
    hideStandardToolbar(false, false);
    navigation->pushViewController(entry, false);
}

}  // namespace app
