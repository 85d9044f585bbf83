#include "common/settings/UserPreferenceSettings.h"

namespace common {

std::shared_ptr<UserPreferenceSetting> UserPreferenceSettings::add(UserPreferenceSettingType type) {
    auto setting = std::make_shared<UserPreferenceSetting>();
    setting->setType(type);
    add(setting);
    return setting;
}

std::shared_ptr<UserPreferenceSetting> UserPreferenceSettings::getFromKey(const String& key) const {
    const String emptyKey(u"");
    std::shared_ptr<UserPreferenceSetting> found;
    for (const auto& setting : mItems) {
        const String& settingKey = setting->hasKey() ? setting->getKey() : emptyKey;
        if (settingKey == key) found = setting;
    }
    return found;
}

void UserPreferenceSettings::removeByKey(const String& key) {
    if (auto setting = getFromKey(key)) remove(setting.get());
}

} // namespace common
