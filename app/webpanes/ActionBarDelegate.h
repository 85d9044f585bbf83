#pragma once

#include <cstdint>

namespace app {

/// What the selection action bar asks of the reading screen while it builds its buttons. The
/// bar holds it weakly (std::weak_ptr), so only shared objects implement it. Main thread only.
class ActionBarDelegate {
public:
    virtual ~ActionBarDelegate() = default;

    /// Whether the bar offers its play button.
    virtual bool actionShowPlay() = 0;
    /// The tab container's selected tab number (0 when there is none).
    virtual std::int64_t actionSelectedTabNumber() = 0;
    /// True while the tab container shows the assistant tab.
    virtual bool actionDisplayingAssistantTab() = 0;
    /// Whether the verse the bookmark button acts on (the first selected) has a bookmark: the
    /// button then removes it and says so.
    virtual bool actionSelectionBookmarked() { return false; }
    /// Whether a collection other than the one read has the selected verses, so that the compare
    /// page would show more than the one version.
    virtual bool actionSelectionInOtherVersions() = 0;
};

}  // namespace app
