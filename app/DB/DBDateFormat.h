#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <optional>
#include <string_view>

namespace app {

/// The dates of the reader's database: "yyyy-MM-dd'T'HH:mm:ss.SSS" in UTC with ASCII digits
/// (2024-03-05T14:07:09.123), whatever the device's time zone and locale.
class DBDateFormat {
public:
    /// The text of the point in time, to the millisecond.
    static common::String format(common::Date date);
    /// The point in time of a stored text; none for text of any other form or an impossible
    /// date. Texts written by other tools are read too: without the fraction, with one to nine
    /// fraction digits (cut to milliseconds), with a blank instead of the "T" and with a
    /// trailing "Z".
    static std::optional<common::Date> parse(const common::String& text);
    /// The same for the UTF-8 bytes of a stored text (the form is ASCII: no text is made).
    static std::optional<common::Date> parse(std::string_view utf8);
    /// The point in time cut to its whole second (towards the past), as the annotation rows keep it.
    static common::Date toWholeSecond(common::Date date);
};

}  // namespace app
