#pragma once

namespace app {

/// A layout constraint of a page's scene as the page sets it: its constant in points and
/// whether it takes part in the layout. The GTK part maps them onto size requests.
struct LayoutConstraint {
    double constant = 0;
    bool active = true;
};

}  // namespace app
