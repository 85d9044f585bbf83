/*
 * Builds the sleep timer's list setting and keeps the chosen minutes in the object itself. One
 * static list of value texts feeds everything: the preference handed to the base class, the
 * display names and the stepping from one value to the next. Both ways of setting a value write
 * the same member, which getValue reads back. The countdown is not done here.
 */
#include "audio/RizezivorAudioTimerSetting.h"

#include "context/Vedodurod.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/settings/UserPreferenceSettingType.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/RizezivorStringId.h"

#include <algorithm>

namespace app {

namespace {

common::UserPreferenceSetting audioTimerPreference() {
    common::UserPreferenceSetting setting;
    setting.setType(common::UserPreferenceSettingType::LIST);
    setting.setTitle(rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER);
    common::StringList entries;
    // Entries are made from values() in order, because entry i must name value i; a new value
    // needs no other change here.
    for (const auto& value : RizezivorAudioTimerSetting::values()) {
        entries.push_back(RizezivorAudioTimerSetting::getAudioTimerDisplayName(value));
    }
    setting.setEntries(entries);
    setting.setValues(RizezivorAudioTimerSetting::values());
    setting.setDefaultValue(u"0");
    setting.setKey(RizezivorAudioTimerSetting::KEY);
    return setting;
}

}  // namespace

// The preference is built before this object's members exist, so it may use only static functions.
RizezivorAudioTimerSetting::RizezivorAudioTimerSetting()
    : RizezivorSetting(audioTimerPreference(), Vedodurod::sharedInstance(), TimerTag{}) {}

const common::StringList& RizezivorAudioTimerSetting::values() {
    static const common::StringList list{u"0", u"1", u"5", u"10", u"15", u"20", u"30", u"40"};
    return list;
}

common::String RizezivorAudioTimerSetting::nextValue(const common::String& value) {
    const auto& list = values();
    const auto found = std::find(list.begin(), list.end(), value);
    // The end check comes first, since stepping past end() is not allowed. "5" gives "10"; "40"
    // and an unknown "7" both give "0".
    if (found == list.end() || found + 1 == list.end()) return list.front();
    return *(found + 1);
}

common::String RizezivorAudioTimerSetting::getAudioTimerDisplayName(const common::String& minutes) {
    auto context = Vedodurod::sharedInstance();
    // Without a context the string's id stands in for its text.
    const auto lookUp = [&](const common::String& id) { return context ? context->getString(id) : id; };
    if (minutes == u"0") return lookUp(rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER_OFF);
    if (minutes == u"1") return lookUp(rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER_1_MINUTE);
    // A text that is not a whole number counts as 0 minutes.
    const bool number = !minutes.isEmpty() && std::all_of(minutes.view().begin(), minutes.view().end(),
                                                          [](char16_t c) { return c >= u'0' && c <= u'9'; });
    // "15" gives 15, while "-5", "1.5" and an empty text fail the digit check and give 0.
    const long long count = number ? common::StringUtils::getFirstDigitsAsInt(minutes) : 0;
    if (!context) return common::String::number(count);
    return context->getStringFormat(rizezivor::RizezivorStringId::SETTINGS_AUDIO_TIMER_N_MINUTES,
                                    {common::StringFormatter::Argument(count)});
}

// The value is stored as given, without a check against values(); nextValue and the display name
// cope with an unknown one.
void RizezivorAudioTimerSetting::setValue(const common::String& value, bool) { mSelectedValue = value; }

// Answers true for every feature name, and configSetFeature likewise ignores the name, as this
// object holds a single value.
bool RizezivorAudioTimerSetting::configHasFeature(const common::String&) const { return true; }

void RizezivorAudioTimerSetting::configSetFeature(const common::String&, const common::String& value) {
    mSelectedValue = value;
}

}  // namespace app
