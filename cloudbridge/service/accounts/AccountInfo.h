#pragma once

#include "cloudbridge/service/database/Store.h"

#include <string>

namespace cloudbridge::service {

/// An account as accounts:lookup describes it (one member of its "users"): the id, whether its
/// address was proven, and for an address account the address, the password provider, a
/// placeholder for the hash (the hash itself is never given out) and the times, as the accounts
/// service's own clients read them.
class AccountInfo {
public:
    static std::string json(const Store::Account& account);
};

}  // namespace cloudbridge::service
