/*
 * Collects the screens with unsaved text that can be reached from a root. The walk keeps its own
 * stack instead of recursing and takes the newest entry first, so the results are in visiting
 * order, not in the order of tabs or pages.
 */
#include "ApplicationCommon/Views/UnsavedText.h"

#include "platform/ui/NavigationController.h"
#include "platform/ui/PageViewController.h"
#include "platform/ui/TabBarController.h"

#include <algorithm>

namespace app {

std::vector<std::shared_ptr<UnsavedText>> unsavedTextUnder(const std::shared_ptr<platform::Screen>& root) {
    std::vector<std::shared_ptr<UnsavedText>> found;
    std::vector<std::shared_ptr<platform::Screen>> seen;
    std::vector<std::shared_ptr<platform::Screen>> waiting{root};
    // Bounded: a container holding itself must not loop forever.
    constexpr std::size_t MaxScreens = 256;
    while (!waiting.empty() && seen.size() < MaxScreens) {
        auto screen = waiting.back();
        waiting.pop_back();
        // Null entries are expected, as when a screen presents nothing. A screen reached by two
        // routes, say as shown child and as a stack entry, is counted once.
        if (!screen || std::find(seen.begin(), seen.end(), screen) != seen.end()) continue;
        seen.push_back(screen);
        if (auto text = std::dynamic_pointer_cast<UnsavedText>(screen); text && text->hasUnsavedText()) found.push_back(text);
        waiting.push_back(screen->presentedScreen());
        waiting.push_back(screen->shownChildScreen());
        // Pushes the whole stack, so a screen covered by others is searched too.
        if (auto* navigation = dynamic_cast<platform::NavigationController*>(screen.get())) {
            for (const auto& inside : navigation->viewControllers()) waiting.push_back(inside);
        }
        if (auto* tabs = dynamic_cast<platform::TabBarController*>(screen.get())) {
            for (const auto& inside : tabs->viewControllers()) waiting.push_back(inside);
        }
        if (auto* pager = dynamic_cast<platform::PageViewController*>(screen.get())) {
            for (const auto& inside : pager->viewControllers()) waiting.push_back(inside);
        }
    }
    return found;
}

}  // namespace app
