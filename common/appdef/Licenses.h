#pragma once

#include "common/appdef/License.h"
#include "common/lang/ObjectList.h"

namespace common {

/// The content licences of an app, in the order added.
class Licenses : public ObjectList<License> {
public:
    using ObjectList<License>::add;

    /// Makes a licence of the two texts and appends it.
    void add(const String& title, const String& text);
};

} // namespace common
