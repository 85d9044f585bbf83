/*
 * Wraps a common::User and flattens it into the key and value map that is sent online. The setters
 * and getters pass straight through to that user, and asDictionary builds a fresh map on each
 * call, so later changes to the record do not reach a map already handed out.
 */
#include "accounts/RegistrationRecord.h"

#include "common/users/UserDetails.h"

#include "common/dates/DateUtils.h"

namespace app {

const common::String RegistrationRecord::USER_DATE_ADDED{u"dateAdded"};
const common::String RegistrationRecord::USER_ADDED_BY_ADMIN_ID{u"addedByAdminId"};

RegistrationRecord::RegistrationRecord() = default;

void RegistrationRecord::setDateAdded() {
    mUser.setDateAdded(common::DateUtils::getCurrentDate());
}

void RegistrationRecord::setDetails(std::shared_ptr<common::UserDetails> details) { mUser.setDetails(std::move(details)); }

void RegistrationRecord::setId(const common::String& id) { mUser.setId(id); }

bool RegistrationRecord::hasId() const { return mUser.hasId(); }

const common::String& RegistrationRecord::getId() const { return mUser.getId(); }

std::vector<std::shared_ptr<common::UserDetail>> RegistrationRecord::getDetails() const {
    std::vector<std::shared_ptr<common::UserDetail>> details;
    if (const common::UserDetails* all = mUser.getDetails()) {
        // The list is new but its pointers are shared: changing a detail through it changes the
        // record. Without details the list is empty.
        for (const auto& detail : *all) details.push_back(detail);
    }
    return details;
}

RegistrationRecord::Map RegistrationRecord::asDictionary() const {
    Map map;
    if (const common::UserDetails* details = mUser.getDetails()) {
        for (const auto& detail : *details) {
            if (!detail || detail->getFieldCode().isNull()) continue;
            if (detail->getValue().isNull()) {
                // A null value withdraws an earlier entry: code "a" with "x" and then with null
                // leaves no "a".
                map.erase(detail->getFieldCode());
            } else {
                map[detail->getFieldCode()] = detail->getValue();
            }
        }
    }
    if (mUser.hasDateAdded()) map[USER_DATE_ADDED] = mUser.getDateAsString();
    // Erased first, so that a detail using this code does not remain when the user has no admin
    // id.
    map.erase(USER_ADDED_BY_ADMIN_ID);
    if (!mUser.getAddedByAdminId().isNull() && !mUser.getAddedByAdminId().isEmpty()) {
        map[USER_ADDED_BY_ADMIN_ID] = mUser.getAddedByAdminId();
    }
    return map;
}

}  // namespace app
