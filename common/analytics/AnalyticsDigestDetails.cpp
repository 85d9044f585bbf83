#include "common/analytics/AnalyticsDigestDetails.h"

#include "common/json/JsonWriter.h"

#include <algorithm>
#include <charconv>

namespace common {

namespace {

/// The text as a whole number when writing that number gives the text back: an optional minus
/// and 1 to 18 digits without a leading zero, or "0".
std::optional<std::int64_t> plainNumber(std::u16string_view text) {
    const bool negative = !text.empty() && text.front() == u'-';
    std::u16string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 18) return std::nullopt;
    if (digits.front() == u'0' && (digits.size() > 1 || negative)) return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

/// Writes the units at the cursor; returns the cursor after them.
char16_t* put(char16_t* at, std::u16string_view units) { return std::copy(units.begin(), units.end(), at); }

/// Writes the number's decimal digits at the cursor; returns the cursor after them.
char16_t* putNumber(char16_t* at, std::int64_t value) {
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return std::copy(digits, written.ptr, at);
}

} // namespace

AnalyticsDigestDetails::Stamp AnalyticsDigestDetails::stamp(std::optional<std::u16string_view> text) {
    Stamp stamp;
    if (!text) return stamp;
    if (auto number = plainNumber(*text)) {
        stamp.kind = Stamp::NUMBER;
        stamp.value = *number;
        return stamp;
    }
    stamp.kind = Stamp::TEXT;
    stamp.value = static_cast<std::int64_t>(mTexts.size());
    stamp.length = static_cast<std::uint32_t>(text->size());
    mTexts.append(*text);
    return stamp;
}

void AnalyticsDigestDetails::add(std::int32_t seconds, std::optional<std::int32_t> minutes,
                                 std::optional<std::u16string_view> start, std::optional<std::u16string_view> end) {
    mDetails.push_back(Detail{seconds, minutes.value_or(0), minutes.has_value(), stamp(start), stamp(end)});
}

char16_t* AnalyticsDigestDetails::putStamp(char16_t* at, std::u16string_view name, const Stamp& stamp) const {
    if (stamp.kind == Stamp::ABSENT) return at;
    at = put(at, name);
    if (stamp.kind == Stamp::NUMBER) {
        *at++ = u'"';
        at = putNumber(at, stamp.value);
        *at++ = u'"';
        return at;
    }
    String quoted;
    const std::u16string_view texts = mTexts;
    JsonWriter::appendQuoted(quoted, texts.substr(static_cast<std::size_t>(stamp.value), stamp.length));
    return put(at, quoted.view());
}

std::size_t AnalyticsDigestDetails::lengthBound() const noexcept {
    // Each number at its longest, each unit of a text escaped as \uXXXX.
    auto stampBound = [](const Stamp& stamp) -> std::size_t {
        return stamp.kind == Stamp::ABSENT ? 0 : 11 + (stamp.kind == Stamp::NUMBER ? 20 : 6 * std::size_t{stamp.length});
    };
    std::size_t length = 2;
    for (const Detail& detail : mDetails) {
        length += 21 + (detail.hasMinutes ? 19 : 0) + stampBound(detail.start) + stampBound(detail.end);
    }
    return length;
}

String AnalyticsDigestDetails::toJson() const {
    // Written through a cursor into room for the longest text, then cut to what was written:
    // the list is long, and this is its one pass.
    std::u16string json(lengthBound(), u'\0');
    char16_t* at = json.data();
    *at++ = u'[';
    for (const Detail& detail : mDetails) {
        if (&detail != mDetails.data()) *at++ = u',';
        at = putNumber(put(at, u"{\"secs\":"), detail.seconds);
        if (detail.hasMinutes) at = putNumber(put(at, u",\"mins\":"), detail.minutes);
        at = putStamp(at, u",\"start\":", detail.start);
        at = putStamp(at, u",\"end\":", detail.end);
        *at++ = u'}';
    }
    *at++ = u']';
    json.resize(static_cast<std::size_t>(at - json.data()));
    return String(std::move(json));
}

} // namespace common
