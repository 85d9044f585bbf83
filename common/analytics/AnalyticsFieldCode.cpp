/*
 * Packs and unpacks the keys and texts of an event's fields as runs of UTF-16 units. A writer asks
 * keyOf for the key's number, sizes the room with keySize or textSize, then lets putKey and
 * putText fill it; readKey and readText walk the same layout back. The size functions and the put
 * functions must agree to the unit, since the put functions do not check the room they are given.
 */
#include "common/analytics/AnalyticsFieldCode.h"

#include <algorithm>
#include <array>

namespace common {

namespace {

// In the order of the numbers; the event classes hold the same names as their KEY_ constants.
constexpr std::array<std::u16string_view, AnalyticsFieldCode::KEY_COUNT> kNames{
    u"",
    u"bookCol",
    u"bookAbbrev",
    u"bookId",
    u"chapter",
    u"verse",
    u"project",
    u"damId",
    u"access",
    u"playDuration",
    u"playStart",
    u"playEnd",
    u"sessionDuration",
    u"sessionStart",
    u"sessionEnd",
    u"screenName",
    u"shareAppName",
    u"shareAppVersion",
    u"shareType",
    u"contentType",
    u"regUserAppName",
    u"regUserAppVersion",
    u"regUserId",
    u"addUserAppName",
    u"addUserAppVersion",
    u"addUserAdminId",
};

} // namespace

AnalyticsFieldCode::Key AnalyticsFieldCode::keyOf(const String& name) noexcept {
    if (name.isNull() || name.isEmpty()) return TEXT_KEY;
    // Starts at 1 because slot 0 stands for a key given as text; the index found is the enum
    // number, so table and enum must keep one order.
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name.view()) return static_cast<Key>(i);
    }
    return TEXT_KEY;
}

std::u16string_view AnalyticsFieldCode::nameOf(Key key) noexcept { return key < KEY_COUNT ? kNames[key] : u""; }

void AnalyticsFieldCode::appendKey(std::u16string& units, const String& name) {
    const Key key = keyOf(name);
    const std::size_t start = units.size();
    units.resize(start + keySize(key, name));
    putKey(units.data() + start, key, name);
}

char16_t* AnalyticsFieldCode::putKey(char16_t* at, Key key, const String& name) noexcept {
    *at++ = static_cast<char16_t>(key);
    return key == TEXT_KEY ? putText(at, name) : at;
}

AnalyticsFieldCode::StoredKey AnalyticsFieldCode::readKey(std::u16string_view units, std::size_t& at) noexcept {
    StoredKey stored;
    // Needs a unit at the position: the caller checks for the end before each field.
    stored.key = static_cast<Key>(units[at++]);
    if (stored.key == TEXT_KEY) {
        stored.text = readText(units, at);
    } else {
        stored.text = Text{nameOf(stored.key), false};
    }
    return stored;
}

bool AnalyticsFieldCode::sameKey(const StoredKey& stored, Key key, const String& name) noexcept {
    // When either side has a number, the numbers decide. This holds because appendKey writes a
    // table name as its number, never as text.
    if (key != TEXT_KEY || stored.key != TEXT_KEY) return key == stored.key;
    return stored.text.isNull == name.isNull() && stored.text.units == name.view();
}

void AnalyticsFieldCode::appendText(std::u16string& units, const String& text) {
    const std::size_t start = units.size();
    units.resize(start + textSize(text));
    putText(units.data() + start, text);
}

char16_t* AnalyticsFieldCode::putText(char16_t* at, const String& text) noexcept {
    if (text.isNull()) {
        *at++ = kNullMark;
        return at;
    }
    const std::size_t length = text.size();
    // A length of 32766 still takes one unit; 32767 would look like the null mark, so it is
    // written as 0x8000, 0x7FFF.
    if (length < kNullMark) {
        *at++ = static_cast<char16_t>(length);
    } else {
        *at++ = static_cast<char16_t>(kLongMark | ((length >> 16) & 0x7FFF));
        *at++ = static_cast<char16_t>(length & 0xFFFF);
    }
    return std::copy(text.begin(), text.end(), at);
}

std::size_t AnalyticsFieldCode::textSize(const String& text) noexcept {
    // A null text takes one unit, as an empty one does, but the unit differs: 0x7FFF against 0.
    if (text.isNull()) return 1;
    return (text.size() < kNullMark ? 1 : 2) + text.size();
}

} // namespace common
