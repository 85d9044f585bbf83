#pragma once

#include "common/lang/ObjectList.h"

namespace common {

class Feed;

/// The news feeds of an app definition, in definition order.
class Feeds : public ObjectList<Feed> {
public:
    Feeds() = default;
};

} // namespace common
