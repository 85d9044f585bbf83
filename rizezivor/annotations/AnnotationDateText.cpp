/*
 * Writes dates as day texts and keeps each text under its local day number, so a further date on
 * that day needs no formatting. The formatter is made on first use and fixes the time zone until
 * reset.
 */
#include "rizezivor/annotations/AnnotationDateText.h"

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>

namespace rizezivor {

namespace {

constexpr double kMillisecondsPerDay = 86400000.0;

} // namespace

AnnotationDateText::AnnotationDateText(icu::Locale locale) : mLocale(std::move(locale)) {}

AnnotationDateText::~AnnotationDateText() = default;

void AnnotationDateText::reset() {
    mFormat.reset();
    // The day numbers depend on the formatter's zone, so the texts must go with it.
    mByDay.clear();
}

const common::String& AnnotationDateText::format(const common::Date& date) {
    if (!mFormat) {
        UErrorCode status = U_ZERO_ERROR;
        mFormat = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(u"dd MMM yyyy"), mLocale, status);
        if (U_FAILURE(status)) {
            mFormat.reset();
            mUnkept = common::String(u"");
            return mUnkept;
        }
    }
    const auto instant = static_cast<UDate>(date.time_since_epoch().count());
    // The local day of the instant in the formatter's own zone, daylight saving included.
    UErrorCode status = U_ZERO_ERROR;
    std::int32_t rawOffset = 0;
    std::int32_t dstOffset = 0;
    mFormat->getTimeZone().getOffset(instant, false, rawOffset, dstOffset, status);
    const bool keyed = U_SUCCESS(status);
    // With an offset of two hours, 23:00 UTC on 1 January 1970 becomes 90000000 ms and day 1.
    // Rounding down keeps times before 1970 on their own day.
    const auto day = static_cast<std::int64_t>(std::floor((instant + rawOffset + dstOffset) / kMillisecondsPerDay));
    if (keyed) {
        if (auto found = mByDay.find(day); found != mByDay.end()) return found->second;
    }
    icu::UnicodeString text;
    mFormat->format(instant, text);
    common::String made(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
    if (!keyed) {
        mUnkept = std::move(made);
        return mUnkept;
    }
    return mByDay.emplace(day, std::move(made)).first->second;
}

} // namespace rizezivor
