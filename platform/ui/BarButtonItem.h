#pragma once

#include "common/text/String.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

/// An item of a navigation bar: a titled button or a custom view.
struct BarButtonItem {
    common::String title;
    /// Shown instead of the title when set (a Button, for instance).
    std::shared_ptr<View> customView;
    /// A desktop icon (by its theme name) shown instead of the title when set.
    std::string iconName;
    /// The text the desktop shows while the pointer rests on the item; none when empty.
    common::String toolTip;
    /// Title attributes of the normal state.
    TextAttributes titleAttributes;
    std::string accessibilityIdentifier;
    /// Bars of newer phone systems draw a shared background behind items; desktop bars draw
    /// none, so this flag is kept only.
    bool hidesSharedBackground = false;
    /// A disabled item is drawn greyed and takes no clicks; the owner tells the bar of a change
    /// (NavigationController::navigationBarDidChange).
    bool enabled = true;
    /// The item takes its screen back (a back button of its own, the Close of a screen over the
    /// window): the back keys (Escape, Alt+Left) press it.
    bool goesBack = false;
    std::function<void()> action;
};

}  // namespace platform
