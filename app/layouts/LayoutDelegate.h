#pragma once

#include <cstdint>

namespace app {

/// What the single-pane layout page asks of the layout chooser that embeds it; the chooser is
/// the one conformer and the page holds it weakly.
class LayoutDelegate {
public:
    virtual ~LayoutDelegate() = default;
    /// Shows the information page of the collection at that position of the single-pane list.
    virtual void showMoreInfo_link(std::int32_t link) = 0;
    /// The list of collections changed: the layout pages are built anew.
    virtual void refreshContent() = 0;
    /// A collection was removed: the reader can only leave by confirming.
    virtual void disableBackButton() = 0;
};

}  // namespace app
