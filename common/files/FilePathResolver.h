#pragma once

#include "common/text/String.h"

namespace common {

/// Turns a file name into the full path under which the caller's files are found. A walk
/// over media files hands it to the visitor unchanged and never calls it itself.
class FilePathResolver {
public:
    virtual ~FilePathResolver() = default;

    virtual String getFullFilename(const String& filename) = 0;
};

} // namespace common
