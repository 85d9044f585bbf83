#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The analytics events' tables and functions (EventService) and their steps, which the schema
/// runs in its order (Schema).
class EventSchema {
public:
    static const SchemaStep FirstTable, Bytes, Shares, Blocks;
};

}  // namespace cloudbridge::service
