/*
 * Turns a submitted form's link into field codes and cleaned values. decode takes the query part,
 * splits it at "&" and at the first "=", and only then decodes each side, so escaped separators
 * stay inside their value. Decoding gathers bytes and converts them strictly from UTF-8 to UTF-16.
 * The functions hold no state between calls; a bad pair is dropped on its own, while an overlong
 * link fails as a whole.
 */
#include "accounts/RegistrationFormDecoder.h"

#include "common/access/UserDetailFields.h"

#include <string>

namespace app {

namespace {

const std::u16string_view InputPrefix = u"input-";

int hexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

/// Appends the code point starting at bytes[at], advancing at; false for anything that is not
/// the shortest UTF-8 form of a scalar value.
bool appendUtf8Sequence(const std::string& bytes, std::size_t& at, std::u16string& out) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    int extra = 0;
    char32_t point = 0;
    // The lead byte fixes the length. 80 to BF are continuation bytes, C0 and C1 could only start
    // overlong forms, and F5 upward would pass 0x10FFFF, so these are refused.
    if (lead < 0x80) {
        point = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        point = lead & 0x07;
    } else {
        return false;
    }
    // at + extra is the last byte the sequence needs; a sequence cut off by the end of the input
    // fails here before it is read.
    if (at + extra >= bytes.size()) return false;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) return false;
        point = (point << 6) | (next & 0x3F);
    }
    // Indexed by the number of continuation bytes. E0 80 AF decodes to 0x2F, below the 0x800 that
    // three bytes must reach, and is refused.
    const char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    if (point < shortest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    at += extra + 1;
    if (point < 0x10000) {
        out.push_back(static_cast<char16_t>(point));
    } else {
        // U+1F600 leaves 0xF600, whose upper bits give D83D and lower ten bits DE00.
        point -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
    }
    return true;
}

/// The field of that code, or none.
const common::UserDetailField* fieldOf(const common::UserDetailFields& fields, std::u16string_view code) {
    for (const auto& field : fields) {
        if (field && field->getFieldCode().view() == code) return field.get();
    }
    return nullptr;
}

/// The value cut to `length` code units, never inside a surrogate pair.
common::String cut(const common::String& value, int length) {
    if (length <= 0 || value.length() <= length) return value;
    std::size_t end = static_cast<std::size_t>(length);
    const char16_t last = value.view()[end - 1];
    // A high surrogate at the end would lose its partner, so the result is one unit shorter than
    // length; a pair cut to length 1 becomes empty.
    if (last >= 0xD800 && last <= 0xDBFF) --end;
    return common::String(value.view().substr(0, end));
}

}  // namespace

std::u16string_view RegistrationFormDecoder::queryOf(std::u16string_view linkCode) {
    const std::size_t mark = linkCode.find(u'?');
    return mark == std::u16string_view::npos ? linkCode : linkCode.substr(mark + 1);
}

std::optional<common::String> RegistrationFormDecoder::decodeComponent(std::u16string_view text) {
    // The encoded text is ASCII; anything else is taken as the reader's own character.
    std::string bytes;
    bytes.reserve(text.size());
    std::u16string out;
    // Bytes are gathered first because one character may span several escapes, as in "%C3%A9". A
    // failure midway may leave part of the text in out, so callers must give up on false.
    auto flush = [&]() -> bool {
        std::size_t at = 0;
        while (at < bytes.size()) {
            if (!appendUtf8Sequence(bytes, at, out)) return false;
        }
        bytes.clear();
        return true;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'+') {
            bytes.push_back(' ');
        } else if (c == u'%') {
            // Both digits must exist: "%4" at the end is refused, while "%41" just fits.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = hexValue(text[i + 1]);
            const int low = hexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            bytes.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else if (c < 0x80) {
            bytes.push_back(static_cast<char>(c));
        } else {
            // Pending bytes go out before the literal character to keep the order; a sequence it
            // interrupts is incomplete and fails.
            if (!flush()) return std::nullopt;
            out.push_back(c);
        }
    }
    if (!flush()) return std::nullopt;
    return common::String(std::move(out));
}

std::optional<RegistrationFormDecoder::Pairs> RegistrationFormDecoder::decode(const common::String& linkCode,
                                                                             const common::UserDetailFields* fields) {
    if (linkCode.size() > MaxLinkLength) return std::nullopt;
    Pairs pairs;
    const std::u16string_view query = queryOf(linkCode.view());
    std::size_t start = 0;
    // The last piece moves start to size + 1, which ends the loop. With "<=" an empty query runs
    // once, on an empty piece that is skipped.
    while (start <= query.size()) {
        std::size_t end = query.find(u'&', start);
        if (end == std::u16string_view::npos) end = query.size();
        const std::u16string_view piece = query.substr(start, end - start);
        start = end + 1;
        // The name, then everything after the first "="; a piece without both is no pair.
        const std::size_t equals = piece.find(u'=');
        if (equals == std::u16string_view::npos || equals == 0 || equals + 1 == piece.size()) continue;
        // Splitting came first, so a "%26" or "%3D" in a value decodes to "&" or "=" without
        // ending it.
        auto name = decodeComponent(piece.substr(0, equals));
        auto value = decodeComponent(piece.substr(equals + 1));
        if (!name || !value || !name->view().starts_with(InputPrefix)) continue;
        common::String code(name->view().substr(InputPrefix.size()));
        int longest = DefaultMaxValueLength;
        if (fields) {
            const common::UserDetailField* field = fieldOf(*fields, code.view());
            if (!field) continue;
            if (field->getMaxLength() > 0) longest = field->getMaxLength();
        }
        // Cut, then trimmed again: a cut may end on a space.
        pairs.push_back({std::move(code), cut(value->trim(), longest).trim()});
    }
    return pairs;
}

}  // namespace app
