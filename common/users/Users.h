#pragma once

#include "common/lang/ObjectList.h"
#include "common/users/User.h"

#include <memory>

namespace common {

/// A list of registered users, in the order added until sorted.
class Users : public ObjectList<User> {
public:
    using ObjectList<User>::add;

    /// Appends a new user and returns it.
    std::shared_ptr<User> add();
    std::shared_ptr<User> add(const User::Map& map);
    std::shared_ptr<User> add(const JsonMemberMap& map);
    std::shared_ptr<User> add(const JsonMemberMap& map, const UserDate& dates);

    /// Stable sort: undated users first in their order, then dated ones oldest first.
    void sortByDateAdded();
    /// Removes every user with neither a date added nor a detail.
    void removeEmptyUsers();
};

} // namespace common
