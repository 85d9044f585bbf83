#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// The EPUB export settings of a book or collection.
class EpubSettings {
public:
    EpubSettings() = default;

    const common::String& getCoverImageFilename() const noexcept { return mCoverImageFilename; }
    void setCoverImageFilename(const common::String& filename) { mCoverImageFilename = filename; }
    void clear() { mCoverImageFilename = common::String(); }

private:
    common::String mCoverImageFilename;
};

} // namespace rizezivor
