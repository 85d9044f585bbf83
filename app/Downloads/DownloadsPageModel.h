#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

/// The decisions of the audio downloads page that need no web view: which of the page's
/// navigations are its own link codes (and for which row), the history of the ids shown, the
/// bar's buttons, and the page rebuilds, gathered to one per main-loop turn however many
/// events ask for one (a cancel-all of a long queue sends one event per chapter).
///
/// Safe forms: a link code counts only from the page's main frame and from the page's own base
/// address, with a row number inside the rows shown; http(s) links of the page open outside only
/// from the main frame; every other navigation is refused; texts go into page scripts as JSON
/// strings, with "</" and the line and paragraph separators escaped.
class DownloadsPageModel {
public:
    enum class LinkKind { pageItself, selectAll, checkbox, item, openOutside, refused };
    struct Link {
        LinkKind kind = LinkKind::refused;
        /// checkbox and item: the row, inside 0..rows-1.
        std::int32_t row = -1;
    };
    /// The navigation to the address: base is the page's base address (link codes are
    /// relative to it), rows the number of rows shown.
    static Link decideLink(const common::String& address, bool mainFrame, const common::String& base,
                           std::int32_t rows);
    /// The text as one JavaScript string literal (JSON): quotes, backslashes and control
    /// characters escaped, and "</", U+2028 and U+2029 too, so that no text ends a script.
    static std::string scriptString(const common::String& text);

    struct Bar {
        bool cancel = false;
        bool download = false;
        bool remove = false;
    };
    /// The cancel button while downloads run; download and delete while a row is ticked.
    static Bar barFor(bool downloading, bool rowSelected) { return {downloading, rowSelected, rowSelected}; }

    /// The ids shown, the top page first (the empty id).
    const std::vector<common::String>& history() const { return mHistory; }
    const common::String& currentId() const { return mHistory.back(); }
    void open(const common::String& id) { mHistory.push_back(id); }
    /// Back one page; false at the top page (the screen then closes).
    bool back();

    /// Asks for a rebuild; the schedule runs `rebuild` once on the next turn for all the asks
    /// made before it. `schedule` posts to the main queue.
    using Schedule = std::function<void(std::function<void()>)>;
    void requestRebuild(const Schedule& schedule, std::function<void()> rebuild);
    bool rebuildPending() const { return mRebuildPending; }

private:
    std::vector<common::String> mHistory{common::String(u"")};
    bool mRebuildPending = false;
};

}  // namespace app
