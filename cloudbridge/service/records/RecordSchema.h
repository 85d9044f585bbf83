#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The records' table and the functions of their one tree (RecordWrite, RecordStore) and their
/// steps, which the schema runs in its order (Schema).
class RecordSchema {
public:
    static const SchemaStep FirstTable, Owners, Sizes, Bound, OneTree, Writes, RefusedNames, Lookups, Lists,
        GrowthBound, Scalars, KeyOrder;
};

}  // namespace cloudbridge::service
