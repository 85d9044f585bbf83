#pragma once

#include <cstdint>

namespace app {

/// The song list's callback when the reader picks a song: the reading screen makes that song
/// the current chapter. The list holds it weakly: the reading screen owns the list it hosts.
/// Main thread only.
class SongBookIndexDelegate {
public:
    virtual ~SongBookIndexDelegate() = default;

    virtual void entrySelected(int songNumber) = 0;
};

}  // namespace app
