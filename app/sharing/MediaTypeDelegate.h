#pragma once

#include "interfaces/MediaShareTypes.h"

namespace app {

/// The media-type chooser's callback with the reader's choice. The chooser holds it weakly.
/// Main thread only.
class MediaTypeDelegate {
public:
    virtual ~MediaTypeDelegate() = default;

    virtual void shareMedia(MediaShareTypes type) = 0;
};

}  // namespace app
