#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {
class WebView;
}

namespace app {

/// Web views let go by panes that went, idle (their page loaded, no load under way), held a
/// moment for the next pane to take: a view taken is ready at once, in the page process that every
/// page of the app shares, and no view is made and closed per turn. At most Capacity are held (the
/// oldest goes first); each goes after Life untaken. Main thread only.
class SpareWebViews {
public:
    /// The panes of the page shown and of its two neighbours in two panes.
    static constexpr std::size_t Capacity = 6;
    /// Beyond the pager's wait before it builds the neighbours' panes, with their start.
    static constexpr std::chrono::milliseconds Life{1500};

    static SpareWebViews& shared();

    /// Holds the view; its user scripts are removed and its page's own scripts allowed again,
    /// as in a view made now.
    void put(std::unique_ptr<platform::WebView> view);
    /// The view let go last; none when none is held.
    std::unique_ptr<platform::WebView> take();
    std::size_t size() const { return mSpares.size(); }
    /// Lets every view held go.
    void clear();

private:
    struct Spare {
        std::unique_ptr<platform::WebView> view;
        std::uint64_t serial = 0;
    };
    void expire(std::uint64_t serial);

    /// Oldest first.
    std::vector<Spare> mSpares;
    std::uint64_t mNextSerial = 0;
};

}  // namespace app
