/*
 * Looks for what JSON can carry but the service does not take, partly by scanning the raw text and
 * partly by walking the value read from it. The text scans are no parsers: they track only quotes,
 * escapes and runs of number characters, and leave the grammar to the reader. They keep no state
 * between calls.
 */
#include "cloudbridge/service/wire/JsonChecks.h"

#include <glib.h>

#include <charconv>
#include <cstdint>

namespace cloudbridge::service {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

bool textHoldsNul(const common::String& text) {
    for (char16_t c : text.view())
        if (c == u'\0') return true;
    return false;
}

}  // namespace

bool JsonChecks::hugeInteger(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') {  // a text: skipped with its escapes
            // Digits inside a text are no numbers. The character after a backslash is stepped over
            // so that an escaped quote does not end the text; the index stops on the closing
            // quote.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            continue;
        }
        if (!digit(text[i]) && text[i] != '-') continue;
        std::size_t end = i + 1;
        // Takes the whole run, so that 1e400 is seen as one number with an exponent rather than as
        // 1 and 400.
        while (end < text.size() && (digit(text[end]) || text[end] == '.' || text[end] == 'e' || text[end] == 'E' ||
                                     text[end] == '+' || text[end] == '-'))
            ++end;
        std::string_view number = text.substr(i, end - i);
        if (number.find_first_of(".eE") == std::string_view::npos) {
            std::int64_t value = 0;
            auto [stop, error] = std::from_chars(number.data(), number.data() + number.size(), value);
            // 9223372036854775807 still fits, 9223372036854775808 is out of range. A lone "-"
            // gives another error and is passed over.
            if (error == std::errc::result_out_of_range) return true;
        }
        // Back to the run's last character, as the loop's own step moves past it.
        i = end - 1;
    }
    return false;
}

// Recurses through lists and dictionaries, as deep as the value nests; a value that is none of the
// three kinds, such as a number, holds no NUL.
bool JsonChecks::holdsNul(const platform::Value& value) {
    if (auto text = value.text()) return textHoldsNul(*text);
    if (const auto* list = value.list()) {
        for (const auto& item : *list)
            if (holdsNul(item)) return true;
    }
    if (const auto* dictionary = value.dictionary()) {
        for (const auto& [key, item] : *dictionary)
            if (textHoldsNul(key) || holdsNul(item)) return true;
    }
    return false;
}

bool JsonChecks::unpairedSurrogate(std::string_view json) {
    // The code unit of an escape "\uXXXX" at `at`, or -1.
    const auto unit = [&](std::size_t at) {
        // The length is checked first, so callers may ask at a position past the end and get -1,
        // as for any other text that is no such escape.
        if (at + 6 > json.size() || json[at] != '\\' || json[at + 1] != 'u') return -1;
        int value = 0;
        for (std::size_t i = at + 2; i < at + 6; ++i) {
            const char c = json[i];
            const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return -1;
            value = value * 16 + digit;
        }
        return value;
    };
    bool inText = false;
    for (std::size_t i = 0; i < json.size(); ++i) {
        if (!inText) {
            inText = json[i] == '"';
            continue;
        }
        if (json[i] == '"') {
            inText = false;
        } else if (json[i] == '\\') {
            const int first = unit(i);
            if (first >= 0xDC00 && first < 0xE000) return true;  // a low half first
            if (first >= 0xD800 && first < 0xDC00) {
                const int second = unit(i + 6);
                // A missing second escape gives -1, which is below 0xDC00, so a high half before a
                // plain character or the closing quote is reported too.
                if (second < 0xDC00 || second >= 0xE000) return true;
                i += 6;
            }
            i += first >= 0 ? 5 : 1;  // the escape, or the escaped character
        }
    }
    return false;
}

bool JsonChecks::validUtf8(std::string_view text) { return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr); }

std::optional<std::string> JsonChecks::fault(std::string_view text, const platform::Value& value) {
    // Asked of the text, since the value no longer shows how a number was written. When both
    // faults are present, this one is named.
    if (hugeInteger(text)) return "integers beyond 64 bits are refused";
    if (holdsNul(value)) return "texts and keys may not hold U+0000";
    return std::nullopt;
}

}  // namespace cloudbridge::service
