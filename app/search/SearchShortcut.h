#pragma once

#include <functional>

namespace app {

/// Ctrl+F on the widget (a GtkWidget*) and everything inside it runs `open`: the desktop's key
/// for finding text opens the search entry screen.
void installSearchShortcut(void* widget, std::function<void()> open);

}  // namespace app
