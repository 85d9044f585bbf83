#pragma once

#include "common/text/String.h"

namespace common {

/// One value a registered user entered: the form field's code, fixed once made, and the value.
class UserDetail {
public:
    UserDetail(const String& fieldCode, const String& value) : mFieldCode(fieldCode), mValue(value) {}

    const String& getFieldCode() const noexcept { return mFieldCode; }
    const String& getValue() const noexcept { return mValue; }
    void setValue(const String& value) { mValue = value; }

private:
    String mFieldCode;
    String mValue;
};

} // namespace common
