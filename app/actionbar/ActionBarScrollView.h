#pragma once

#include "actionbar/ActionBarStackView.h"

#include <functional>
#include <memory>

namespace app {

/// The horizontally scrolling strip of the icons-with-labels look, without scroll indicators:
/// its row, how far it is scrolled and how wide its content is (its frame gives its own width).
/// The renderer keeps the offset and widths current and calls didScroll on every movement.
class ActionBarScrollView : public platform::View {
public:
    std::shared_ptr<ActionBarStackView> content;
    double contentOffsetX = 0;
    double contentWidth = 0;
    std::function<void(ActionBarScrollView&)> didScroll;
};

}  // namespace app
