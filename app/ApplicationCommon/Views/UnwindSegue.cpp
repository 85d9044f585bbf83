#include "ApplicationCommon/Views/UnwindSegue.h"

#include "common/lang/Log.h"
#include "platform/ui/NavigationController.h"

#include <vector>

namespace app {

namespace {

/// The screens an unwind from `source` may land in, in the order they are asked.
std::vector<std::shared_ptr<platform::Screen>> unwindCandidates(platform::Screen& source) {
    std::vector<std::shared_ptr<platform::Screen>> found;
    std::shared_ptr<platform::Screen> container = source.shared_from_this();
    if (auto navigation = source.navigationController()) {
        const auto& stack = navigation->viewControllers();
        bool below = false;
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
            if (below) found.push_back(*it);
            if (it->get() == &source) below = true;
        }
        container = navigation;
    }
    for (auto presenter = container->presentingScreen(); presenter; presenter = presenter->presentingScreen()) {
        found.push_back(presenter);
        if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(presenter)) {
            const auto& stack = navigation->viewControllers();
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) found.push_back(*it);
        } else if (auto own = presenter->navigationController()) {
            // A screen inside a navigation stack presents for itself: its stack lies beneath it.
            const auto& stack = own->viewControllers();
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                if (*it != presenter) found.push_back(*it);
            }
        }
    }
    return found;
}

}  // namespace

std::shared_ptr<platform::Screen> findUnwindSegueReceiver(platform::Screen& source, const common::String& identifier) {
    for (const auto& candidate : unwindCandidates(source)) {
        auto receiver = std::dynamic_pointer_cast<UnwindSegueReceiver>(candidate);
        if (receiver && receiver->canPerformUnwindSegueAction(identifier, source)) return candidate;
    }
    return nullptr;
}

std::shared_ptr<platform::Screen> performUnwindSegue(platform::Screen& source, const common::String& identifier) {
    auto destination = findUnwindSegueReceiver(source, identifier);
    if (!destination) {
        KAV_LOG_WARNING("performUnwindSegue: no screen takes the unwind " + identifier.toUtf8());
        return nullptr;
    }
    StoryboardSegue segue;
    segue.identifier = identifier;
    segue.source = source.shared_from_this();
    segue.destination = destination;
    std::dynamic_pointer_cast<UnwindSegueReceiver>(destination)->performUnwindSegueAction(segue);
    return destination;
}

}  // namespace app
