#pragma once

#include <unicode/locid.h>

namespace testsupport {

/// Sets the device's locale (ICU's default) while it lives, then puts the old one back.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : mSaved(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }
    ~ScopedLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mSaved, status);
    }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    icu::Locale mSaved;
};

}  // namespace testsupport
