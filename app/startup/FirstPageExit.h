#pragma once

#include <glib.h>

#include <chrono>
#include <optional>

namespace app {

class ProgramLoop;

/// --exit-after-first-page: while this lives, the first page the reading screen loads ends the
/// loop, after logging the time since the process started (0 for a chapter page, 1 for none), as
/// does a publication that cannot be opened or no page within FirstPageTimeoutSeconds (1). With
/// `treeMemoryAfterMs`, the memory of the whole process tree is logged that long after a chapter
/// page first. Main thread only.
class FirstPageExit {
public:
    /// The longest wait for the first chapter page.
    static constexpr guint FirstPageTimeoutSeconds = 60;

    FirstPageExit(ProgramLoop& loop, std::chrono::steady_clock::time_point mainEntered,
                  std::optional<int> treeMemoryAfterMs);
    /// Takes its observers and timers back.
    ~FirstPageExit();
    FirstPageExit(const FirstPageExit&) = delete;
    FirstPageExit& operator=(const FirstPageExit&) = delete;

private:
    void pageLoaded(bool chapterPage);
    void logTreeMemoryLater(int afterMs);

    ProgramLoop& mLoop;
    std::chrono::steady_clock::time_point mMainEntered;
    std::optional<int> mTreeMemoryAfterMs;
    bool mFirstPageSeen = false;
    guint mTimeout = 0;
    guint mTreeMemory = 0;
};

}  // namespace app
