#include "context/RizezivorSetting.h"

#include "context/Vedodurod.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/TranslationMappings.h"
#include "common/features/CommonFeatureName.h"
#include "common/settings/CommonPrefs.h"
#include "common/settings/UserPreferenceSetting.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorPrefs.h"

namespace app {

const Setting::FeatureList& RizezivorSetting::featureList() {
    // Built on first use: the key constants are globals of other translation units.
    using common::CommonFeatureName;
    using common::CommonPrefs;
    using rizezivor::RizezivorFeatureName;
    using rizezivor::RizezivorPrefs;
    static const FeatureList table{
        {RizezivorPrefs::PREF_VERSE_NUMBERS, RizezivorFeatureName::SHOW_VERSE_NUMBERS},
        {RizezivorPrefs::PREF_VERSE_LAYOUT, RizezivorFeatureName::VERSE_LAYOUT},
        {RizezivorPrefs::PREF_GLOSSARY_WORDS, RizezivorFeatureName::SHOW_GLOSSARY_WORDS},
        {CommonPrefs::PREF_SHOW_BORDER, CommonFeatureName::SHOW_BORDER},
        {RizezivorPrefs::PREF_RED_LETTERS, RizezivorFeatureName::SHOW_RED_LETTERS},
        {RizezivorPrefs::PREF_AUDIO_HIGHLIGHT_PHRASE, RizezivorFeatureName::AUDIO_HIGHLIGHT_PHRASE},
        {CommonPrefs::PREF_AUDIO_ACCESS_METHOD, CommonFeatureName::AUDIO_ACCESS_METHOD},
        {RizezivorPrefs::PREF_AUDIO_SPEED, CommonFeatureName::AUDIO_SPEED},
        // The common library's download-mode key drives the feature of the same meaning.
        {CommonPrefs::PREF_AUDIO_DOWNLOAD_MODE, CommonFeatureName::AUDIO_DOWNLOAD_MODE},
        {RizezivorPrefs::PREF_BOOK_SELECTION, RizezivorFeatureName::BOOK_SELECTION},
        {RizezivorPrefs::PREF_VERSE_SELECTION, RizezivorFeatureName::SHOW_VERSE_SELECTOR},
        {CommonPrefs::PREF_KEEP_SCREEN_ON, u""},
        {CommonPrefs::PREF_INTERFACE_LANGUAGE, u""},
        {CommonPrefs::PREF_SHARE_USAGE_DATA, u""},
        {CommonPrefs::PREF_APP_LAYOUT_DIRECTION, CommonFeatureName::APP_LAYOUT_DIRECTION},
        {RizezivorPrefs::PREF_DISPLAY_IMAGES_IN_BIBLE_TEXT, RizezivorFeatureName::DISPLAY_IMAGES_IN_BIBLE_TEXT},
        {RizezivorPrefs::PREF_DISPLAY_VIDEOS_IN_BIBLE_TEXT, RizezivorFeatureName::DISPLAY_VIDEOS_IN_BIBLE_TEXT},
        {CommonPrefs::PREF_VIDEO_ACCESS_METHOD, CommonFeatureName::VIDEO_ACCESS_METHOD},
        {RizezivorPrefs::PREF_VERSE_OF_THE_DAY, RizezivorFeatureName::VERSE_OF_THE_DAY},
        {RizezivorPrefs::PREF_VERSE_OF_THE_DAY_TIME, RizezivorFeatureName::VERSE_OF_THE_DAY_TIME},
        {RizezivorPrefs::PREF_VERSE_OF_THE_DAY_BOOK_COLLECTION, RizezivorFeatureName::VERSE_OF_THE_DAY_BOOK_COLLECTION},
        {RizezivorPrefs::PREF_DAILY_REMINDER, RizezivorFeatureName::DAILY_REMINDER},
        {RizezivorPrefs::PREF_DAILY_REMINDER_TIME, RizezivorFeatureName::DAILY_REMINDER_TIME},
    };
    return table;
}

RizezivorSetting::RizezivorSetting(const common::UserPreferenceSetting& preference, std::weak_ptr<Vedodurod> context)
    : Setting(preference, featureList()), rizezivor(std::move(context)) {}

RizezivorSetting::RizezivorSetting(const common::UserPreferenceSetting& preference, std::weak_ptr<Vedodurod> context,
                                   TimerTag)
    : Setting(preference), rizezivor(std::move(context)) {}

std::shared_ptr<RizezivorSetting> RizezivorSetting::init_setting(const common::UserPreferenceSetting& preference,
                                                                 std::weak_ptr<Vedodurod> context) {
    const bool timer = preference.getKey() == AUDIO_TIMER_KEY;
    if (timer) return std::shared_ptr<RizezivorSetting>(new RizezivorSetting(preference, std::move(context), TimerTag{}));
    std::shared_ptr<RizezivorSetting> setting(new RizezivorSetting(preference, std::move(context)));
    // The value is applied once this object's hooks are in place.
    setting->apply();
    return setting;
}

common::String RizezivorSetting::getString(const common::String& id) const {
    if (common::StringUtils::isBlank(id)) return u"";
    return common::AppDefinition::getString(id);
}

bool RizezivorSetting::configHasFeature(const common::String& feature) const {
    const auto context = rizezivor.lock();
    return context && context->configHasFeature(feature);
}

void RizezivorSetting::configSetFeature(const common::String& feature, const common::String& value) {
    if (const auto context = rizezivor.lock()) context->configSetFeature_feature_value(feature, value);
}

common::TranslationMappings& RizezivorSetting::getTranslationMappings() {
    if (const auto context = rizezivor.lock()) return context->getConfig().getTranslationMappings();
    // Without a context a choice has nowhere to go: it lands in a mapping nothing reads.
    static common::TranslationMappings detached;
    return detached;
}

const common::InterfaceLanguages* RizezivorSetting::getInterfaceLanguages() const {
    const auto context = rizezivor.lock();
    return context ? &context->getConfig().getInterfaceLanguages() : nullptr;
}

}  // namespace app
