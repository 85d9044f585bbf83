#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <optional>
#include <string_view>

namespace rizezivor {

/// The history file's date text ("yyyy-MM-dd HH:mm:ss", local time, ASCII digits) read and
/// written through the C library's time zone, so that opening the history at start-up needs
/// none of ICU's data. Only the plain cases are handled here; for any other the caller uses the
/// ICU formatter, whose lenient reading gives every other text its meaning.
class HistoryDateText {
public:
    /// The point in time of exactly 19 characters in the form with a year from 1900 to 9999,
    /// a real calendar day and a time of day up to 23:59:59 that names one local time (neither
    /// skipped nor repeated by a clock change); none for any other text.
    static std::optional<common::Date> read(std::u16string_view text);
    /// The text of the point in time, cut to its second, when its local year is 1900 to 9999;
    /// none otherwise.
    static std::optional<common::String> write(common::Date date);
};

} // namespace rizezivor
