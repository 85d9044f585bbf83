#pragma once

#include "common/text/String.h"

#include <utility>

namespace common {

/// One value a registered user entered: the form field's code, fixed once made, and the value.
class UserDetail {
public:
    UserDetail(String fieldCode, String value) : mFieldCode(std::move(fieldCode)), mValue(std::move(value)) {}

    const String& getFieldCode() const noexcept { return mFieldCode; }
    const String& getValue() const noexcept { return mValue; }
    void setValue(const String& value) { mValue = value; }

private:
    String mFieldCode;
    String mValue;
};

} // namespace common
