#pragma once

#include "CustomNavBar/BottomNavigationSupport.h"

namespace app {

/// The desktop widget of a bottom-bar button (a GtkWidget): its icon above its caption, the
/// caption bold while selected and as tooltip and accessible name, the widget named by the
/// button's accessibility id; a click taps the button's handler while it lives.
void* makeBottomNavigationButton(const BottomNavigationSupport::BottomNavBarButton& entry);

}  // namespace app
