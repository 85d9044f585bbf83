#pragma once

#include "app/ApplicationCommon/Models/Setting.h"
#include "app/ApplicationCommon/Models/Settings.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/config/TranslationMappings.h"
#include "common/lang/Log.h"
#include "../support/LogLines.h"
#include "../support/ScopedDefaults.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/writingsystem/WritingSystem.h"
#include "platform/core/MemoryUserDefaults.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace settingstest {

/// What the app around a setting holds: configuration features, interface strings and languages,
/// and the device's languages.
struct FakeApp {
    std::map<common::String, common::String> features;
    /// Every configSetFeature call, in order.
    std::vector<std::pair<common::String, common::String>> pushes;
    common::TranslationMappings mappings;
    std::shared_ptr<common::InterfaceLanguages> languages;
    common::StringList deviceLanguages;

    /// Makes the interface languages with the given codes.
    void offerLanguages(std::initializer_list<const char16_t*> codes) {
        languages = std::make_shared<common::InterfaceLanguages>();
        for (const char16_t* code : codes) languages->add(std::make_shared<common::WritingSystem>(code));
    }
};

/// The app's setting: interface strings are the id marked "T:", the rest goes to the FakeApp.
class FakeSetting : public app::Setting {
public:
    FakeSetting(const common::UserPreferenceSetting& definition, FeatureList featureList, FakeApp& app)
        : Setting(definition, std::move(featureList)), mApp(app) {
        apply();
    }
    FakeSetting(const common::UserPreferenceSetting& definition, FakeApp& app) : Setting(definition), mApp(app) {}

    common::String getString(const common::String& id) const override { return u"T:" + id; }
    bool configHasFeature(const common::String& feature) const override { return mApp.features.count(feature) > 0; }
    void configSetFeature(const common::String& feature, const common::String& value) override {
        mApp.features[feature] = value;
        mApp.pushes.emplace_back(feature, value);
    }
    common::TranslationMappings& getTranslationMappings() override { return mApp.mappings; }
    const common::InterfaceLanguages* getInterfaceLanguages() const override { return mApp.languages.get(); }

protected:
    common::StringList devicePreferredLanguages() const override { return mApp.deviceLanguages; }

private:
    FakeApp& mApp;
};

class FakeSettings : public app::Settings {
public:
    common::String getString(const common::String& id) const override { return u"T:" + id; }
};

/// A definition with the usual fields.
inline common::UserPreferenceSetting definition(const common::String& key, common::UserPreferenceSettingType type,
                                                const common::String& defaultValue,
                                                const common::String& category = u"Reading") {
    common::UserPreferenceSetting setting;
    setting.setKey(key);
    setting.setType(type);
    setting.setTitle(key + u"_Title");
    setting.setCategory(category);
    setting.setDefaultValue(defaultValue);
    return setting;
}



} // namespace settingstest
