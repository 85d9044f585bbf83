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

/// The number of units the number's decimal text takes, its minus included.
std::size_t decimalLength(std::int64_t value) noexcept {
    std::size_t length = value < 0 ? 2 : 1;
    // Unsigned negation gives the magnitude of the least number too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    while (magnitude >= 10) {
        magnitude /= 10;
        ++length;
    }
    return length;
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
    // Kept as written in the document, quotes and escapes included.
    String quoted;
    JsonWriter::appendQuoted(quoted, *text);
    stamp.kind = Stamp::TEXT;
    stamp.value = static_cast<std::int64_t>(mTexts.size());
    stamp.length = static_cast<std::uint32_t>(quoted.size());
    mTexts.append(quoted.view());
    return stamp;
}

void AnalyticsDigestDetails::add(std::int32_t seconds, std::optional<std::int32_t> minutes,
                                 std::optional<std::u16string_view> start, std::optional<std::u16string_view> end) {
    mDetails.push_back(Detail{seconds, minutes.value_or(0), minutes.has_value(), stamp(start), stamp(end)});
}

char16_t* AnalyticsDigestDetails::putStamp(char16_t* at, char16_t* room, String& out, std::u16string_view name,
                                           const Stamp& stamp) const {
    if (stamp.kind == Stamp::ABSENT) return at;
    at = put(at, name);
    if (stamp.kind == Stamp::NUMBER) {
        *at++ = u'"';
        at = putNumber(at, stamp.value);
        *at++ = u'"';
        return at;
    }
    const std::u16string_view texts = mTexts;
    out.append(std::u16string_view(room, static_cast<std::size_t>(at - room)));
    out.append(texts.substr(static_cast<std::size_t>(stamp.value), stamp.length));
    return room;
}

std::size_t AnalyticsDigestDetails::jsonLength() const noexcept {
    // Names with their comma, colon and quotes: {"secs": 8, ,"mins": 8, ,"start": 9, ,"end": 7;
    // a number stamp has two quotes of its own, a text stamp is held quoted.
    auto stampLength = [](const Stamp& stamp, std::size_t name) -> std::size_t {
        if (stamp.kind == Stamp::ABSENT) return 0;
        return name + (stamp.kind == Stamp::NUMBER ? 2 + decimalLength(stamp.value) : std::size_t{stamp.length});
    };
    std::size_t length = 2 + (mDetails.empty() ? 0 : mDetails.size() - 1);
    for (const Detail& detail : mDetails) {
        length += 8 + decimalLength(detail.seconds) + 1;
        if (detail.hasMinutes) length += 8 + decimalLength(detail.minutes);
        length += stampLength(detail.start, 9) + stampLength(detail.end, 7);
    }
    return length;
}

void AnalyticsDigestDetails::appendJson(String& out) const {
    // Each detail through a cursor into room for its longest form with number stamps, then
    // appended at once: the list is long, and this is its one pass.
    constexpr std::size_t kRoom = 128;
    out.append(u'[');
    char16_t room[kRoom];
    for (const Detail& detail : mDetails) {
        char16_t* at = room;
        if (&detail != mDetails.data()) *at++ = u',';
        at = putNumber(put(at, u"{\"secs\":"), detail.seconds);
        if (detail.hasMinutes) at = putNumber(put(at, u",\"mins\":"), detail.minutes);
        at = putStamp(at, room, out, u",\"start\":", detail.start);
        at = putStamp(at, room, out, u",\"end\":", detail.end);
        *at++ = u'}';
        out.append(std::u16string_view(room, static_cast<std::size_t>(at - room)));
    }
    out.append(u']');
}

} // namespace common
