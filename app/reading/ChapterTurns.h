#pragma once

#include <cstdint>

namespace app {

/// Chapter turns pressed faster than the pages load (key repeats, quick swipes): the first turn
/// acts at once; the turns pressed while its page loads wait, added up, and act together as one
/// move once it has loaded, so that none is lost and no page in between is loaded. Main thread
/// only.
class ChapterTurns {
public:
    /// A turn pressed, forward or back; `toEnd` when it asks for the chapter turned to from its
    /// end (Page Up at a chapter's top reads on backwards). True: it acts now and a page loads
    /// for it; false: a page is still loading, so the turn waits with the others.
    bool press(bool next, bool toEnd = false);
    /// The turn or move that acted moved nothing (at an end of the collection): no page loads.
    void nothingLoads();
    /// The page turned to has loaded: the turns that waited, added up (forward positive), which
    /// act now as one move whose page is then awaited in turn; 0 when none waited.
    int pageLoaded();
    /// The page just loaded (pageLoaded) ended a run of turns whose last one asked for the
    /// chapter's end: it is shown from there. The last turn pressed decides.
    bool landsAtEnd() const { return mLandsAtEnd; }
    /// Whether a page is loading for a turn.
    bool loading() const { return mLoading; }
    /// Counts each page awaited, so that a late check of an earlier one is told apart.
    std::uint64_t awaited() const { return mAwaited; }

private:
    bool mLoading = false;
    bool mToEnd = false;
    bool mLandsAtEnd = false;
    int mWaiting = 0;
    std::uint64_t mAwaited = 0;
};

}  // namespace app
