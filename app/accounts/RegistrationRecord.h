#pragma once

#include "common/text/String.h"
#include "common/users/User.h"

#include <map>
#include <memory>
#include <vector>

namespace common {
class UserDetails;
}

namespace app {

/// The reader's registration as the registration form stores it online: one common::User (its
/// date added, its details and, once stored, the key of the online record).
class RegistrationRecord {
public:
    static const common::String USER_DATE_ADDED;
    static const common::String USER_ADDED_BY_ADMIN_ID;
    using Map = std::map<common::String, common::String>;

    RegistrationRecord();

    /// The date added becomes now.
    void setDateAdded();
    void setDetails(std::shared_ptr<common::UserDetails> details);
    void setId(const common::String& id);
    bool hasId() const;
    const common::String& getId() const;
    std::vector<std::shared_ptr<common::UserDetail>> getDetails() const;
    common::User& getCommonUser() { return mUser; }
    const common::User& getCommonUser() const { return mUser; }

    /// One entry per detail with a code and a value (a later one of a code replaces an
    /// earlier one), then "dateAdded" when dated and "addedByAdminId" when not empty: the two
    /// fixed keys go in last, so that no detail can stand in for them.
    Map asDictionary() const;

private:
    common::User mUser;
};

}  // namespace app
