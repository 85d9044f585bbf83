#pragma once

#include "cloudbridge/service/database/SchemaStep.h"

namespace cloudbridge::service {

/// The accounts' functions as the service runs them now, installed after the schema's last step
/// (Schema) with CREATE OR REPLACE, before the records' functions that call them.
///
/// session_holder(uid, generation, session): the one notion of a session that holds, which every
/// check of a token consults in the statement that does the call's work (the records' reads,
/// writes and deletes, the accounts calls, the events): the account's uid while the account is
/// there, of that generation (a password change, a reset or an address change moves it on) and
/// not disabled, and the session the token names (none in a token made before tokens named their
/// session) is one of the account's that has not ended (a revocation ends it); no row otherwise.
/// A set of one row or none, so that the planner takes its text into the statement as written.
class AccountFunctions {
public:
    /// accounts_disabling(), the trigger's function that moves an account's generation on as it
    /// is disabled, so that its sessions stay ended once it is enabled again: the step that makes
    /// the trigger (AccountSchema::DisablingEnds) runs it, and so does the install.
    static const SchemaStep Disabling;
    /// The rest: session_holder.
    static const char* const Sql;
};

}  // namespace cloudbridge::service
