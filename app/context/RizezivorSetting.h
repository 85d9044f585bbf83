#pragma once

#include "app/ApplicationCommon/Models/Setting.h"

#include <memory>

namespace app {

class Vedodurod;

/// One setting of the native settings screen, made from one preference of the publication. A
/// fixed table names, for each preference key, the configuration feature the preference
/// drives; making the setting writes its stored (or default) value into the user defaults and
/// into that feature. The hooks answer through the application context that made it, held
/// weakly (the context owns its settings); once the context is gone they do nothing.
class RizezivorSetting : public Setting {
public:
    /// The key of the audio sleep-timer setting: built without a feature table.
    inline static const common::String AUDIO_TIMER_KEY{u"audio_timer"};

    /// Preference key to feature name ("" for a preference stored only in the user defaults).
    static const FeatureList& featureList();

    /// A key without a row in the table gives a setting with an empty key (not offered).
    static std::shared_ptr<RizezivorSetting> init_setting(const common::UserPreferenceSetting& preference,
                                                          std::weak_ptr<Vedodurod> context);

    common::String getString(const common::String& id) const override;
    bool configHasFeature(const common::String& feature) const override;
    void configSetFeature(const common::String& feature, const common::String& value) override;
    common::TranslationMappings& getTranslationMappings() override;
    const common::InterfaceLanguages* getInterfaceLanguages() const override;

protected:
    struct TimerTag {};
    /// With the feature table; apply() must follow.
    RizezivorSetting(const common::UserPreferenceSetting& preference, std::weak_ptr<Vedodurod> context);
    /// Without a feature table: never touches the user defaults by itself.
    RizezivorSetting(const common::UserPreferenceSetting& preference, std::weak_ptr<Vedodurod> context, TimerTag);

private:
    std::weak_ptr<Vedodurod> rizezivor;
};

}  // namespace app
