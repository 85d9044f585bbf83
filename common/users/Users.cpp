#include "common/users/Users.h"

#include <algorithm>

namespace common {

std::shared_ptr<User> Users::add() {
    auto user = std::make_shared<User>();
    add(user);
    return user;
}

std::shared_ptr<User> Users::add(const User::Map& map) {
    auto user = std::make_shared<User>(map);
    add(user);
    return user;
}

std::shared_ptr<User> Users::add(const JsonMemberMap& map) {
    auto user = std::make_shared<User>(map);
    add(user);
    return user;
}

std::shared_ptr<User> Users::add(const JsonMemberMap& map, const UserDate& dates) {
    auto user = std::make_shared<User>();
    user->fromMap(map, dates);
    add(user);
    return user;
}

void Users::sortByDateAdded() {
    std::stable_sort(mItems.begin(), mItems.end(), [](const Ptr& a, const Ptr& b) {
        const auto& first = a->getDateAdded();
        const auto& second = b->getDateAdded();
        if (!second) return false;   // b undated: a never goes before it
        if (!first) return true;     // only a undated: a first
        return *first < *second;
    });
}

void Users::removeEmptyUsers() {
    std::erase_if(mItems, [](const Ptr& user) { return !user->hasDateAdded() && !user->hasDetails(); });
}

} // namespace common
