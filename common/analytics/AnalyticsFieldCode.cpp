#include "common/analytics/AnalyticsFieldCode.h"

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
    for (std::size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name.view()) return static_cast<Key>(i);
    }
    return TEXT_KEY;
}

std::u16string_view AnalyticsFieldCode::nameOf(Key key) noexcept { return key < KEY_COUNT ? kNames[key] : u""; }

void AnalyticsFieldCode::appendKey(std::u16string& units, const String& name) {
    const Key key = keyOf(name);
    units.push_back(static_cast<char16_t>(key));
    if (key == TEXT_KEY) appendText(units, name);
}

AnalyticsFieldCode::StoredKey AnalyticsFieldCode::readKey(std::u16string_view units, std::size_t& at) noexcept {
    StoredKey stored;
    stored.key = static_cast<Key>(units[at++]);
    if (stored.key == TEXT_KEY) {
        stored.text = readText(units, at);
    } else {
        stored.text = Text{nameOf(stored.key), false};
    }
    return stored;
}

bool AnalyticsFieldCode::sameKey(const StoredKey& stored, Key key, const String& name) noexcept {
    if (key != TEXT_KEY || stored.key != TEXT_KEY) return key == stored.key;
    return stored.text.isNull == name.isNull() && stored.text.units == name.view();
}

void AnalyticsFieldCode::appendText(std::u16string& units, const String& text) {
    if (text.isNull()) {
        units.push_back(kNullMark);
        return;
    }
    const std::size_t length = text.size();
    if (length < kNullMark) {
        units.push_back(static_cast<char16_t>(length));
    } else {
        units.push_back(static_cast<char16_t>(kLongMark | ((length >> 16) & 0x7FFF)));
        units.push_back(static_cast<char16_t>(length & 0xFFFF));
    }
    units.append(text.view());
}

AnalyticsFieldCode::Text AnalyticsFieldCode::readText(std::u16string_view units, std::size_t& at) noexcept {
    const char16_t first = units[at++];
    if (first == kNullMark) return Text{};
    std::size_t length = first;
    if (first & kLongMark) length = (static_cast<std::size_t>(first & 0x7FFF) << 16) | units[at++];
    Text text{units.substr(at, length), false};
    at += length;
    return text;
}

std::size_t AnalyticsFieldCode::textSize(const String& text) noexcept {
    if (text.isNull()) return 1;
    return (text.size() < kNullMark ? 1 : 2) + text.size();
}

} // namespace common
