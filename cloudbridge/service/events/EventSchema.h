#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The analytics events' tables (EventService) and their steps, which the schema runs in its order
/// (Schema); the functions that store and count the events are EventFunctions'.
class EventSchema {
public:
    static const SchemaStep FirstTable, Bytes, Shares, Blocks;
};

}  // namespace cloudbridge::service
