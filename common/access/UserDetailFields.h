#pragma once

#include "common/access/UserDetailField.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// The fields of the registration form, in the order the form shows them.
class UserDetailFields : public ObjectList<UserDetailField> {
public:
    using ObjectList<UserDetailField>::add;

    UserDetailFields() = default;

    /// Appends a field with the code whose title's default entry is the title, and returns it.
    std::shared_ptr<UserDetailField> add(const String& title, const String& fieldCode);
    /// Replaces the fields by copies of the other's, in order; null leaves the list empty.
    void copyFrom(const UserDetailFields* other);
};

} // namespace common
