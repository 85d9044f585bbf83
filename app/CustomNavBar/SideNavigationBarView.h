#pragma once

#include "CustomNavBar/BottomNavigationSupport.h"
#include "platform/ui/View.h"

#include <memory>
#include <vector>

namespace app {

/// The side navigation bar: a column of icon-only buttons along the leading edge, top-aligned
/// with 8 points around and between them, and a 2-point divider on its trailing edge whose
/// colour the owner sets.
class SideNavigationBarView : public platform::View {
public:
    /// The width the owners reserve for the bar's content, in points.
    static constexpr double contentWidth = 44;
    static constexpr double dividerWidth = 2;
    static constexpr double stackSpacing = 8;
    static constexpr double stackInset = 8;

    SideNavigationBarView();

    /// The buttons' views in order: the stack view's arranged subviews.
    std::vector<std::shared_ptr<BottomNavigationSupport::ButtonView>> stackView;
    const std::shared_ptr<platform::View> dividerView = std::make_shared<platform::View>();
    bool clipsToBounds = false;
};

}  // namespace app
