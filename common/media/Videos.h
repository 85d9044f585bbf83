#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Video.h"

namespace common {

/// The videos of an app definition, in insertion order.
class Videos : public ObjectList<Video> {
public:
    Videos() = default;
};

} // namespace common
