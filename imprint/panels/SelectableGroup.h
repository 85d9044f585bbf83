#pragma once

#include <optional>

namespace imprint {

/// A group of panel buttons of which at most one is selected, known by their tags: the
/// selected one takes the theme's tint colour, the others its accent colour.
class SelectableGroup {
public:
    /// Selects the button; tapping the selected one again keeps it selected.
    void select(int tag) { mSelected = tag; }
    std::optional<int> selected() const { return mSelected; }
    bool isSelected(int tag) const { return mSelected == tag; }

private:
    std::optional<int> mSelected;
};

}  // namespace imprint
