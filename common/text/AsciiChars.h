#pragma once

namespace common {

/// Tests and values of ASCII characters shared by the text, JSON and number readers and
/// writers. Every function takes one code unit; anything outside ASCII is none of these.
class AsciiChars {
public:
    static constexpr bool isOctalDigit(char16_t c) noexcept { return c >= u'0' && c <= u'7'; }

    static constexpr bool isHexDigit(char16_t c) noexcept { return hexDigitValue(c) >= 0; }

    /// The value of a hexadecimal digit of either case, or -1.
    static constexpr int hexDigitValue(char16_t c) noexcept {
        if (c >= u'0' && c <= u'9') return c - u'0';
        if (c >= u'a' && c <= u'f') return c - u'a' + 10;
        if (c >= u'A' && c <= u'F') return c - u'A' + 10;
        return -1;
    }

    /// The letter of the one-letter backslash escape of a control character: '\b' gives 'b',
    /// and so for '\f', '\n', '\r' and '\t'; 0 for any other character.
    static constexpr char16_t escapeLetterOf(char16_t control) noexcept {
        if (control > u'\r') return 0; // the common case, kept cheap for long texts
        for (const ShortEscape& escape : kShortEscapes) {
            if (escape.control == control) return escape.letter;
        }
        return 0;
    }

    /// The control character that a one-letter backslash escape stands for: 'n' gives '\n',
    /// and so for 'b', 'f', 'r' and 't'; 0 for any other letter.
    static constexpr char16_t controlOfEscapeLetter(char16_t letter) noexcept {
        for (const ShortEscape& escape : kShortEscapes) {
            if (escape.letter == letter) return escape.control;
        }
        return 0;
    }

private:
    struct ShortEscape {
        char16_t control;
        char16_t letter;
    };
    static constexpr ShortEscape kShortEscapes[] = {
        {u'\b', u'b'}, {u'\f', u'f'}, {u'\n', u'n'}, {u'\r', u'r'}, {u'\t', u't'},
    };
};

} // namespace common
