#pragma once

#include "common/text/String.h"

namespace common {

/// One relationship of a package part: its id, type and target as written.
class XlsxRelationship {
public:
    XlsxRelationship(const String& id, const String& type, const String& target)
        : mId(id), mType(type), mTarget(target) {}

    const String& getId() const noexcept { return mId; }
    void setId(const String& id) { mId = id; }
    const String& getType() const noexcept { return mType; }
    void setType(const String& type) { mType = type; }
    const String& getTarget() const noexcept { return mTarget; }
    void setTarget(const String& target) { mTarget = target; }

private:
    String mId;
    String mType;
    String mTarget;
};

} // namespace common
