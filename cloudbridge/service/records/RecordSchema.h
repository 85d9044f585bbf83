#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The records' table, its indexes and the moves of what was stored, in steps that the schema runs
/// in its order (Schema); the functions that write the records are RecordFunctions'.
class RecordSchema {
public:
    static const SchemaStep FirstTable, Owners, Sizes, Bound, OneTree, RefusedNames, GrowthBound, Scalars, KeyOrder;
};

}  // namespace cloudbridge::service
