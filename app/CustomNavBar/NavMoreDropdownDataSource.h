#pragma once

#include "CustomNavBar/NavRightButton.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

/// The rows of the More drop-down: the navigation-bar items that did not fit, each row the
/// item's own button (not a copy) and, when the item has a text, a label beside it. A row with a
/// text reports its item when chosen; a row without one is only a frame for its button, which
/// keeps its own action. The presenting screen keeps this object for as long as the drop-down
/// lives. Colours follow the theme of the moment a row is made. Main thread only.
class NavMoreDropdownDataSource {
public:
    inline static const common::String reuseIdentifier{u"MoreDropdownCell"};
    /// The key under which the presenter keeps this object with the drop-down: only its address counts.
    static const char associatedKey;
    /// The gaps of a row, in points: the button 8 after the leading edge, the label 8 after the
    /// button and 8 before the trailing edge, both centred vertically.
    static constexpr double RowInset = 8;

    /// One row as it is drawn.
    struct Row {
        std::shared_ptr<platform::Button> button;
        /// The label beside the button; none for an item without text.
        std::optional<platform::Label> label;
        platform::Color backgroundColor;
        /// The row's tint and the label's text colour.
        platform::Color titleColor;
        /// A row without text shows no highlight when tapped.
        bool highlights = false;
    };

    NavMoreDropdownDataSource(std::vector<NavRightButton> items, platform::Font font,
                              std::function<void(const NavRightButton&)> onSelect);

    int numberOfRows() const { return static_cast<int>(mItems.size()); }
    /// The row of the item at that index (the item's button gets the bar's colours); a row
    /// without button outside the list.
    Row rowFor(int index) const;
    /// A row with text calls the selection handler once with its item; others do nothing.
    void didSelectRow(int index) const;

private:
    std::vector<NavRightButton> mItems;
    platform::Font mFont;
    std::function<void(const NavRightButton&)> mOnSelect;
};

}  // namespace app
