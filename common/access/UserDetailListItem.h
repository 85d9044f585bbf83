#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"

namespace common {

/// One choice of a list field of the registration form: the value stored and the name shown,
/// by language.
class UserDetailListItem {
public:
    explicit UserDetailListItem(const String& value) : mValue(value) {}

    const String& getValue() const noexcept { return mValue; }
    Translations& getDisplayName() noexcept { return mDisplayName; }
    const Translations& getDisplayName() const noexcept { return mDisplayName; }

private:
    String mValue;
    Translations mDisplayName;
};

} // namespace common
