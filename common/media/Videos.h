#pragma once

#include "common/lang/ObjectList.h"
#include "common/media/Video.h"

namespace common {

/// The videos of an app definition, in insertion order.
class Videos : public ObjectList<Video> {
public:
    Videos() = default;

    using ObjectList<Video>::add;
    /// Appends a new video whose id is "V" and the list size plus 1, raised by one while a
    /// video of the list already has that id; returns it.
    Ptr add();

    /// The first video whose id, file name without folder, or online address equals the
    /// name ignoring case; null when none does or the name is null.
    Ptr getVideo(const String& name) const;
    bool hasVideo(const String& name) const { return getVideo(name) != nullptr; }
};

} // namespace common
