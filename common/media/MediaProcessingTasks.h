#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/MediaProcessingTask.h"

namespace common {

/// A list of media conversions.
class MediaProcessingTasks : public ObjectList<MediaProcessingTask> {
public:
    MediaProcessingTasks() = default;
};

} // namespace common
