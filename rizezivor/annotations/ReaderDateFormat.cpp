/*
 * Turns dates into text and back through an ICU formatter that the caller makes once with create
 * and then passes to parse and format.
 */
#include "rizezivor/annotations/ReaderDateFormat.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <string>

namespace rizezivor {

std::unique_ptr<icu::SimpleDateFormat> ReaderDateFormat::create(std::u16string_view pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(
        icu::UnicodeString(pattern.data(), static_cast<int32_t>(pattern.size())), icu::Locale::getUS(), status);
    if (U_FAILURE(status)) throw common::Exception(std::string("date format unavailable: ") + u_errorName(status));
    return format;
}

std::optional<common::Date> ReaderDateFormat::parse(icu::SimpleDateFormat& format, const common::String& text) {
    if (common::StringUtils::isBlank(text)) return std::nullopt;
    icu::ParsePosition position(0);
    // ICU returns 0 on failure, which is also the valid instant 1 January 1970 UTC, so success is
    // judged from the position and not from this value.
    const UDate millis = format.parse(icu::UnicodeString(text.data(), text.length()), position);
    if (position.getIndex() == 0 || position.getErrorIndex() >= 0) return std::nullopt;
    return common::Date(std::chrono::milliseconds(static_cast<std::int64_t>(millis)));
}

common::String ReaderDateFormat::format(icu::SimpleDateFormat& format, common::Date date) {
    icu::UnicodeString text;
    // UDate counts milliseconds since the epoch, the unit parse builds its date from.
    format.format(static_cast<UDate>(date.time_since_epoch().count()), text);
    // The length is passed because the ICU buffer need not end in a null.
    return common::String(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

} // namespace rizezivor
