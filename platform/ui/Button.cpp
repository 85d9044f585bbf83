#include "platform/ui/Button.h"

namespace platform {

void Button::tap() const {
    // A copy: an action may add actions or drop the button.
    auto actions = mActions;
    for (const auto& action : actions) {
        if (action) action();
    }
}

}  // namespace platform
