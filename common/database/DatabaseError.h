#pragma once

#include "common/text/String.h"

namespace common {

/// The error codes an account operation of the online database may report.
class DatabaseError {
public:
    inline static const String ERROR_WRONG_PASSWORD{u"ERROR_WRONG_PASSWORD"};
    inline static const String ERROR_INVALID_EMAIL{u"ERROR_INVALID_EMAIL"};
    inline static const String ERROR_OPERATION_NOT_ALLOWED{u"ERROR_OPERATION_NOT_ALLOWED"};
    inline static const String ERROR_USER_NOT_FOUND{u"ERROR_USER_NOT_FOUND"};
    inline static const String ERROR_WEAK_PASSWORD{u"ERROR_WEAK_PASSWORD"};
    inline static const String ERROR_EMAIL_ALREADY_IN_USE{u"ERROR_EMAIL_ALREADY_IN_USE"};
};

} // namespace common
