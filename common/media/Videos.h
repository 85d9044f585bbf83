#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Video.h"

namespace common {

/// The videos of an app definition, in insertion order.
class Videos : public ObjectList<Video> {
public:
    Videos() = default;

    /// The first video whose id, file name without folder, or online address equals the
    /// name ignoring case; null when none does or the name is null.
    Ptr getVideo(const String& name) const;
    bool hasVideo(const String& name) const { return getVideo(name) != nullptr; }
};

} // namespace common
