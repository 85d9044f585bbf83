#pragma once

#include "common/text/String.h"

namespace reelwright::osutil {

/// An output file written whole or not at all. The step writes a fresh temporary beside the
/// destination (hidden, the destination's name and a random part, its extension kept so that
/// ffmpeg picks the same format), made by mkstemps so that nothing already at its name (a link)
/// is followed; commit() renames it over the destination at once. A temporary never committed
/// (a failed or stopped step) is removed, so the destination stays as it was; one left by a
/// killed run never bears the destination's name.
class WholeFile {
public:
    /// Makes the temporary; a failure stops the run as a checked error.
    explicit WholeFile(const common::String& destination);
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    /// Where the step writes.
    const common::String& temporaryPath() const noexcept { return mTemporary; }

    /// Gives the temporary the mode a new file gets (0666 without the file-creation mask) and
    /// renames it to the destination; a failure stops the run as a checked error.
    void commit();

private:
    common::String mDestination;
    common::String mTemporary;
    bool mCommitted = false;
};

} // namespace reelwright::osutil
