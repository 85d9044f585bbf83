#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <memory>
#include <optional>
#include <string_view>

#include <unicode/smpdtfmt.h>

namespace rizezivor {

/// The date texts of the reader's own files (annotations and history): a pattern formatted
/// and parsed with US symbols in the device's time zone.
class ReaderDateFormat {
public:
    /// A new formatter for the pattern; throws common::Exception when ICU cannot make one.
    static std::unique_ptr<icu::SimpleDateFormat> create(std::u16string_view pattern);
    /// None for a blank text or one that the whole pattern does not read.
    static std::optional<common::Date> parse(icu::SimpleDateFormat& format, const common::String& text);
    static common::String format(icu::SimpleDateFormat& format, common::Date date);
};

} // namespace rizezivor
