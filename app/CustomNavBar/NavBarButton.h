#pragma once

#include "common/text/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"

#include <optional>

namespace app {

/// A button of the reading screen's navigation bar as a model: an icon button (its picture named
/// by the app's artwork) or a title button, with what the bar lays out from it. The renderer
/// draws `imageName` with the desktop icon it stands for; a title is drawn on one line, cut in
/// the middle when it does not fit, never in a smaller font. Main thread only.
class NavBarButton : public platform::Button {
public:
    NavBarButton() : platform::Button(platform::Button::Type::System) {}

    /// The artwork's name ("ic_search"); empty for a title or an empty button.
    common::String imageName{u""};
    /// The title label's font; none: the system's.
    std::optional<platform::Font> font;
    /// A title button (made by CustomNavigationBar::makeNavTitleButton).
    bool titleButton = false;
    /// The plain look: 2 points of room before and after a title.
    bool plainInsets = false;
    bool enabled = true;
    /// What the desktop shows while the pointer rests on the button, with its key.
    common::String toolTip{u""};
    /// The narrowest and, as a share of the bar's width, the widest it may be laid out; set by
    /// the stack that holds it (0 and none outside a stack).
    double minimumWidth = 0;
    std::optional<double> maxWidthFraction;
    /// How often a touch on a title button re-asserted its one-line title.
    int titleReassertions = 0;
};

}  // namespace app
