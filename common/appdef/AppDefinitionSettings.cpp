// The entries of the settings screen: the list an app definition builds once, and the
// builders of the standard settings that the subclass's hook calls.

#include "common/appdef/AppDefinition.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppLayoutDirection.h"
#include "common/config/CommonStringId.h"
#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "common/media/DownloadMode.h"
#include "common/media/MediaAccessMethod.h"
#include "common/settings/CommonPrefs.h"

namespace common {

namespace {

/// Appends a setting of that type and fills category, title, key and default, in that order.
std::shared_ptr<UserPreferenceSetting> addSetting(UserPreferenceSettings& settings, UserPreferenceSettingType type,
                                                  const String& category, const String& title, const String& key,
                                                  const String& defaultValue) {
    auto setting = settings.add(type);
    setting->setCategory(category);
    setting->setTitle(title);
    setting->setKey(key);
    setting->setDefaultValue(defaultValue);
    return setting;
}

/// The choices of a list setting: the string ids shown and the values stored, index for index.
void setChoices(UserPreferenceSetting& setting, StringList entries, StringList values) {
    setting.setEntries(std::move(entries));
    setting.setValues(std::move(values));
}

} // namespace

UserPreferenceSettings& AppDefinition::getUserPreferenceSettings() {
    if (!mUserPreferenceSettings) {
        // Stored before the hook runs, so that the hook may ask for the list it is filling.
        mUserPreferenceSettings = std::make_unique<UserPreferenceSettings>();
        initUserPreferenceSettings(*mUserPreferenceSettings);
    }
    return *mUserPreferenceSettings;
}

void AppDefinition::initUserPreferenceSettings(UserPreferenceSettings& /*settings*/) {}

bool AppDefinition::hasAnalytics() {
    return getAppConfig().getAnalytics().hasProviders();
}

void AppDefinition::addSettingForAudioAccessMethod(UserPreferenceSettings& settings, const Features& features) {
    if (!features.hasFeature(CommonFeatureName::SETTINGS_AUDIO_ACCESS_METHOD)) return;
    if (!getAppConfig().getAudioSources().hasAudioSourceWithAccessMethodChoice()) return;
    auto setting = addSetting(settings, UserPreferenceSettingType::LIST, CommonStringId::SETTINGS_CATEGORY_AUDIO,
                              CommonStringId::SETTINGS_AUDIO_ACCESS_METHOD, CommonPrefs::PREF_AUDIO_ACCESS_METHOD,
                              features.getValue(CommonFeatureName::AUDIO_ACCESS_METHOD));
    setChoices(*setting,
               {CommonStringId::SETTINGS_AUDIO_ACCESS_METHOD_STREAM, CommonStringId::SETTINGS_AUDIO_ACCESS_METHOD_DOWNLOAD},
               {MediaAccessMethod::STREAM.getText(), MediaAccessMethod::DOWNLOAD.getText()});
}

void AppDefinition::addSettingForVideoAccessMethod(UserPreferenceSettings& settings, const Features& features) {
    if (!hasVideo() || !features.hasFeature(CommonFeatureName::SETTINGS_VIDEO_ACCESS_METHOD)) return;
    if (!getAppConfig().getAudioSources().hasAudioSourceWithAccessMethodChoice()) return;
    auto setting = addSetting(settings, UserPreferenceSettingType::LIST, CommonStringId::SETTINGS_CATEGORY_VIDEO,
                              CommonStringId::SETTINGS_VIDEO_ACCESS_METHOD, CommonPrefs::PREF_VIDEO_ACCESS_METHOD,
                              features.getValue(CommonFeatureName::VIDEO_ACCESS_METHOD));
    setChoices(*setting,
               {CommonStringId::SETTINGS_VIDEO_ACCESS_METHOD_STREAM, CommonStringId::SETTINGS_VIDEO_ACCESS_METHOD_DOWNLOAD},
               {MediaAccessMethod::STREAM.getText(), MediaAccessMethod::DOWNLOAD.getText()});
}

void AppDefinition::addSettingForAudioDownloadMode(UserPreferenceSettings& settings, const Features& features) {
    if (!features.hasFeature(CommonFeatureName::SETTINGS_AUDIO_DOWNLOAD_MODE)) return;
    if (!getAppConfig().getAudioSources().hasAudioSourceWithDownload()) return;
    auto setting = addSetting(settings, UserPreferenceSettingType::LIST, CommonStringId::SETTINGS_CATEGORY_AUDIO,
                              CommonStringId::SETTINGS_AUDIO_DOWNLOAD_MODE, CommonPrefs::PREF_AUDIO_DOWNLOAD_MODE,
                              DownloadMode::ALWAYS_PROMPT.getText());
    setChoices(*setting,
               {CommonStringId::SETTINGS_AUDIO_DOWNLOAD_PROMPT, CommonStringId::SETTINGS_AUDIO_DOWNLOAD_AUTOMATIC,
                CommonStringId::SETTINGS_AUDIO_DOWNLOAD_AUTOMATIC_IF_WIFI},
               {DownloadMode::ALWAYS_PROMPT.getText(), DownloadMode::AUTOMATIC.getText(),
                DownloadMode::AUTOMATIC_IF_WIFI.getText()});
}

void AppDefinition::addSettingForAppLayoutDirection(UserPreferenceSettings& settings, const Features& features) {
    if (!features.hasFeature(CommonFeatureName::SETTINGS_APP_LAYOUT_DIRECTION)) return;
    auto setting = addSetting(settings, UserPreferenceSettingType::LIST, CommonStringId::SETTINGS_CATEGORY_INTERFACE,
                              CommonStringId::SETTINGS_LAYOUT_DIRECTION, CommonPrefs::PREF_APP_LAYOUT_DIRECTION,
                              features.getValue(CommonFeatureName::APP_LAYOUT_DIRECTION));
    setChoices(*setting,
               {CommonStringId::SETTINGS_LAYOUT_DIRECTION_LTR, CommonStringId::SETTINGS_LAYOUT_DIRECTION_RTL,
                CommonStringId::SETTINGS_LAYOUT_DIRECTION_INTERFACE_LANGUAGE,
                CommonStringId::SETTINGS_LAYOUT_DIRECTION_TEXT},
               {AppLayoutDirection::LEFT_TO_RIGHT.getText(), AppLayoutDirection::RIGHT_TO_LEFT.getText(),
                AppLayoutDirection::FROM_INTERFACE_LANGUAGE.getText(), AppLayoutDirection::FROM_TEXT.getText()});
}

void AppDefinition::addSettingForKeepScreenOn(UserPreferenceSettings& settings, const Features& features) {
    if (!features.hasFeature(CommonFeatureName::SETTINGS_KEEP_SCREEN_ON)) return;
    addSetting(settings, UserPreferenceSettingType::CHECKBOX, CommonStringId::SETTINGS_CATEGORY_INTERFACE,
               CommonStringId::SETTINGS_KEEP_SCREEN_ON, CommonPrefs::PREF_KEEP_SCREEN_ON, String(u"false"));
}

void AppDefinition::addSettingForInterfaceLanguage(UserPreferenceSettings& settings, const Features& features) {
    AppConfig& config = getAppConfig();
    const InterfaceLanguages& languages = config.getInterfaceLanguages();
    int enabledCount = languages.getEnabledCount();
    if (!features.hasFeature(CommonFeatureName::SETTINGS_INTERFACE_LANGUAGE) || enabledCount <= 1) return;
    auto setting = addSetting(settings, UserPreferenceSettingType::LIST, CommonStringId::SETTINGS_CATEGORY_INTERFACE,
                              CommonStringId::SETTINGS_INTERFACE_LANGUAGE, CommonPrefs::PREF_INTERFACE_LANGUAGE,
                              config.getTranslationMappings().getLanguage());
    StringList entries;
    StringList values;
    entries.reserve(static_cast<std::size_t>(enabledCount));
    values.reserve(static_cast<std::size_t>(enabledCount));
    for (const auto& language : languages) {
        if (!language->isEnabled()) continue;
        entries.push_back(u"Language_" + language->getCode());
        values.push_back(language->getCode());
    }
    setChoices(*setting, std::move(entries), std::move(values));
}

void AppDefinition::addSettingForResizeKeyboard(UserPreferenceSettings& settings, const Features& features) {
    if (!features.hasFeature(CommonFeatureName::SETTINGS_RESIZE_KEYBOARD) || !isGlossboardEmbedded()) return;
    addSetting(settings, UserPreferenceSettingType::RESIZE_KEYBOARD, CommonStringId::SETTINGS_CATEGORY_INTERFACE,
               CommonStringId::SETTINGS_RESIZE_KEYBOARD, CommonPrefs::PREF_RESIZE_KEYBOARD,
               String(u"100% Portrait, 100% Landscape"));
}

void AppDefinition::addSettingForShareUsageData(UserPreferenceSettings& settings, const Features& features) {
    const Analytics& analytics = getAppConfig().getAnalytics();
    if (!features.hasFeature(CommonFeatureName::SETTINGS_SHARE_USAGE_DATA) || !hasAnalytics()) return;
    addSetting(settings, UserPreferenceSettingType::CHECKBOX, CommonStringId::SETTINGS_CATEGORY_INTERFACE,
               CommonStringId::SETTINGS_SHARE_USAGE_DATA, CommonPrefs::PREF_SHARE_USAGE_DATA,
               analytics.isEnabled() ? String(u"true") : String(u"false"));
}

} // namespace common
