#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The brakes' tables (Brakes), which the schema runs in its order (Schema).
class BrakeSchema {
public:
    static const SchemaStep Tables;
};

}  // namespace cloudbridge::service
