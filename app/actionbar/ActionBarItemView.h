#pragma once

#include "actionbar/ActionBarButtonView.h"
#include "platform/ui/Label.h"

#include <memory>

namespace app {

/// A button with its title below it, as the icons-with-labels look places each action: the
/// button 4 points below the top, centred, 30 by 22 points; the label 2 points below the
/// button, as wide as the item, centred on one line in the system font of size 11.
class ActionBarItemView : public platform::View {
public:
    static constexpr double ButtonTop = 4;
    static constexpr double ButtonWidth = 30;
    static constexpr double ButtonHeight = 22;
    static constexpr double LabelTop = 2;
    static constexpr double LabelFontSize = 11;

    std::shared_ptr<ActionBarButtonView> button;
    std::shared_ptr<platform::Label> label;
};

}  // namespace app
