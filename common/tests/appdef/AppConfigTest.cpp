/*
 * Checks a configuration object by writing through its setters or straight into its feature list
 * and reading back through its typed getters, so that the two views of a stored value are held
 * against each other. Each test builds its own object with makeConfig, whose subclass supplies the
 * text-size limits and counts the runs of initConfig. Creation and clear both go through that
 * override, which is why the same starting state is expected after each. References taken from
 * getters point into the live object and have to be fetched again after clear. The log sink and
 * level are process-wide, so the test that changes them sets them again before it ends.
 */
#include "common/appdef/AppConfig.h"

#include "AppConfigTestSupport.h"

#include "common/config/AnalyticsProvider.h"
#include "common/config/color/CommonDefaultColors.h"
#include "common/config/CommonDefaultStyles.h"
#include "common/features/CommonFeatureName.h"
#include "common/lang/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using common::AppConfig;
using common::AppPlatform;
using common::CommonFeatureName;
using common::DownloadMode;
using common::StorageLocation;
using common::String;
using common::test::makeConfig;

namespace {

/// The rows of input buttons as the values of their buttons.
std::vector<std::vector<std::u16string>> buttonValues(const AppConfig& config) {
    std::vector<std::vector<std::u16string>> rows;
    for (const auto& row : config.getInputButtonLines()) {
        // The row goes in before its buttons, so a row without buttons would appear as an empty
        // vector and fail the comparison instead of vanishing.
        rows.emplace_back();
        // Just the value is taken: a button written as d|D appears here as d, and its display form
        // needs a check of its own.
        for (const auto& button : row->getButtons()) rows.back().push_back(button->getStringValue().str());
    }
    return rows;
}

// Walks the whole list because a lookup by name could not reveal a duplicate; two features of the
// same name give 2 here.
int countFeatures(const AppConfig& config, const String& name) {
    int count = 0;
    for (const auto& feature : config.getFeatures()) count += feature->getName() == name ? 1 : 0;
    return count;
}

} // namespace

// ---- Construction and clear ----

TEST(AppConfigTest, CreationRunsTheSubclassInitConfigAfterTheProgramIsSet) {
    // A virtual call made inside the AppConfig constructor would reach AppConfig::initConfig and
    // not the override. The count of 1 therefore requires that initConfig is called once, after
    // the whole object exists.
    auto config = makeConfig();
    EXPECT_EQ(config->getInitConfigRuns(), 1);
    EXPECT_EQ(config->getProgram(), common::TomewrightProgram::QELMO);

    // The eight collections of the base, then the one the override adds.
    std::vector<std::u16string> kinds;
    // The kinds are compared in order, so inserting or moving one in the base list fails here, as
    // does an override that adds its kind before calling AppConfig::initConfig.
    for (const auto& images : config->getImageCollections()) kinds.push_back(images->getType().str());
    EXPECT_EQ(kinds, (std::vector<std::u16string>{u"launcher", u"notification", u"splash", u"ios-launcher",
                                                   u"ios-splash", u"illustration", u"border", u"drawer",
                                                   u"background"}));

    // The starting sizes lie inside the limits of 10 to 60 that makeConfig passes by default, so
    // clamping does not alter them.
    EXPECT_EQ(config->getFontSize(), 17);
    EXPECT_EQ(config->getFeedFontSize(), 17);
    EXPECT_EQ(config->getLineHeight(), 120);
    EXPECT_EQ(config->getColorDefs().getType(), u"main");
    EXPECT_EQ(config->getColorScheme(), u"");
    EXPECT_EQ(config->getCurrentDownloadId(), 0);
    EXPECT_TRUE(config->getFeatures().isEmpty());
    EXPECT_TRUE(config->getStyles().isEmpty());
    EXPECT_TRUE(config->getInterfaceLanguages().isEmpty());
    EXPECT_FALSE(config->hasFonts());
    EXPECT_FALSE(config->hasKeyboard());
    EXPECT_FALSE(config->hasLexicalModel());
    EXPECT_FALSE(config->hasMenuItem());
    EXPECT_FALSE(config->hasBottomNavigationItem());
}

TEST(AppConfigTest, ClearRunsTheOverrideAndEmptiesWhatInitConfigMakes) {
    auto config = makeConfig();
    // Each of these calls moves a part away from its starting state; without them the checks after
    // clear would pass even if clear did nothing.
    config->setFontSize(30);
    config->setLineHeight(200);
    config->setColorScheme(u"Indigo");
    config->addColorTheme(u"Dark");
    config->getFeatures().add(u"search", u"true");
    config->getStyles().addStyle(u"body");
    config->getBorderImages();
    config->getChanges().add(u"rule");
    // An entry that holds false still makes the values non-empty, so isEmpty afterwards shows that
    // the entry itself went, not just its value.
    config->getRuntimeValues().putBoolean(AppConfig::BORDER_ENABLED, false);
    config->addInterfaceLanguage(u"fr");
    // Kept for its address alone. The object may be gone after clear, so this pointer must not be
    // dereferenced from there on.
    const common::Features* featuresBefore = &config->getFeatures();

    config->clear();

    // One run comes from creation and one from clear, which shows that clear calls the virtual
    // method and so rebuilds what a subclass adds.
    EXPECT_EQ(config->getInitConfigRuns(), 2);
    EXPECT_NE(&config->getFeatures(), featuresBefore) << "clear makes new member objects";
    EXPECT_TRUE(config->getFeatures().isEmpty());
    EXPECT_TRUE(config->getStyles().isEmpty());
    EXPECT_TRUE(config->getColorThemes().isEmpty());
    EXPECT_TRUE(config->getRuntimeValues().isEmpty());
    EXPECT_TRUE(config->getInterfaceLanguages().isEmpty());
    EXPECT_TRUE(config->getTranslationMappings().isEmpty());
    EXPECT_EQ(config->getColorScheme(), u"");
    EXPECT_EQ(config->getFontSize(), 17);
    EXPECT_EQ(config->getLineHeight(), 120);
    // Eight collections from the base and one from the override. A clear that ran initConfig
    // without dropping the old collections first would leave more than nine.
    EXPECT_EQ(config->getImageCollections().size(), 9);
    EXPECT_FALSE(config->hasBorderImages());
    EXPECT_FALSE(config->hasChanges());
}

TEST(AppConfigTest, ClearKeepsProgramCurrentThemeTraitsAndDownloadId) {
    auto config = makeConfig();
    config->setCurrentColorTheme(u"Sepia");
    config->setTrait(AppConfig::TRAIT_AUDIO, true);
    config->setCurrentDownloadId(42);

    // The program has to survive because the constructor of TestAppConfig sets it and initConfig
    // does not; a clear that reset it would leave nothing to put it back.
    config->clear();

    EXPECT_EQ(config->getProgram(), common::TomewrightProgram::QELMO);
    EXPECT_EQ(config->getCurrentColorTheme(), u"Sepia");
    EXPECT_TRUE(config->hasTrait(AppConfig::TRAIT_AUDIO));
    EXPECT_EQ(config->getCurrentDownloadId(), 42);
}

TEST(AppConfigTest, ClearDropsSecretsWithoutLoggingThem) {
    std::vector<std::string> lines;
    // The sink is installed before the configuration is made, so lines written during creation are
    // collected as well as those from the setters and clear.
    common::Log::setSink([&](common::LogLevel, const std::string& line) { lines.push_back(line); });
    // Lets debug lines through to the sink, so a key written at that level is caught too.
    common::Log::setLevel(common::LogLevel::Debug);

    auto config = makeConfig();
    // The three keys share one ending, so a single search finds any of them, even in a line that
    // shows no more than the tail of a key.
    config->getFirebaseConfig().setWebApiKey(u"web-api-key-7Qx");
    auto provider = config->getAnalytics().getProviders().add(u"p1");
    provider->getParameters()[common::AnalyticsProvider::ANALYTICS_API_KEY] = u"analytics-key-7Qx";
    config->getDeepLinking().setBranchKey(u"branch-key-7Qx");
    config->clear();

    // The sink holds a reference to the local vector, so it has to be removed before the function
    // returns; a later log call would otherwise write to a dead object.
    common::Log::setSink({});
    common::Log::setLevel(common::LogLevel::Info);

    EXPECT_FALSE(config->getFirebaseConfig().hasWebApiKey());
    EXPECT_FALSE(config->getAnalytics().hasProviders());
    EXPECT_FALSE(config->getDeepLinking().hasBranchKey());
    // The search runs after the sink is removed and covers creation, the setters and clear
    // together. A run that logs nothing satisfies it as well.
    for (const std::string& line : lines) EXPECT_EQ(line.find("7Qx"), std::string::npos) << "a log line holds a key";
}

TEST(AppConfigTest, InternalFormatIsFourteenAsciiLetters) {
    // A key: the checks never print its value.
    const String& key = AppConfig::INTERNAL_FORMAT;
    EXPECT_EQ(key.length(), 14);
    bool allLetters = true;
    // The result is folded into one flag so that a failure reports the flag and not the offending
    // character. The ranges are plain ASCII, so an accented letter such as é would turn it false.
    for (char16_t c : key) allLetters = allLetters && ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'));
    EXPECT_TRUE(allLetters);
}

TEST(AppConfigTest, DefaultStylesAndThemesInstallThroughTheConfiguration) {
    auto config = makeConfig();
    common::CommonDefaultStyles::addDefaultSettingsStyles(*config);
    EXPECT_TRUE(config->getStyles().hasStyle(u"body.settings"));

    common::CommonDefaultColors::addDefaultColorThemes(*config);
    // An ASSERT, because the reads at index 0 and 2 need three themes; with fewer the test has to
    // stop here. The order counts too: the default theme is first and Dark is last.
    ASSERT_EQ(config->getColorThemes().size(), 3);
    EXPECT_TRUE(config->getColorThemes().get(0)->isDefault());
    EXPECT_EQ(config->getColorThemes().get(2)->getName(), u"Dark");
}

// ---- Text size and line height ----

TEST(AppConfigTest, TextSizesAreClampedToTheSubclassLimits) {
    struct Case {
        std::int32_t min, max, given, stored;
    };
    // The last case fixes the order of the two steps. Capping 45 at the maximum gives 40, and
    // raising that to the minimum gives 50; raising first and capping afterwards would end at 40.
    // std::clamp is no substitute, as its behaviour is undefined when the lower bound exceeds the
    // upper.
    const Case cases[] = {
        {10, 60, 5, 10}, {10, 60, 100, 60}, {10, 60, 30, 30}, {10, 60, 10, 10},
        {10, 60, 60, 60}, {10, 60, -1, 10}, {50, 40, 45, 50}, // the minimum wins over a smaller maximum
    };
    for (const Case& c : cases) {
        // The limits are fixed at construction, so each case needs a configuration of its own.
        auto config = makeConfig(c.min, c.max);
        config->setFontSize(c.given);
        config->setFeedFontSize(c.given);
        EXPECT_EQ(config->getFontSize(), c.stored) << c.min << ".." << c.max << " given " << c.given;
        EXPECT_EQ(config->getFeedFontSize(), c.stored) << c.min << ".." << c.max << " given " << c.given;
    }
}

TEST(AppConfigTest, StepsStopAtTheLimits) {
    auto config = makeConfig(10, 60);
    config->setFontSize(60);
    // A step changes the size by 1 and obeys the same limits as the setters: 61 would pass the
    // maximum, so the size stays at 60 without an exception.
    config->incFontSize();
    EXPECT_EQ(config->getFontSize(), 60);
    config->decFontSize();
    EXPECT_EQ(config->getFontSize(), 59);
    config->setFontSize(10);
    config->decFontSize();
    EXPECT_EQ(config->getFontSize(), 10);
    config->incFontSize();
    EXPECT_EQ(config->getFontSize(), 11);
}

TEST(AppConfigTest, LineHeightIsStoredUnclamped) {
    auto config = makeConfig();
    // 300 lies above the maximum of 250 and is still stored. Unlike the text sizes, the line
    // height has limits that are merely reported, so a caller that needs the range has to apply
    // them itself.
    config->setLineHeight(300);
    EXPECT_EQ(config->getLineHeight(), 300);
    EXPECT_EQ(config->getMinLineHeight(), 100);
    EXPECT_EQ(config->getMaxLineHeight(), 250);
    EXPECT_EQ(config->getDefaultLineHeight(), 120);
}

// ---- Input buttons ----

TEST(AppConfigTest, InputButtonsSplitIntoRowsAndButtons) {
    using Rows = std::vector<std::vector<std::u16string>>;
    struct Case {
        const char16_t* text;
        Rows rows;
    };
    // In these literals the separator is two characters, a backslash and the letter n. The text is
    // first cut at the separators and each piece is then cut at spaces: the first case gives the
    // pieces "a b" and "c  d", and from them the rows a, b and c, d.
    const Case cases[] = {
        {u"a b\\nc  d", {{u"a", u"b"}, {u"c", u"d"}}},
        {u"a\\n\\nb", {{u"a"}, {u"b"}}},          // no empty row between two separators
        {u"  x   y  \\n", {{u"x", u"y"}}},        // trimmed, runs of spaces collapsed, trailing separator
        {u"\\n z", {{u"z"}}},                     // leading empty piece skipped
        {u"x\ny", {{u"x\ny"}}},                   // a real line break separates nothing
        {u"", {}},
        {u"\\n\\n", {}},
    };
    for (const Case& c : cases) {
        auto config = makeConfig();
        config->setInputButtons(c.text);
        EXPECT_EQ(buttonValues(*config), c.rows) << String(c.text);
        // The feature keeps the text exactly as given, with its extra spaces and empty pieces; the
        // tidying affects the rows alone.
        EXPECT_EQ(config->getFeatures().getValue(CommonFeatureName::INPUT_BUTTONS), c.text);
    }
}

TEST(AppConfigTest, InputButtonsReplaceTheEarlierRows) {
    auto config = makeConfig();
    config->setInputButtons(u"a b\\nc");
    // The first call made two rows, so a single row now shows that the old ones were dropped. The
    // bar divides a button into its value and its display form.
    config->setInputButtons(u"d|D");
    ASSERT_EQ(config->getInputButtonLines().size(), 1);
    const auto& button = config->getInputButtonLines().get(0)->getButtons().get(0);
    EXPECT_EQ(button->getStringValue(), u"d");
    EXPECT_EQ(button->getDisplayForm(), u"D");
}

TEST(AppConfigTest, NullInputButtonsFailAndChangeNothing) {
    auto config = makeConfig();
    config->setInputButtons(u"a b\\nc");
    // A null String is not the same as an empty one: the empty text is accepted and gives no rows,
    // while null throws. The check has to come before the feature is written and the rows are
    // dropped, or the old text and rows would not be intact afterwards.
    EXPECT_THROW(config->setInputButtons(String()), common::NullPointerException);
    EXPECT_EQ(config->getFeatures().getValue(CommonFeatureName::INPUT_BUTTONS), u"a b\\nc");
    EXPECT_EQ(buttonValues(*config), (std::vector<std::vector<std::u16string>>{{u"a", u"b"}, {u"c"}}));

    // The general way of setting a feature has to keep the same promise, since it rebuilds the
    // rows for this name too.
    EXPECT_THROW(config->addOrModifyFeature(CommonFeatureName::INPUT_BUTTONS, String()), common::NullPointerException);
    EXPECT_EQ(config->getInputButtonLines().size(), 2);
    EXPECT_THROW(config->addOrModifyFeature(String(), u"x"), common::NullPointerException);
    // The one feature left is the input-button text from the first call; the refused calls added
    // no entry.
    EXPECT_EQ(config->getFeatures().size(), 1);
}

TEST(AppConfigTest, AddOrModifyFeatureRebuildsInputButtonsAndKeepsOneFeature) {
    auto config = makeConfig();
    config->addOrModifyFeature(CommonFeatureName::INPUT_BUTTONS, u"a b");
    // The second call changes the existing feature and returns it, and the rows follow the new
    // text: two rows, where the first call had made one.
    auto feature = config->addOrModifyFeature(CommonFeatureName::INPUT_BUTTONS, u"c\\nd e");
    EXPECT_EQ(feature->getValue(), u"c\\nd e");
    EXPECT_EQ(countFeatures(*config, CommonFeatureName::INPUT_BUTTONS), 1);
    EXPECT_EQ(buttonValues(*config), (std::vector<std::vector<std::u16string>>{{u"c"}, {u"d", u"e"}}));

    // A name with no special handling goes into the same list, where hasFeature finds it.
    config->addOrModifyFeature(u"search", u"true");
    EXPECT_TRUE(config->hasFeature(u"search"));
}

// ---- Feature-backed settings ----

TEST(AppConfigTest, SplashScreenDurationPerPlatform) {
    auto config = makeConfig();
    EXPECT_EQ(config->getSplashScreenDuration(AppPlatform::ANDROID), 1000);
    // Android alone reads this feature: with 800 stored, iOS and a missing platform still get the
    // default of 1000.
    config->getFeatures().add(CommonFeatureName::SPLASH_SCREEN_DURATION_ANDROID, u"800");
    EXPECT_EQ(config->getSplashScreenDuration(AppPlatform::ANDROID), 800);
    EXPECT_EQ(config->getSplashScreenDuration(AppPlatform::IOS), 1000);
    EXPECT_EQ(config->getSplashScreenDuration(std::nullopt), 1000);

    // Text that is no number gives 0 and not the default, which applies while the feature is
    // absent. PWA and a missing platform turn to 0 as well, so both take their value from the iOS
    // feature.
    config->getFeatures().add(CommonFeatureName::SPLASH_SCREEN_DURATION_IOS, u"soon");
    EXPECT_EQ(config->getSplashScreenDuration(AppPlatform::IOS), 0);
    EXPECT_EQ(config->getSplashScreenDuration(AppPlatform::PWA), 0);
    EXPECT_EQ(config->getSplashScreenDuration(std::nullopt), 0);
}

TEST(AppConfigTest, StorageLocationsAndDownloadModeLiveInTheFeatures) {
    auto config = makeConfig();
    // With nothing stored, the two audio locations and the download mode are left undecided, while
    // the video location already has a default.
    EXPECT_EQ(config->getAudioStorageLocation(), std::nullopt);
    EXPECT_EQ(config->getAudioStorageLocationWebM(), std::nullopt);
    EXPECT_EQ(config->getVideoStorageLocation(), StorageLocation::APP_SPECIFIC);
    EXPECT_EQ(config->getDownloadMode(), std::nullopt);

    config->setAudioStorageLocation(StorageLocation::MEDIA_STORE);
    config->setAudioStorageLocationWebM(StorageLocation::APP_SPECIFIC);
    config->setVideoStorageLocation(StorageLocation::MEDIA_STORE);
    config->setDownloadMode(DownloadMode::AUTOMATIC_IF_WIFI);
    // The setters write the text form of the constant into the feature list and the getters parse
    // it back, so this text is the stored format and must not change alone.
    EXPECT_EQ(config->getFeatures().getValue(CommonFeatureName::AUDIO_STORAGE_LOCATION), u"media-store");
    EXPECT_EQ(config->getAudioStorageLocation(), StorageLocation::MEDIA_STORE);
    EXPECT_EQ(config->getAudioStorageLocationWebM(), StorageLocation::APP_SPECIFIC);
    EXPECT_EQ(config->getVideoStorageLocation(), StorageLocation::MEDIA_STORE);
    EXPECT_EQ(config->getFeatures().getValue(CommonFeatureName::AUDIO_DOWNLOAD_MODE), u"auto-wifi");
    EXPECT_EQ(config->getDownloadMode(), DownloadMode::AUTOMATIC_IF_WIFI);

    // Values that name no constant.
    config->getFeatures().setValue(CommonFeatureName::VIDEO_STORAGE_LOCATION, u"Media-Store");
    config->getFeatures().setValue(CommonFeatureName::AUDIO_STORAGE_LOCATION, u"sd-card");
    config->getFeatures().setValue(CommonFeatureName::AUDIO_DOWNLOAD_MODE, u"true");
    // Text that is not recognised reads like an absent feature: the video location falls back to
    // its default and the others to no value. Case matters, so Media-Store does not match
    // media-store.
    EXPECT_EQ(config->getVideoStorageLocation(), StorageLocation::APP_SPECIFIC);
    EXPECT_EQ(config->getAudioStorageLocation(), std::nullopt);
    EXPECT_EQ(config->getDownloadMode(), std::nullopt);
}

TEST(AppConfigTest, MediaStorageLocationFollowsTheFileType) {
    auto config = makeConfig();
    // The extension is matched without regard to case: song.MP3 follows the audio location, which
    // is still unset here and so gives no value.
    EXPECT_EQ(config->getMediaStorageLocation(u"song.MP3"), std::nullopt);
    config->setAudioStorageLocation(StorageLocation::MEDIA_STORE);
    EXPECT_EQ(config->getMediaStorageLocation(u"song.MP3"), StorageLocation::MEDIA_STORE);
    // WebM has a setting of its own and does not inherit from the audio one: it stays without a
    // value although the audio location is now MEDIA_STORE.
    EXPECT_EQ(config->getMediaStorageLocation(u"song.webm"), std::nullopt);
    config->setAudioStorageLocationWebM(StorageLocation::MEDIA_STORE);
    EXPECT_EQ(config->getMediaStorageLocation(u"song.webm"), StorageLocation::MEDIA_STORE);
    // Both audio settings are MEDIA_STORE by now, so APP_SPECIFIC shows that neither reaches a
    // video file or a name without an extension.
    EXPECT_EQ(config->getMediaStorageLocation(u"film.mp4"), StorageLocation::APP_SPECIFIC);
    EXPECT_EQ(config->getMediaStorageLocation(u"noextension"), StorageLocation::APP_SPECIFIC);
}

TEST(AppConfigTest, AppLayoutDirectionIsTheExactText) {
    auto config = makeConfig();
    EXPECT_EQ(config->getAppLayoutDirection(), std::nullopt);
    config->getFeatures().setValue(CommonFeatureName::APP_LAYOUT_DIRECTION, u"rtl");
    EXPECT_EQ(config->getAppLayoutDirection(), common::AppLayoutDirection::RIGHT_TO_LEFT);
    // The same letters in capitals do not match, and the result is no value, as when the feature
    // is absent, not a fallback to some direction.
    config->getFeatures().setValue(CommonFeatureName::APP_LAYOUT_DIRECTION, u"RTL");
    EXPECT_EQ(config->getAppLayoutDirection(), std::nullopt);
}

TEST(AppConfigTest, TextSizePopupNeedsAControlToShow) {
    auto config = makeConfig();
    // A single theme leaves nothing to choose, so it does not enable the popup; it takes a second
    // theme, and an enabled one.
    config->addColorTheme(u"Normal");
    EXPECT_FALSE(config->isTextSizePopupEnabled());
    config->addColorTheme(u"Dark");
    config->getColorThemes().get(1)->setEnabled(false);
    EXPECT_FALSE(config->isTextSizePopupEnabled()) << "a disabled theme is no choice";
    // Enabling the theme in place is enough, so the answer has to be worked out from the current
    // themes at each call and not remembered.
    config->getColorThemes().get(1)->setEnabled(true);
    EXPECT_TRUE(config->isTextSizePopupEnabled());

    // A fresh configuration without themes shows that the slider alone is sufficient. The text
    // "yes" counts as true for this feature.
    auto sliders = makeConfig();
    sliders->getFeatures().add(CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER, u"yes");
    EXPECT_TRUE(sliders->isTextSizePopupEnabled());
}

// ---- Traits, run-time values, images ----

TEST(AppConfigTest, TraitsAndRuntimeValues) {
    auto config = makeConfig();
    EXPECT_FALSE(config->hasTrait(AppConfig::TRAIT_SYNCHRONIZED_AUDIO));
    config->setTrait(AppConfig::TRAIT_SYNCHRONIZED_AUDIO, true);
    EXPECT_TRUE(config->hasTrait(AppConfig::TRAIT_SYNCHRONIZED_AUDIO));
    // Reads by the literal key, which pins both the text behind the constant and the stored form:
    // a trait that is set is the text "true".
    EXPECT_EQ(config->getTraits().getString(u"has-sync-audio", u""), u"true");

    EXPECT_FALSE(config->isBackgroundAudioFilePrepared());
    config->setBackgroundAudioFilePrepared(true);
    EXPECT_TRUE(config->isBackgroundAudioFilePrepared());
    // The flag lives among the run-time values, which clear empties, so it is lost there, whereas
    // traits are kept.
    EXPECT_TRUE(config->getRuntimeValues().getBoolean(u"background-audio-file-prepared", false));
}

TEST(AppConfigTest, MembersMadeOnFirstUseAreNotMadeByTheirTests) {
    auto config = makeConfig();
    EXPECT_FALSE(config->hasBorderImages());
    EXPECT_FALSE(config->hasChanges());
    // The first call makes the object and later calls have to return that same one; a new object
    // each time would lose what a caller had put in.
    common::BorderImages* made = &config->getBorderImages();
    EXPECT_EQ(&config->getBorderImages(), made) << "kept once made";
    EXPECT_FALSE(config->hasBorderImages()) << "made but empty";
    config->getChanges().add(u"rule");
    EXPECT_TRUE(config->hasChanges());
}

TEST(AppConfigTest, IllustrationsAndBorderImagesAreImageCollections) {
    auto config = makeConfig();
    EXPECT_FALSE(config->hasIllustrations());
    EXPECT_FALSE(config->isBorderImageSpecified());
    // What is added through the returned pointer shows up in hasIllustrations, so the pointer
    // leads to the live collection. Until then the collection exists but is empty, which counts as
    // having none.
    config->getIllustrations()->add();
    config->getImageCollections().getImages(AppConfig::IMAGE_BORDER)->add();
    EXPECT_TRUE(config->hasIllustrations());
    EXPECT_TRUE(config->isBorderImageSpecified());
    EXPECT_EQ(config->getAndroidIcons()->getType(), u"launcher");

    // A subclass whose collections lack the kind.
    config->getImageCollections().clear();
    // A missing kind gives a null pointer, so callers have to test it before use; the two checks
    // that follow have to cope with the null themselves.
    EXPECT_EQ(config->getIllustrations(), nullptr);
    EXPECT_FALSE(config->hasIllustrations());
    EXPECT_FALSE(config->isBorderImageSpecified());
}

// ---- Interface languages ----

TEST(AppConfigTest, AddAndRemoveInterfaceLanguages) {
    auto config = makeConfig();
    auto& mappings = config->getTranslationMappings();
    auto french = config->addInterfaceLanguage(u"fr");
    EXPECT_TRUE(french->isInterfaceLanguage());
    EXPECT_EQ(french->getTypes().size(), 1u);
    // Adding a language also creates the mapping that holds its name, under Language_ followed by
    // the code.
    ASSERT_NE(mappings.getMapping(u"Language_fr"), nullptr);

    EXPECT_EQ(config->getCurrentInterfaceLanguage(), nullptr);
    // The current language is chosen through the mappings, not by adding it: before this call
    // there is none, and afterwards the very object that addInterfaceLanguage returned is found.
    mappings.setLanguage(u"fr");
    EXPECT_EQ(config->getCurrentInterfaceLanguage(), french);

    // One mapping gets two translations so that removal can be seen to work by language: the
    // French text goes while the mapping and its English text stay.
    mappings.addOrModifyTranslation(u"fr", u"Button_OK", u"D'accord");
    mappings.addOrModifyTranslation(u"en", u"Button_OK", u"OK");
    config->removeInterfaceLanguage(u"fr");
    EXPECT_TRUE(config->getInterfaceLanguages().isEmpty());
    EXPECT_EQ(mappings.getMapping(u"Language_fr"), nullptr);
    EXPECT_EQ(mappings.getTranslatedString(u"Button_OK", u"fr"), String());
    EXPECT_EQ(mappings.getTranslatedString(u"Button_OK", u"en"), u"OK");
}

TEST(AppConfigTest, InterfaceLanguagesFromTranslationMappings) {
    auto config = makeConfig();
    auto& mappings = config->getTranslationMappings();
    // Turned off first, so that the later check shows the call turning it on.
    config->getInterfaceLanguages().setUseSystemLanguageAsDefault(false);
    auto earlier = config->addInterfaceLanguage(u"es");
    // Adding both en and EN shows that codes differing in case stay separate languages.
    for (const char16_t* code : {u"en", u"fr", u"de", u"EN"}) mappings.addLanguage(code, code);
    mappings.getOrAdd(u"Language_fr")->addTranslation(u"en", u"French");
    mappings.getOrAdd(u"Language_fr")->addTranslation(u"fr", u"Français");
    mappings.getOrAdd(u"Language_es")->addTranslation(u"en", u"Spanish");

    // Enables English and the language given. FR matches fr, so the argument is compared without
    // regard to case; English has to match exactly, which is why en is enabled and EN is not.
    config->initInterfaceLanguagesFromTranslationMappings(u"FR");

    auto& languages = config->getInterfaceLanguages();
    EXPECT_TRUE(languages.isUseSystemLanguageAsDefault());
    // The Spanish entry added earlier plus the four codes from the mappings: languages already
    // present are kept and the new ones are appended.
    ASSERT_EQ(languages.size(), 5);
    struct Expected {
        const char16_t* code;
        bool enabled;
    };
    const Expected expected[] = {{u"en", true}, {u"fr", true}, {u"de", false}, {u"EN", false}};
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the earlier Spanish entry, so expected entry i sits at i + 1.
        const auto& language = languages.get(i + 1);
        EXPECT_EQ(language->getCode(), expected[i].code);
        EXPECT_EQ(language->isEnabled(), expected[i].enabled) << String(expected[i].code);
        EXPECT_TRUE(language->isInterfaceLanguage());
        EXPECT_EQ(language->getFontFamily(), u"system");
    }
    EXPECT_EQ(languages.getWritingSystem(u"fr")->getNames().getString(u"fr"), u"Français");
    EXPECT_EQ(languages.getWritingSystem(u"fr")->getNames().getString(u"en"), u"French");
    EXPECT_EQ(earlier->getNames().getString(u"en"), u"Spanish") << "languages already there get their names too";
    // German has no Language_de mapping, so it ends up without names; that must not keep it out of
    // the list.
    EXPECT_TRUE(languages.getWritingSystem(u"de")->getNames().isEmpty());
}
