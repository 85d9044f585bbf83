/*
 * Lets the close question look for unsaved text under whatever root screen the window has at that
 * moment.
 */
#include "startup/WindowClosing.h"

#include "ApplicationCommon/Views/UnsavedText.h"
#include "platform/ui/Screen.h"

#include <utility>

namespace app {

WindowClosing::WindowClosing(std::function<std::shared_ptr<platform::Screen>()> root)
    : mQuestion([root = std::move(root)] { return unsavedTextUnder(root ? root() : nullptr); }) {}

}  // namespace app
