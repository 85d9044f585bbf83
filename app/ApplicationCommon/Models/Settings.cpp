#include "app/ApplicationCommon/Models/Settings.h"

#include "common/lang/Log.h"

namespace app {

Settings::Settings() = default;

Settings::~Settings() = default;

void Settings::addSetting(std::shared_ptr<Setting> setting) {
    if (!setting) {
        KAV_LOG_WARNING("a null setting is not added");
        return;
    }
    common::String category = setting->getCategory();
    if (category.isNull()) category = u"";
    auto [position, added] = categories.try_emplace(category, static_cast<int>(settingsArray.size()));
    if (added) settingsArray.emplace_back();
    settingsArray[static_cast<std::size_t>(position->second)].push_back(std::move(setting));
}

int Settings::numberOfCategories() const {
    return static_cast<int>(settingsArray.size());
}

int Settings::numberOfSettingsInCategory(int category) const {
    if (category < 0 || category >= numberOfCategories()) return 0;
    return static_cast<int>(settingsArray[static_cast<std::size_t>(category)].size());
}

common::String Settings::getCategoryName(int index) const {
    for (const auto& [name, categoryIndex] : categories) {
        if (categoryIndex == index) return name;
    }
    return u"";
}

std::shared_ptr<Setting> Settings::getSetting(int category, int index) const {
    if (index < 0 || index >= numberOfSettingsInCategory(category)) return nullptr;
    return settingsArray[static_cast<std::size_t>(category)][static_cast<std::size_t>(index)];
}

std::shared_ptr<Setting> Settings::getSettingByKey(const common::String& key) const {
    for (const auto& settings : settingsArray) {
        for (const auto& setting : settings) {
            if (setting->getKey() == key) return setting;
        }
    }
    return nullptr;
}

} // namespace app
