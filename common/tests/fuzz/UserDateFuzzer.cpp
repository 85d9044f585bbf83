// Feeds arbitrary text to the strict user date reader: a text read as a date is exactly the
// text that date writes, in a zone with clock changes, except a local time the clock skipped.
#include "common/users/UserDate.h"

#include <unicode/timezone.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool zoneSet = [] {
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("Europe/Berlin"));
        return true;
    }();
    (void)zoneSet;
    if (size > 64) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const common::UserDate dates;
    const auto date = dates.parseDateTime(input);
    if (!date) return 0;
    check(input.length() == 19);
    const common::String written = dates.formatDateTime(*date);
    // Read again, the written text gives the same point.
    check(dates.parseDateTime(written) == date);
    // The hour 02 of a spring-forward day is read into 03; every other text is written back.
    if (written != input) check(input.substring(11, 13) == u"02" && written.substring(11, 13) == u"03");
    check(dates.calendarDaysSince(*date, *date) == 0);
    return 0;
}
