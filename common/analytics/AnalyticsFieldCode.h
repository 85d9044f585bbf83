#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace common {

/// The packed form in which an event keeps its attributes and metrics: one run of UTF-16 code
/// units per list, each field a key followed by its value. A key the event kinds define is one
/// unit, its number in the table below; any other key is a zero unit, a length and the key's
/// units (so keys read from a file add nothing to a shared table). A length is one unit below
/// 0x7FFF, or two units with the top bit of the first set; 0x7FFF marks a null text.
class AnalyticsFieldCode {
public:
    /// The keys of the event kinds, numbered from 1; 0 is "the key's text follows".
    enum Key : std::uint16_t {
        TEXT_KEY = 0,
        BOOK_COLLECTION,
        BOOK_ABBREV,
        BOOK_ID,
        CHAPTER,
        VERSE,
        PROJECT,
        DAMID,
        ACCESS,
        PLAY_DURATION,
        PLAY_START,
        PLAY_END,
        SESSION_DURATION,
        SESSION_START,
        SESSION_END,
        SCREEN_NAME,
        SHARE_APP_NAME,
        SHARE_APP_VERSION,
        SHARE_TYPE,
        CONTENT_TYPE,
        REG_USER_APP_NAME,
        REG_USER_APP_VERSION,
        REG_USER_ID,
        ADD_USER_APP_NAME,
        ADD_USER_APP_VERSION,
        ADD_USER_ADMIN_ID,
        KEY_COUNT
    };

    /// A text read back from the units: its code units, or null.
    struct Text {
        std::u16string_view units;
        bool isNull = true;
        String toString() const { return isNull ? String() : String(units); }
    };

    /// A key read back: its number (TEXT_KEY for another key) and its text either way.
    struct StoredKey {
        Key key = TEXT_KEY;
        Text text;
    };

    /// The number of a key the kinds define, TEXT_KEY for any other text (and for null).
    static Key keyOf(const String& name) noexcept;
    /// The key's name; empty for TEXT_KEY and numbers outside the table.
    static std::u16string_view nameOf(Key key) noexcept;

    static void appendKey(std::u16string& units, const String& name);
    /// The number of units appendKey writes for the key.
    static std::size_t keySize(Key key, const String& name) noexcept { return key == TEXT_KEY ? 1 + textSize(name) : 1; }
    /// Writes the key (its number, known from keyOf) at the cursor; returns the cursor after it.
    static char16_t* putKey(char16_t* at, Key key, const String& name) noexcept;
    /// Reads the key at the position and moves the position past it.
    static StoredKey readKey(std::u16string_view units, std::size_t& at) noexcept;
    /// True when the stored key is the given one: the same number, or for other keys the same
    /// text (null only matching null).
    static bool sameKey(const StoredKey& stored, Key key, const String& name) noexcept;

    /// A text's length (or its null mark) and its units.
    static void appendText(std::u16string& units, const String& text);
    /// Writes the text as appendText does at the cursor; returns the cursor after it.
    static char16_t* putText(char16_t* at, const String& text) noexcept;
    /// Reads the text at the position and moves the position past it.
    /// (In the header: the walks through an event's fields call it for every field.)
    static Text readText(std::u16string_view units, std::size_t& at) noexcept {
        const char16_t first = units[at++];
        if (first == kNullMark) return Text{};
        std::size_t length = first;
        if (first & kLongMark) length = (static_cast<std::size_t>(first & 0x7FFF) << 16) | units[at++];
        Text text{units.substr(at, length), false};
        at += length;
        return text;
    }
    /// The number of units appendText writes for the text.
    static std::size_t textSize(const String& text) noexcept;

private:
    static constexpr char16_t kNullMark = 0x7FFF;
    static constexpr char16_t kLongMark = 0x8000;
};

} // namespace common
