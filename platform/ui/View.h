#pragma once

#include "platform/ui/Color.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

/// Layout priorities, as the toolkit numbers them.
inline constexpr float LayoutPriorityDefaultLow = 250;
inline constexpr float LayoutPriorityDefaultHigh = 750;

/// A plain view as a model: frame, visibility, tint and the layout priorities of its width.
/// Controls derive from it; renderers map them onto widgets. A view made with std::make_shared
/// can be held weakly from a raw pointer (a popover's source).
class View : public std::enable_shared_from_this<View> {
public:
    virtual ~View() = default;

    Rect frame;
    bool hidden = false;
    std::string accessibilityIdentifier;
    /// What assistive technology calls the view (UTF-8); empty: its title, where it has one.
    std::string accessibilityLabel;
    std::optional<Color> tintColor;
    std::optional<Color> backgroundColor;
    double cornerRadius = 0;
    /// The outline drawn around the view (none with a width of 0).
    std::optional<Color> borderColor;
    double borderWidth = 0;
    float horizontalHuggingPriority = LayoutPriorityDefaultLow;
    float horizontalCompressionResistance = LayoutPriorityDefaultHigh;
};

}  // namespace platform
