#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace app {

/// The horizontal row of the action bar's items: evenly shared (icons only) or at their natural
/// widths with spacing and an inset at either end (icons with labels).
class ActionBarStackView : public platform::View {
public:
    enum class Distribution { FillEqually, Fill };

    Distribution distribution = Distribution::Fill;
    double spacing = 0;
    /// The distance of the first and last item from the row's ends.
    double inset = 0;
    std::vector<std::shared_ptr<platform::View>> arrangedSubviews;
};

}  // namespace app
