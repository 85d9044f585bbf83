#pragma once

#include "common/database/DatabaseItems.h"

namespace common {

/// Hears the records of one online-database read, or its failure.
class DatabaseReadListener {
public:
    virtual ~DatabaseReadListener() = default;

    virtual void onDatabaseOperationFail(const String& errorCode, const String& message) = 0;
    virtual void onDatabaseOperationRetrievedItems(const DatabaseItems& items) = 0;
};

} // namespace common
