#pragma once

#include "common/text/String.h"

#include <array>

namespace common {

/// The states of a download. A plain enumeration: names and ordinals, no text values.
enum class DownloadStatus {
    PREPARING,
    DOWNLOADING,
    DOWNLOAD_SUCCESSFUL,
    DOWNLOAD_FAILED,
    DOWNLOAD_CANCELLED,
    FETCHING_DOWNLOAD_LOCATION,
};

/// The six states in ordinal order, their names, and the state of an exact name.
class DownloadStatuses {
public:
    static std::array<DownloadStatus, 6> values();
    static String name(DownloadStatus status);
    /// Throws InvalidArgumentException carrying the name when no state has it (case counts).
    static DownloadStatus valueOf(const String& name);
};

} // namespace common
