/*
 * Checks how an app definition builds the list of settings offered to the user. A builder adds its
 * one setting when the matching feature is on and whatever else it depends on, such as a source, a
 * video, a keyboard or a provider, is present in the app. Many tests call a builder with something
 * missing, expect an empty list, supply the missing piece and call again on the same list, so an
 * entry wrongly added the first time would be noticed. The switches come from the Features object
 * passed in, the rest from the app and its config. The app's own list is built once, through an
 * overridable hook.
 */
#include "common/appdef/AppDefinition.h"

#include "AppDefinitionTestSupport.h"

#include "common/media/AudioSource.h"
#include "common/settings/UserPreferenceSettingType.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using common::AppDefinition;
using common::AudioSourceType;
using common::Features;
using common::MediaAccessMethod;
using common::String;
using common::StringList;
using common::UserPreferenceSetting;
using common::UserPreferenceSettings;
using common::UserPreferenceSettingType;
using common::test::TestAppDefinition;

namespace {

/// Counts its hook's runs; the hook asks for the list it is filling.
class HookDefinition : public TestAppDefinition {
public:
    void initUserPreferenceSettings(UserPreferenceSettings& settings) override {
        ++runs;
        // Asking for the list from inside the hook must return the one being filled. The list
        // therefore has to be stored before the hook runs; starting another build would call this
        // hook again without end.
        sameListInHook = &getUserPreferenceSettings() == &settings;
        if (addKeepScreenOn) addSettingForKeepScreenOn(settings, config().getFeatures());
    }
    int runs = 0;
    bool sameListInHook = false;
    // Off by default, so that one definition can show an empty list and another a filled one. It
    // has to be set before the first question about the settings.
    bool addKeepScreenOn = false;
};

/// The one setting a builder added; fails the test when there is not exactly one.
std::shared_ptr<UserPreferenceSetting> only(const UserPreferenceSettings& settings) {
    EXPECT_EQ(settings.size(), 1);
    // EXPECT_EQ records a failure but does not leave the function, so an empty list still needs
    // something to return. With a blank setting the caller's checks fail in the normal way instead
    // of reading entry 0 of an empty list.
    return settings.isEmpty() ? std::make_shared<UserPreferenceSetting>() : settings.get(0);
}

// Allows both access methods, which is what gives the user something to choose between. The
// methods are set after the source was added, so this relies on add returning the stored object.
void addChoiceSource(TestAppDefinition& app) {
    auto source = app.config().getAudioSources().add(AudioSourceType::DOWNLOAD);
    source->setAccessMethods({MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM});
}

} // namespace

TEST(AppDefinitionSettingsTest, ListIsBuiltOnceThroughTheHook) {
    auto app = common::create<HookDefinition>();
    // This question already builds the list: the filled definition further down answers true here
    // before anything has asked for its list. The run count must still be 1 after the later calls.
    EXPECT_FALSE(app->hasUserPreferenceSettings());
    UserPreferenceSettings& settings = app->getUserPreferenceSettings();
    EXPECT_EQ(&settings, &app->getUserPreferenceSettings());
    EXPECT_EQ(app->runs, 1);
    EXPECT_TRUE(app->sameListInHook);

    auto filled = common::create<HookDefinition>();
    filled->addKeepScreenOn = true;
    // Set in the app's own config, because the hook hands those features to the builder. It must
    // happen before the list is built, since the list is not built a second time.
    filled->config().getFeatures().addOrModify(u"settings-keep-screen-on", u"yes");
    EXPECT_TRUE(filled->hasUserPreferenceSettings());
    auto setting = only(filled->getUserPreferenceSettings());
    EXPECT_EQ(setting->getType(), UserPreferenceSettingType::CHECKBOX);
    EXPECT_EQ(setting->getCategory(), u"Settings_Category_Interface");
    EXPECT_EQ(setting->getTitle(), u"Settings_Keep_Screen_On");
    EXPECT_EQ(setting->getKey(), u"keep-screen-on");
    // The feature says yes, but that only offers the setting to the user; the checkbox itself
    // starts unticked.
    EXPECT_EQ(setting->getDefaultValue(), u"false");
    // A checkbox has no choices to list, so the entries are absent altogether.
    EXPECT_FALSE(setting->getEntries().has_value());
    EXPECT_EQ(filled->runs, 1);
}

TEST(AppDefinitionSettingsTest, FeatureOffAddsNothing) {
    auto app = common::create<TestAppDefinition>();
    // A source with both methods, a video, a keyboard and a provider are put in place, so for the
    // settings that depend on them only the feature can be the reason that nothing is added.
    addChoiceSource(*app);
    app->getVideos().add(std::make_shared<common::Video>());
    app->config().getKeyboards().add(u"keyboard.kmp");
    app->config().getAnalytics().getProviders().add(u"p1");
    // Two features are switched off in words, with "false" and "no". The other six are missing,
    // which must have the same effect.
    Features features;
    features.addOrModify(u"settings-keep-screen-on", u"false");
    features.addOrModify(u"settings-app-layout-direction", u"no");
    UserPreferenceSettings settings;
    app->addSettingForAudioAccessMethod(settings, features);
    app->addSettingForVideoAccessMethod(settings, features);
    app->addSettingForAudioDownloadMode(settings, features);
    app->addSettingForAppLayoutDirection(settings, features);
    app->addSettingForInterfaceLanguage(settings, features);
    app->addSettingForKeepScreenOn(settings, features);
    app->addSettingForResizeKeyboard(settings, features);
    app->addSettingForShareUsageData(settings, features);
    EXPECT_TRUE(settings.isEmpty());
}

TEST(AppDefinitionSettingsTest, AccessMethodSettingsNeedASourceWithAChoice) {
    auto app = common::create<TestAppDefinition>();
    Features features;
    features.addOrModify(u"settings-audio-access-method", u"true");
    features.addOrModify(u"settings-video-access-method", u"true");
    // Two similar names with different jobs: settings-audio-access-method decides whether the user
    // is offered the choice, audio-access-method supplies the value it starts with.
    features.addOrModify(u"audio-access-method", u"stream");
    UserPreferenceSettings settings;
    app->addSettingForAudioAccessMethod(settings, features);
    EXPECT_TRUE(settings.isEmpty());

    addChoiceSource(*app);
    app->addSettingForAudioAccessMethod(settings, features);
    auto audio = only(settings);
    EXPECT_EQ(audio->getType(), UserPreferenceSettingType::LIST);
    EXPECT_EQ(audio->getCategory(), u"Settings_Category_Audio");
    EXPECT_EQ(audio->getTitle(), u"Settings_Audio_Access_Method");
    EXPECT_EQ(audio->getKey(), u"audio-access-method");
    EXPECT_EQ(audio->getDefaultValue(), u"stream");
    EXPECT_EQ(audio->getEntries(),
              (StringList{u"Settings_Audio_Access_Method_Stream", u"Settings_Audio_Access_Method_Download"}));
    // Entries and values run in parallel: the first text, Stream, belongs to the first value,
    // stream. Reordering one list without the other would make the user's pick store the wrong
    // method.
    EXPECT_EQ(audio->getValues(), (StringList{u"stream", u"download"}));

    // Videos: none in the app, nothing added even with the feature on.
    UserPreferenceSettings videoSettings;
    app->addSettingForVideoAccessMethod(videoSettings, features);
    EXPECT_TRUE(videoSettings.isEmpty());
    app->getVideos().add(std::make_shared<common::Video>());
    // The source added for audio serves here too; the missing video was all that held this setting
    // back.
    app->addSettingForVideoAccessMethod(videoSettings, features);
    auto video = only(videoSettings);
    EXPECT_EQ(video->getCategory(), u"Settings_Category_Video");
    EXPECT_EQ(video->getKey(), u"video-access-method");
    EXPECT_EQ(video->getDefaultValue(), u""); // no "video-access-method" feature
    EXPECT_EQ(video->getValues(), (StringList{u"stream", u"download"}));
}

TEST(AppDefinitionSettingsTest, AudioDownloadModeDefaultsToPrompt) {
    auto app = common::create<TestAppDefinition>();
    Features features;
    features.addOrModify(u"settings-audio-download-mode", u"yes");
    // Set to show that it has no influence: the default below stays "prompt" although this feature
    // says "auto".
    features.addOrModify(u"audio-download-mode", u"auto");
    UserPreferenceSettings settings;
    app->addSettingForAudioDownloadMode(settings, features);
    EXPECT_TRUE(settings.isEmpty()); // no source downloads

    // The type alone is enough for this setting; no access methods are set on the source, unlike
    // in addChoiceSource.
    app->config().getAudioSources().add(AudioSourceType::DOWNLOAD);
    app->addSettingForAudioDownloadMode(settings, features);
    auto setting = only(settings);
    // The key differs from the feature name audio-download-mode, so a search for one will not find
    // the other.
    EXPECT_EQ(setting->getKey(), u"audio-auto-download");
    EXPECT_EQ(setting->getTitle(), u"Settings_Audio_Download_Mode");
    EXPECT_EQ(setting->getDefaultValue(), u"prompt");
    EXPECT_EQ(setting->getEntries(), (StringList{u"Settings_Audio_Download_Prompt", u"Settings_Audio_Download_Automatic",
                                                 u"Settings_Audio_Download_Automatic_Wifi"}));
    EXPECT_EQ(setting->getValues(), (StringList{u"prompt", u"auto", u"auto-wifi"}));
}

TEST(AppDefinitionSettingsTest, AppLayoutDirection) {
    auto app = common::create<TestAppDefinition>();
    Features features;
    // "1" switches a feature on, just as "yes", "true" and "on" do in the other tests.
    features.addOrModify(u"settings-app-layout-direction", u"1");
    UserPreferenceSettings settings;
    app->addSettingForAppLayoutDirection(settings, features);
    auto setting = only(settings);
    EXPECT_EQ(setting->getKey(), u"app-layout-direction");
    EXPECT_EQ(setting->getDefaultValue(), u"");
    // No feature names a direction here, yet the default must be a real text and not null.
    EXPECT_FALSE(setting->getDefaultValue().isNull());
    EXPECT_EQ(setting->getValues(), (StringList{u"ltr", u"rtl", u"interface-language", u"text"}));
    EXPECT_EQ(setting->getEntries()->size(), 4u);
    // Position 2 pairs with the value interface-language at the same place in the list above.
    EXPECT_EQ(setting->getEntries()->at(2), u"Settings_Layout_Direction_Interface_Language");
}

TEST(AppDefinitionSettingsTest, InterfaceLanguageListsTheEnabledLanguages) {
    auto app = common::create<TestAppDefinition>();
    Features features;
    features.addOrModify(u"settings-interface-language", u"on");
    // Chosen as the current language before fr is offered at all. It becomes the default once the
    // setting is added.
    app->config().getTranslationMappings().setLanguage(u"fr");
    app->config().addInterfaceLanguage(u"en")->setEnabled(true);
    UserPreferenceSettings settings;
    app->addSettingForInterfaceLanguage(settings, features);
    EXPECT_TRUE(settings.isEmpty()); // one enabled language is no choice

    // de is known but disabled, so it must not appear. fr raises the number of enabled languages
    // from 1 to 2, the point at which there is a choice.
    app->config().addInterfaceLanguage(u"de")->setEnabled(false);
    app->config().addInterfaceLanguage(u"fr")->setEnabled(true);
    app->addSettingForInterfaceLanguage(settings, features);
    auto setting = only(settings);
    EXPECT_EQ(setting->getKey(), u"interface-language");
    EXPECT_EQ(setting->getTitle(), u"Settings_Interface_Language");
    EXPECT_EQ(setting->getDefaultValue(), u"fr");
    // The entry ids are made from "Language_" and the code, in the order the languages were added,
    // with de left out.
    EXPECT_EQ(setting->getEntries(), (StringList{u"Language_en", u"Language_fr"}));
    EXPECT_EQ(setting->getValues(), (StringList{u"en", u"fr"}));
}

TEST(AppDefinitionSettingsTest, ResizeKeyboardNeedsTheKeyboard) {
    auto app = common::create<TestAppDefinition>();
    Features features;
    features.addOrModify(u"settings-resize-keyboard", u"true");
    UserPreferenceSettings settings;
    app->addSettingForResizeKeyboard(settings, features);
    EXPECT_TRUE(settings.isEmpty());
    // The feature has been on since the start; the keyboard in the app's config is the second
    // condition.
    app->config().getKeyboards().add(u"keyboard.kmp");
    app->addSettingForResizeKeyboard(settings, features);
    auto setting = only(settings);
    EXPECT_EQ(setting->getType(), UserPreferenceSettingType::RESIZE_KEYBOARD);
    EXPECT_EQ(setting->getKey(), u"resize-keyboard");
    // One text holds the sizes for both orientations, so code that reads this setting has to take
    // it apart.
    EXPECT_EQ(setting->getDefaultValue(), u"100% Portrait, 100% Landscape");
}

TEST(AppDefinitionSettingsTest, ShareUsageDataNeedsProvidersAndDefaultsToTheSwitch) {
    auto app = common::create<TestAppDefinition>();
    Features features;
    features.addOrModify(u"settings-share-usage-data", u"true");
    UserPreferenceSettings settings;
    // The switch does not make analytics present: hasAnalytics goes by the providers, and below it
    // answers true with one provider and the switch off.
    app->config().getAnalytics().setEnabled(true);
    EXPECT_FALSE(app->hasAnalytics());
    app->addSettingForShareUsageData(settings, features);
    EXPECT_TRUE(settings.isEmpty()); // enabled, but no provider

    app->config().getAnalytics().getProviders().add(u"p1");
    app->config().getAnalytics().setEnabled(false);
    EXPECT_TRUE(app->hasAnalytics());
    // The setting is offered although analytics is switched off; the switch only decides the
    // default, "false" here and "true" further down.
    app->addSettingForShareUsageData(settings, features);
    auto setting = only(settings);
    EXPECT_EQ(setting->getType(), UserPreferenceSettingType::CHECKBOX);
    EXPECT_EQ(setting->getKey(), u"share-usage-data");
    EXPECT_EQ(setting->getDefaultValue(), u"false");

    app->config().getAnalytics().setEnabled(true);
    // A second list is needed because only() expects exactly one setting, and the first list
    // already holds one.
    UserPreferenceSettings enabled;
    app->addSettingForShareUsageData(enabled, features);
    EXPECT_EQ(only(enabled)->getDefaultValue(), u"true");
}
