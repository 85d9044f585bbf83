#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "common/users/UserDetail.h"

#include <cstddef>
#include <memory>

namespace common {

/// The values of one registered user, in the order entered. Codes are compared exactly.
class UserDetails : public ObjectList<UserDetail> {
public:
    using ObjectList<UserDetail>::add;

    /// Appends a new detail, also when one of that code exists.
    std::shared_ptr<UserDetail> add(String fieldCode, String value);
    /// Changes the first detail of that code, or appends one when there is none.
    std::shared_ptr<UserDetail> addOrModifyDetail(const String& fieldCode, const String& value);
    /// The first detail of exactly that code, null when none.
    std::shared_ptr<UserDetail> getDetail(const String& fieldCode) const;
    /// The value of the first detail of exactly that code, without copying it; null when
    /// there is no such detail.
    const String* findValue(const String& fieldCode) const noexcept;
    /// The value of getDetail, "" when there is no such detail or its value is null.
    String getDetailValue(const String& fieldCode) const;
    /// Makes room for that many details.
    void reserve(std::size_t count) { mItems.reserve(count); }
    /// True when the detail exists and its value is not blank.
    bool hasNonEmptyDetail(const String& fieldCode) const;
};

} // namespace common
