#pragma once

#include <cstdint>

namespace app {

/// The song list's callbacks: the reader picks a song (the reading screen makes that song the
/// current chapter) or goes back from the list. The list holds it weakly: the reading screen
/// owns the list it hosts. Main thread only.
class SongBookIndexDelegate {
public:
    virtual ~SongBookIndexDelegate() = default;

    virtual void entrySelected(int songNumber) = 0;
    /// The list's back button: back to what the list covers or to the place read before.
    virtual void songListBack() {}
};

}  // namespace app
