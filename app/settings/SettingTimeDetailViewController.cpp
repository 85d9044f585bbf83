/*
 * Reads a setting's stored text into an hour and a minute when the screen is built, and writes the
 * shown time back as text in doneButtonPressed. Between the two, changes touch just the shown
 * time. Without a setting the fallback time is shown and nothing is stored.
 */
#include "settings/SettingTimeDetailViewController.h"

#include "ApplicationCommon/Models/Setting.h"

#include <algorithm>
#include <cstdio>

namespace app {

using common::String;

namespace {

/// One or two ASCII digits from `at` up to `end`; nothing for anything else.
std::optional<int> smallNumber(const std::u16string& text, std::size_t at, std::size_t end) {
    // An empty range counts as no number, so ":30" and "7:" both fail in parseTime.
    if (end <= at || end - at > 2) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < end; ++i) {
        const char16_t c = text[i];
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

SettingTimeDetailViewController::SettingTimeDetailViewController(std::shared_ptr<Setting> setting)
    : mSetting(std::move(setting)) {
    if (!mSetting) return;
    navigationItem().title = mSetting->getTitle();
    mShown = parseTime(mSetting->getValue()).value_or(FallbackTime);
}

std::optional<SettingTimeDetailViewController::TimeOfDay> SettingTimeDetailViewController::parseTime(const String& text) {
    if (text.isNull()) return std::nullopt;
    const std::u16string& chars = text.str();
    const std::size_t first = chars.find(u':');
    if (first == std::u16string::npos) return std::nullopt;
    // For "7:5:9" the colons are at 1 and 3, so the minute is read from position 2 alone; without
    // a second colon it runs to the end of the text.
    std::size_t second = chars.find(u':', first + 1);
    if (second == std::u16string::npos) second = chars.size();
    const auto hour = smallNumber(chars, 0, first);
    const auto minute = smallNumber(chars, first + 1, second);
    if (!hour || !minute || *hour > 23 || *minute > 59) return std::nullopt;
    return TimeOfDay{*hour, *minute};
}

String SettingTimeDetailViewController::formatTime(const TimeOfDay& time) {
    char text[8];
    // Clamping keeps both numbers at two digits, so the text is five characters and a terminator
    // and fits the buffer.
    std::snprintf(text, sizeof text, "%02d:%02d", std::clamp(time.hour, 0, 23), std::clamp(time.minute, 0, 59));
    return String::fromUtf8(text);
}

void SettingTimeDetailViewController::doneButtonPressed() {
    if (!mSetting) return;
    mSetting->setValue(formatTime(mShown), false);
}

}  // namespace app
