#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The identity pool's and the storage front's tables (IdentityPoolService, StorageClaims) and
/// their steps, which the schema runs in its order (Schema).
class StorageSchema {
public:
    static const SchemaStep FirstTable, ObjectClaims, HeldClaims;
};

}  // namespace cloudbridge::service
