#pragma once

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace app {

/// A button of the tab container's tab bar: its tag is its tab number. A picture is scaled to
/// fit the button, keeping its proportions; all buttons of the bar are equally wide.
class TabBarButton : public platform::Button {
public:
    TabBarButton() : Button(Type::Custom) {}
    int64_t tag = 0;
    bool imageScalesToFit = false;
    /// Drawn in the inverted colours of the selected tab.
    bool selected = false;
};

/// The thin line between two tab buttons.
class TabBarDivider : public platform::View {
public:
    static constexpr int64_t Tag = 9999;
    int64_t tag = Tag;
    double width = 1;
};

/// The row of the tab bar: button 0, a divider, button 1, ..., the last button.
class TabBarStack : public platform::View {
public:
    std::vector<std::shared_ptr<platform::View>> arrangedSubviews;
};

}  // namespace app
