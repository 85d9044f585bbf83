/*
 * Implements a UTF-16 text that can also be null, a state kept apart from the empty text.
 * Positions and lengths count code units, so a character above U+FFFF takes two. Conversion, case
 * mapping and comparison first try a path for ASCII and hand other text to ICU, with the same
 * outcome for ASCII either way. Operations on a null text mostly return null, while appending to
 * one makes it a normal text.
 */
#include "common/text/String.h"
#include "common/text/Utf8Decoding.h"

#include <charconv>

#include "common/text/Exceptions.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>

namespace common {

namespace {

// Covers the space and the control characters below it, such as tab and line feed, but no wider
// white space like U+00A0.
bool isTrimmed(char16_t c) { return c <= 0x20; }

// Makes a read-only view without copying, so the string must outlive the result and stay
// unchanged. ICU copies the characters before it modifies such a text.
icu::UnicodeString alias(const std::u16string& text) {
    return icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size()));
}

String toString(const icu::UnicodeString& text) {
    return String(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
}


// The vectors of 8 and 16 bytes and of their code units (named outside a template: GCC takes
// no vector size that depends on a template parameter).
using Bytes8 = std::uint8_t __attribute__((vector_size(8)));
using Units8 = std::uint16_t __attribute__((vector_size(16)));
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));
using Units16 = std::uint16_t __attribute__((vector_size(32)));

// The bytes of one vector widened to code units at once; their high bits are gathered in seen.
template <class Bytes, class Units>
void widenPiece(const unsigned char* in, char16_t* out, std::uint64_t& seen) noexcept {
    constexpr std::size_t kBytes = sizeof(Bytes);
    Bytes bytes;
    // memcpy, here and below, allows any alignment of the input and output.
    std::memcpy(&bytes, in, kBytes);
    const Units units = __builtin_convertvector(bytes, Units);
    std::memcpy(out, &units, sizeof units);
    std::uint64_t words[kBytes / 8];
    std::memcpy(words, in, kBytes);
    for (std::uint64_t word : words) seen |= word;
}

// Writes the n bytes as n code units and tells whether they were all ASCII (when they were not,
// what was written is to be decoded over). Most texts are short: the last piece overlaps the one
// before it, so no loop ends byte by byte.
bool widenAscii(const unsigned char* in, std::size_t n, char16_t* out) noexcept {
    // The top bit of each of eight bytes; ASCII bytes have it clear.
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    std::uint64_t seen = 0;
    if (n >= 16) {
        std::size_t at = 0;
        for (; at + 16 <= n; at += 16) widenPiece<Bytes16, Units16>(in + at, out + at, seen);
        // The remainder is covered by one more full piece that ends at the last byte. With n = 20
        // the loop does bytes 0 to 15 and this does 4 to 19; the overlap only writes the same
        // values again. At least 16 bytes are needed, or the piece would start before the input.
        if (at < n) widenPiece<Bytes16, Units16>(in + n - 16, out + n - 16, seen);
    } else if (n >= 8) {
        widenPiece<Bytes8, Units8>(in, out, seen);
        // The same overlap at half the width: 11 bytes are done as 0 to 7 and 3 to 10.
        widenPiece<Bytes8, Units8>(in + n - 8, out + n - 8, seen);
    } else {
        for (std::size_t at = 0; at < n; ++at) {
            seen |= in[at];
            out[at] = in[at];
        }
    }
    return (seen & kHighBits) == 0;
}
} // namespace

String String::fromCodePoint(char32_t codePoint) {
    std::u16string out;
    // Code points above U+FFFF are split into a surrogate pair: U+1F600 becomes D83D DE00.
    if (codePoint > 0xFFFF) {
        out.push_back(static_cast<char16_t>(U16_LEAD(codePoint)));
        out.push_back(static_cast<char16_t>(U16_TRAIL(codePoint)));
    } else {
        out.push_back(static_cast<char16_t>(codePoint));
    }
    return String(std::move(out));
}

String String::fromUtf8(std::string_view utf8) {
    if (utf8.empty()) return String(u"");
    // One unit per byte is always enough: sequences of one to three bytes give one unit and those
    // of four give two. The surplus is cut off after decoding.
    std::u16string out(utf8.size(), u'\0');
    out.resize(utf8ToUtf16(utf8, out.data()));
    return String(std::move(out));
}

String String::fromUtf8(const char* utf8) {
    // A null pointer gives a null text, whereas an empty one gives an empty text.
    return utf8 == nullptr ? String() : fromUtf8(std::string_view(utf8));
}

String String::fromAscii(std::string_view ascii) {
    // Bytes are widened one by one without decoding, so the caller must pass nothing but ASCII.
    return String(std::u16string(ascii.begin(), ascii.end()));
}

String String::number(long long value) {
    return fromAscii(std::to_string(value));
}

std::size_t utf8ToUtf16(std::string_view utf8, char16_t* out) {
    // ASCII, the usual case, is widened in vector lanes; anything else is decoded over it.
    if (widenAscii(reinterpret_cast<const unsigned char*>(utf8.data()), utf8.size(), out)) return utf8.size();
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // The output needs room for as many units as there are input bytes. Ill-formed sequences
    // become U+FFFD and are not treated as an error.
    u_strFromUTF8WithSub(reinterpret_cast<UChar*>(out), static_cast<int32_t>(utf8.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) throw InvalidArgumentException("text cannot be decoded as UTF-8");
    return static_cast<std::size_t>(length);
}

std::string toUtf8(std::u16string_view text) {
    if (text.empty()) return {};
    // Three bytes per unit is the upper bound: a single unit takes at most three, a surrogate pair
    // four for its two units, and an unpaired surrogate is replaced by U+FFFD, which takes three.
    std::string out(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &length,
                       reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()), 0xFFFD,
                       nullptr, &status);
    if (U_FAILURE(status)) throw InvalidArgumentException("text cannot be encoded as UTF-8");
    out.resize(static_cast<std::size_t>(length));
    return out;
}

std::string String::toUtf8() const { return common::toUtf8(mData); }

std::ostream& operator<<(std::ostream& out, const String& text) {
    // Keeps null distinguishable from the empty text in printed output.
    if (text.isNull()) return out << "<null>";
    return out << text.toUtf8();
}

char16_t String::charAt(int index) const {
    if (index < 0 || index >= length()) {
        throw IndexOutOfBoundsException("index " + std::to_string(index) + " outside text of length " +
                                        std::to_string(length()));
    }
    return mData[static_cast<std::size_t>(index)];
}

String String::substring(int begin) const { return substring(begin, length()); }

String String::substring(int begin, int end) const {
    // The end is exclusive and may equal the length, so an empty range at the very end is allowed.
    if (begin < 0 || end > length() || begin > end) {
        throw IndexOutOfBoundsException("range " + std::to_string(begin) + ".." + std::to_string(end) +
                                        " outside text of length " + std::to_string(length()));
    }
    return String(mData.substr(static_cast<std::size_t>(begin), static_cast<std::size_t>(end - begin)));
}

int String::indexOf(char16_t c, int from) const noexcept {
    if (from < 0) from = 0;
    auto pos = mData.find(c, static_cast<std::size_t>(from));
    return pos == npos ? -1 : static_cast<int>(pos);
}

int String::indexOf(std::u16string_view text, int from) const noexcept {
    if (from < 0) from = 0;
    // A start equal to the length is still valid, and an empty search text is found there.
    if (static_cast<std::size_t>(from) > mData.size()) return -1;
    auto pos = view().find(text, static_cast<std::size_t>(from));
    return pos == npos ? -1 : static_cast<int>(pos);
}

int String::lastIndexOf(char16_t c) const noexcept {
    auto pos = mData.rfind(c);
    return pos == npos ? -1 : static_cast<int>(pos);
}

int String::lastIndexOf(char16_t c, int from) const noexcept {
    if (from < 0) return -1;
    // The index is the last position that may match; one past the end simply searches the whole
    // text.
    auto pos = mData.rfind(c, static_cast<std::size_t>(from));
    return pos == npos ? -1 : static_cast<int>(pos);
}

int String::lastIndexOf(std::u16string_view text) const noexcept {
    auto pos = view().rfind(text);
    return pos == npos ? -1 : static_cast<int>(pos);
}

bool String::startsWith(std::u16string_view prefix) const noexcept { return view().starts_with(prefix); }

bool String::endsWith(std::u16string_view suffix) const noexcept { return view().ends_with(suffix); }

bool String::equalsIgnoreCase(const String& other) const {
    // Two nulls are equal, but null and the empty text are not.
    if (mNull || other.mNull) return mNull == other.mNull;
    return compareToIgnoreCase(other) == 0;
}

int String::compareTo(const String& other) const noexcept {
    // Null sorts before every other text, the empty one included.
    if (mNull != other.mNull) return mNull ? -1 : 1;
    // The order is by code unit, so a character above U+FFFF, stored as surrogates, sorts before
    // U+E000 to U+FFFF.
    int c = mData.compare(other.mData);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int String::compareToIgnoreCase(const String& other) const {
    // Case folding lowers ASCII letters and keeps other ASCII as it is, so while both texts are
    // ASCII the first differing pair decides; ICU folds only texts where non-ASCII could decide.
    const std::size_t shared = std::min(mData.size(), other.mData.size());
    std::size_t i = 0;
    for (; i < shared; ++i) {
        char16_t a = mData[i];
        char16_t b = other.mData[i];
        // The combined value reaches 0x80 as soon as either unit is not ASCII, and the rest is
        // left to ICU.
        if ((a | b) >= 0x80) break;
        if (a == b) continue;
        if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a + 0x20);
        if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b + 0x20);
        // For "abc" and "ABD" the first two pairs are equal after lowering, and 'c' against 'd'
        // gives -1.
        if (a != b) return a < b ? -1 : 1;
    }
    // One text is a prefix of the other apart from case. With an ASCII remainder the shorter one
    // comes first, so "ab" precedes "abC".
    if (i == shared) {
        const std::u16string& longer = mData.size() > shared ? mData : other.mData;
        const bool asciiRest = std::all_of(longer.begin() + static_cast<std::ptrdiff_t>(shared), longer.end(),
                                           [](char16_t c) { return c < 0x80; });
        if (asciiRest) return mData.size() == other.mData.size() ? 0 : (mData.size() < other.mData.size() ? -1 : 1);
    }
    UErrorCode status = U_ZERO_ERROR;
    // ICU compares the whole texts again with full case folding, which can match texts of
    // different lengths: U+00DF equals "ss".
    int c = u_strCaseCompare(reinterpret_cast<const UChar*>(mData.data()), length(),
                             reinterpret_cast<const UChar*>(other.mData.data()), other.length(),
                             U_FOLD_CASE_DEFAULT, &status);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {

// ASCII text in a case of the root locale: its full mappings of ASCII letters are the plain
// ones. None when the text holds anything else.
std::optional<std::u16string> asciiInCase(const std::u16string& text, char16_t from, char16_t to) {
    std::u16string out(text);
    for (char16_t& unit : out) {
        if (unit >= 0x80) return std::nullopt;
        // Upper and lower case ASCII letters differ only in this bit: 'A' is 0x41 and 'a' is 0x61.
        if (unit >= from && unit <= to) unit = static_cast<char16_t>(unit ^ 0x20);
    }
    return out;
}

} // namespace

String String::toLowerCase() const {
    if (mNull) return String();
    if (auto ascii = asciiInCase(mData, u'A', u'Z')) return String(std::move(*ascii));
    icu::UnicodeString text(alias(mData));
    // The root locale keeps the result independent of the user's language; Turkish rules, for
    // instance, would map 'I' to a dotless i.
    return toString(text.toLower(icu::Locale::getRoot()));
}

String String::toUpperCase() const {
    if (mNull) return String();
    if (auto ascii = asciiInCase(mData, u'a', u'z')) return String(std::move(*ascii));
    icu::UnicodeString text(alias(mData));
    // The result can be longer than the input, as U+00DF becomes "SS".
    return toString(text.toUpper(icu::Locale::getRoot()));
}

String String::trim() const {
    if (mNull) return String();
    std::size_t begin = 0, end = mData.size();
    while (begin < end && isTrimmed(mData[begin])) ++begin;
    while (end > begin && isTrimmed(mData[end - 1])) --end;
    if (begin == 0 && end == mData.size()) return *this;
    return String(mData.substr(begin, end - begin));
}

String String::replace(char16_t from, char16_t to) const {
    if (mNull) return String();
    std::u16string out = mData;
    std::replace(out.begin(), out.end(), from, to);
    return String(std::move(out));
}

String String::replace(std::u16string_view from, std::u16string_view to) const {
    // An empty search text would be found at the same position forever, because the search moves
    // on by its length.
    if (mNull || from.empty()) return *this;
    std::u16string out;
    out.reserve(mData.size());
    std::size_t pos = 0;
    for (;;) {
        std::size_t hit = mData.find(from, pos);
        if (hit == npos) break;
        out.append(mData, pos, hit - pos);
        out.append(to);
        // Continues behind the match in the source, so inserted text is not searched again:
        // replacing "aa" by "b" in "aaa" gives "ba".
        pos = hit + from.size();
    }
    out.append(mData, pos, npos);
    return String(std::move(out));
}

String& String::append(std::u16string_view text) {
    // Even appending an empty text ends the null state.
    mNull = false;
    mData.append(text);
    return *this;
}

String& String::append(char16_t c) {
    mNull = false;
    mData.push_back(c);
    return *this;
}

String& String::appendNumber(long long value) {
    // The longest value, the smallest long long, takes 20 characters with its sign, so to_chars
    // cannot run out of room.
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    mNull = false;
    mData.append(digits, written.ptr);
    return *this;
}

void String::clear() noexcept {
    // The result is the empty text, not null.
    mNull = false;
    mData.clear();
}

std::u16string String::release() noexcept {
    // The caller takes over the characters and this object is left null.
    mNull = true;
    return std::move(mData);
}

} // namespace common
