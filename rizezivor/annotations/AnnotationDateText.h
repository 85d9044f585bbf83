#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

#include <unicode/locid.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace rizezivor {

/// An annotation's date as the list shows it: "dd MMM yyyy" in a locale, in the time zone that
/// is the default when the first date is written. The text names only the local day, so it is
/// made once per local day (the zone's offset at the instant decides the day) and kept: a list
/// of thousands of entries otherwise spends most of its time in the formatter.
class AnnotationDateText {
public:
    explicit AnnotationDateText(icu::Locale locale);
    ~AnnotationDateText();
    AnnotationDateText(const AnnotationDateText&) = delete;
    AnnotationDateText& operator=(const AnnotationDateText&) = delete;

    /// The date's text, valid until the next call; empty when the formatter cannot be made.
    const common::String& format(const common::Date& date);
    /// Forgets the formatter and its texts: the next date takes the default zone again.
    void reset();

private:
    icu::Locale mLocale;
    std::unique_ptr<icu::SimpleDateFormat> mFormat;
    std::unordered_map<std::int64_t, common::String> mByDay;
    /// The text of a date whose day could not be told, or the empty text.
    common::String mUnkept;
};

} // namespace rizezivor
