#pragma once

#include "common/text/StringUtils.h"
#include "common/text/String.h"

namespace rizezivor {

/// One entry of a publication's structure: the id of its book name, its book code (role) and
/// the path of its file inside the bundle (stored as written).
class DblContentItem {
public:
    DblContentItem(const common::String& name, const common::String& role, const common::String& source)
        : mName(name), mRole(role), mSource(source) {}

    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& value) { mName = value; }
    bool hasName() const noexcept { return common::StringUtils::isNotBlank(mName); }
    const common::String& getRole() const noexcept { return mRole; }
    void setRole(const common::String& value) { mRole = value; }
    bool hasRole() const noexcept { return common::StringUtils::isNotBlank(mRole); }
    const common::String& getSource() const noexcept { return mSource; }
    void setSource(const common::String& value) { mSource = value; }

private:
    common::String mName;
    common::String mRole;
    common::String mSource;
};

} // namespace rizezivor
