#pragma once

#include "common/text/String.h"

namespace common {

/// Something the app downloads (chapter audio, an app-asset archive): here only the id of the
/// audio source it comes from, which the application context resolves against the
/// configuration's sources.
class DownloadItem {
public:
    virtual ~DownloadItem() = default;
    /// The audio source id; empty when the item names none.
    virtual String getSourceId() const = 0;
};

} // namespace common
