#pragma once

#include "common/text/String.h"
#include "platform/ui/Button.h"

namespace app {

/// A button of the selection action bar: a system button whose picture is an icon of the app's
/// artwork (or a system symbol), drawn in the tint at 22 by 22 points without distortion, with
/// its position in the bar as tag.
class ActionBarButtonView : public platform::Button {
public:
    ActionBarButtonView() : platform::Button(platform::Button::Type::System) {}

    /// Its position in the bar's list of buttons.
    int tag = -1;
    /// The artwork's name ("ic_copy") or the system symbol's ("square.and.arrow.up").
    common::String iconName;
    bool systemSymbol = false;
    double symbolPointSize = 0;
    static constexpr double ImageSize = 22;
};

}  // namespace app
