/*
 * Reads a picture rectangle from text, writes it back and compares two by value. Both readers go
 * through readRect, which splits the text, checks for four pieces and then converts each; the
 * constructor lets the exceptions out and fromString turns them into an empty result. Writing
 * keeps at most three decimals, so 0.12345 becomes 0.123 and a rectangle read back need not equal
 * the one written.
 */
#include "common/media/ImageRect.h"

#include "common/media/MediaNumberFormat.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace common {

namespace {

// Besides the space, U+0009 to U+000D: tab, line feed, vertical tab, form feed and carriage
// return.
bool isRectSeparator(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

std::vector<String> splitRectText(const String& text) {
    std::vector<String> pieces;
    const String trimmed = text.trim();
    int i = 0;
    const int length = trimmed.length();
    // Blank text gives one empty piece, so it fails the count of four in readRect.
    if (length == 0) return {String(u"")};
    while (i < length) {
        const int start = i;
        while (i < length && !isRectSeparator(trimmed[i])) ++i;
        pieces.push_back(trimmed.substring(start, i));
        while (i < length && isRectSeparator(trimmed[i])) ++i;
    }
    return pieces;
}

// One number by the library's float grammar; a comma, which that grammar reads as a point,
// is refused here.
float readRectNumber(const String& piece) {
    if (piece.indexOf(u',') >= 0) throw NumberFormatException("not a number: \"" + piece.toUtf8() + "\"");
    const std::vector<float> numbers = StringUtils::getFloatNumbersFromString(piece);
    if (numbers.size() != 1) throw NumberFormatException("not a number: \"" + piece.toUtf8() + "\"");
    return numbers.front();
}

ImageRect readRect(const String& text) {
    // Null gives no pieces and so takes the same error path as a wrong count.
    const std::vector<String> pieces = text.isNull() ? std::vector<String>{} : splitRectText(text);
    if (pieces.size() != 4) {
        throw InvalidArgumentException("ImageRect must contain four values: " +
                                       (text.isNull() ? std::string("null") : text.toUtf8()));
    }
    return ImageRect(readRectNumber(pieces[0]), readRectNumber(pieces[1]), readRectNumber(pieces[2]),
                     readRectNumber(pieces[3]));
}

// The order of Float.compare: NaNs equal, -0 below 0.
bool sameFloat(float a, float b) noexcept {
    // Handled before the bits are compared, since NaNs come in many bit patterns.
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
    // Comparing bits tells 0 from -0, which == would call equal.
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

} // namespace

ImageRect::ImageRect(const String& text) : ImageRect(readRect(text)) {}

std::optional<ImageRect> ImageRect::fromString(const String& text) {
    if (text.isNull()) return std::nullopt;
    try {
        return readRect(text);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

String ImageRect::fmt(double value) {
    const std::int64_t whole = MediaNumberFormat::truncateToInt64(value);
    // 1.0 is written as 1 and 0.25 as 0.250; -0 also equals whole 0 and loses its sign.
    if (value == static_cast<double>(whole)) return String::fromUtf8(std::to_string(whole));
    return MediaNumberFormat::fixedDecimalsHalfUp(value, 3);
}

String ImageRect::getAsString() const {
    return fmt(mLeft) + u" " + fmt(mTop) + u" " + fmt(mWidth) + u" " + fmt(mHeight);
}

bool ImageRect::operator==(const ImageRect& other) const noexcept {
    return sameFloat(mLeft, other.mLeft) && sameFloat(mTop, other.mTop) && sameFloat(mWidth, other.mWidth) &&
           sameFloat(mHeight, other.mHeight);
}

} // namespace common
