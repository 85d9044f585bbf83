#include "common/users/Users.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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
    // The keys are sorted apart from the users, so no comparison reaches into a user.
    struct Key {
        bool dated;
        std::int64_t millis;
        std::size_t position;
        bool operator<(const Key& other) const noexcept {
            if (dated != other.dated) return !dated;
            if (millis != other.millis) return millis < other.millis;
            return position < other.position;
        }
    };
    std::vector<Key> keys;
    keys.reserve(mItems.size());
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        const auto& added = mItems[i]->getDateAdded();
        keys.push_back({added.has_value(), added ? added->time_since_epoch().count() : 0, i});
    }
    std::sort(keys.begin(), keys.end());
    std::vector<Ptr> sorted;
    sorted.reserve(mItems.size());
    for (const Key& key : keys) sorted.push_back(std::move(mItems[key.position]));
    mItems = std::move(sorted);
}

void Users::removeEmptyUsers() {
    std::erase_if(mItems, [](const Ptr& user) { return !user->hasDateAdded() && !user->hasDetails(); });
}

} // namespace common
