#pragma once

#include "app/ApplicationCommon/Models/Setting.h"
#include "common/text/String.h"

#include <map>
#include <memory>
#include <vector>

namespace app {

/// The model of the native settings screen: categories in the order in which they were first
/// met, each with its settings in the order in which they were added. Abstract: the app's
/// subclass supplies the interface strings. Main thread only.
class Settings {
public:
    Settings();
    virtual ~Settings();

    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    /// Appends the setting to its category, which gets the next index when it is new. A null
    /// setting is ignored (logged).
    virtual void addSetting(std::shared_ptr<Setting> setting);
    virtual int numberOfCategories() const;
    /// The number of settings of the category; 0 for an index that no category has.
    virtual int numberOfSettingsInCategory(int category) const;
    /// The untranslated category text with that index; empty when no category has it.
    virtual common::String getCategoryName(int index) const;
    /// The setting at that position; null when there is none (no failure).
    virtual std::shared_ptr<Setting> getSetting(int category, int index) const;
    /// The first setting, by category and then by position, whose key equals the key; or null.
    virtual std::shared_ptr<Setting> getSettingByKey(const common::String& key) const;

    /// The interface string for the id.
    virtual common::String getString(const common::String& id) const = 0;

private:
    std::vector<std::vector<std::shared_ptr<Setting>>> settingsArray;
    std::map<common::String, int> categories;
};

} // namespace app
