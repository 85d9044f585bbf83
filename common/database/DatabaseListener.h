#pragma once

#include "common/text/String.h"

namespace common {

/// Hears the outcome of one online-database operation.
class DatabaseListener {
public:
    virtual ~DatabaseListener() = default;

    virtual void onDatabaseOperationSuccess() = 0;
    /// The code is a DatabaseError text when the failure has one, else null; the message is for people.
    virtual void onDatabaseOperationFail(const String& errorCode, const String& message) = 0;
};

} // namespace common
