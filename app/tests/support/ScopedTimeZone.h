#pragma once

#include <unicode/timezone.h>

#include <memory>

namespace testsupport {

/// Sets the device's time zone (ICU's default) while it lives, then puts the old one back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* id) : mSaved(icu::TimeZone::createDefault()) {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(id));
    }
    ~ScopedTimeZone() { icu::TimeZone::setDefault(*mSaved); }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::unique_ptr<icu::TimeZone> mSaved;
};

}  // namespace testsupport
