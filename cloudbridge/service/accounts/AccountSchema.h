#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The accounts' tables (accounts, their sessions, refresh tokens and mailed codes) and their steps, which
/// the schema runs in its order (Schema).
class AccountSchema {
public:
    static const SchemaStep FirstTables, Sessions, SignInTimes, ProvenAddresses, TokenSessions, SessionRows,
        DisablingEnds;
};

}  // namespace cloudbridge::service
