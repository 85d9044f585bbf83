/*
 * Fills an app's configuration with defaults and carries out the settings that need more than
 * handing out a member. The member pointers stay null until init has run initConfig, so the
 * methods that use them need that call first. Storage locations, layout direction and download
 * mode have no field of their own: they are kept as text in the features and parsed again on each
 * read. The input button rows and the interface languages are built here from other data, namely a
 * feature text and the translation mappings, and have to be kept in step with it.
 */
#include "common/appdef/AppConfig.h"

#include "common/appdef/StyleEditorValues.h"
#include "common/config/style/Style.h"
#include "common/features/CommonFeatureName.h"
#include "common/features/Feature.h"
#include "common/files/FileType.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystemType.h"

#include "kav/BuildSettings.h"

#include <string>
#include <string_view>

namespace common {

// Checked while compiling, so a build setting of another length stops the build instead of
// reaching INTERNAL_FORMAT below.
static_assert(std::char_traits<char16_t>::length(kav::settings::kInternalFormat) == 14,
              "the internal format is 14 letters");

const String AppConfig::DIRECTION_LTR(u"ltr");
const String AppConfig::DIRECTION_RTL(u"rtl");
const String AppConfig::INTERNAL_FORMAT(kav::settings::kInternalFormat);
const String AppConfig::DEFAULT_CONFIG_FILENAME(u"Config.xml");
const String AppConfig::DEFAULT_ONBOARDING_CONFIG_FILENAME(u"OnboardingConfig.xml");
const String AppConfig::BORDER_ENABLED(u"border-enabled");
const String AppConfig::RUNTIME_LAYOUT_DIRECTION(u"layout-direction");
const String AppConfig::RUNTIME_KEEP_SCREEN_ON(u"keep-screen-on");
const String AppConfig::RUNTIME_FILE_TO_FIND(u"file-to-find");
const String AppConfig::RUNTIME_BACKGROUND_AUDIO_PREPARED(u"background-audio-file-prepared");
const String AppConfig::TRAIT_SYNCHRONIZED_AUDIO(u"has-sync-audio");
const String AppConfig::TRAIT_AUDIO(u"has-audio");
const String AppConfig::TRAIT_DOWNLOADABLE_AUDIO(u"has-downloadable-audio");
const String AppConfig::IMAGE_ANDROID_APP_ICON(u"launcher");
const String AppConfig::IMAGE_ANDROID_NOTIFICATION_ICON(u"notification");
const String AppConfig::IMAGE_ANDROID_SPLASH_SCREEN(u"splash");
const String AppConfig::IMAGE_NAVIGATION_DRAWER(u"drawer");
const String AppConfig::IMAGE_IOS_APP_ICON(u"ios-launcher");
const String AppConfig::IMAGE_IOS_SPLASH_SCREEN(u"ios-splash");
const String AppConfig::IMAGE_ILLUSTRATION(u"illustration");
const String AppConfig::IMAGE_BORDER(u"border");
const String AppConfig::IMAGE_BACKGROUND(u"background");
const String AppConfig::IMAGE_WATERMARK(u"watermark");
const String AppConfig::IMAGE_MENU_ITEM(u"menu-item");
const String AppConfig::IMAGE_TAB(u"tab");

AppConfig::AppConfig() = default;

AppConfig::~AppConfig() = default;

void AppConfig::init() { initConfig(); }

void AppConfig::initConfig() {
    // New objects are made instead of emptying the old ones, so a shared_ptr handed out earlier,
    // such as one from getIllustrations, still points at valid but outdated data.
    mColorDefs = std::make_shared<ColorDefs>(String(u"main"));
    mColorThemes = std::make_shared<ColorThemes>();
    mColorScheme = String(u"");
    mSecurity = std::make_shared<Security>();
    mDeepLinking = std::make_shared<DeepLinking>();
    mFonts = std::make_shared<Fonts>();
    // Both sizes are assigned directly, not through clampFontSize, so 17 stands even when a
    // subclass's limits exclude it.
    mFeedFontSize = DEFAULT_FONT_SIZE;
    mFontSize = DEFAULT_FONT_SIZE;
    mLineHeight = DEFAULT_LINE_HEIGHT;
    mKeyboards = std::make_shared<Keyboards>();
    mLexicalModels = std::make_shared<LexicalModels>();
    mMenuItems = std::make_shared<NavigationMenuItems>();
    mBottomItems = std::make_shared<NavigationMenuItems>();
    mFeatures = std::make_shared<Features>();
    mFirebaseConfig = std::make_shared<FirebaseConfig>();
    mImageCollections = std::make_shared<ImageCollections>();
    // These eight kinds have a collection from the start, so a picture can be looked up under them
    // without adding the kind first. The background, watermark, menu item and tab kinds are not
    // among them. The list holds addresses to avoid copying the strings.
    for (const String* type : {&IMAGE_ANDROID_APP_ICON, &IMAGE_ANDROID_NOTIFICATION_ICON, &IMAGE_ANDROID_SPLASH_SCREEN,
                               &IMAGE_IOS_APP_ICON, &IMAGE_IOS_SPLASH_SCREEN, &IMAGE_ILLUSTRATION, &IMAGE_BORDER,
                               &IMAGE_NAVIGATION_DRAWER}) {
        mImageCollections->add(*type);
    }
    // Left null on purpose, like mChanges below: the has-methods read null as "none", and the
    // getter makes the object when it is next asked for.
    mBorderImages.reset();
    mAdaptiveIcon = std::make_shared<AdaptiveIcon>();
    mInputButtonRows = std::make_shared<InputButtonRows>();
    mAnalytics = std::make_shared<Analytics>();
    mAudioSettings = std::make_shared<AudioSettings>();
    mAudioSources = std::make_shared<AudioSources>();
    mChanges.reset();
    mStyles = std::make_shared<Styles>();
    mInterfaceLanguages = std::make_shared<InterfaceLanguages>();
    mTranslationMappings = std::make_shared<TranslationMappings>();
    mRuntimeValues = std::make_shared<Values>();
}

void AppConfig::clear() { initConfig(); }

void AppConfig::setProgram(const std::optional<TomewrightProgram>& program) { mProgram = program; }

// ---- Members made on first use ----

BorderImages& AppConfig::getBorderImages() {
    if (!mBorderImages) mBorderImages = std::make_shared<BorderImages>();
    return *mBorderImages;
}

Changes& AppConfig::getChanges() {
    if (!mChanges) mChanges = std::make_shared<Changes>();
    return *mChanges;
}

Values& AppConfig::getTraits() {
    if (!mTraits) mTraits = std::make_shared<Values>();
    return *mTraits;
}

bool AppConfig::hasIllustrations() const {
    auto illustrations = getIllustrations();
    return illustrations && !illustrations->isEmpty();
}

bool AppConfig::isBorderImageSpecified() const {
    // The lookup can give null for a kind that has no collection, so the pointer is tested before
    // the content.
    auto border = mImageCollections->getImages(IMAGE_BORDER);
    return border && !border->isEmpty();
}

// ---- Features, text size and line height ----

std::shared_ptr<Feature> AppConfig::addOrModifyFeature(const String& name, const String& value) {
    if (name.isNull()) throw NullPointerException("AppConfig::addOrModifyFeature: the feature name is null");
    // For the input buttons this call already stores the feature and rebuilds the rows; the line
    // after it stores the same value again and supplies the Feature to return. It comes first
    // because it throws on a null value, before anything has changed. For other names a null value
    // is passed on to the features.
    if (name == CommonFeatureName::INPUT_BUTTONS) setInputButtons(value);
    return getFeatures().addOrModify(name, value);
}

std::int32_t AppConfig::getSplashScreenDuration(const std::optional<AppPlatform>& platform) const {
    // An empty optional never equals a value, so an absent platform takes the iOS name without a
    // test of its own.
    const String& name = platform == AppPlatform::ANDROID ? CommonFeatureName::SPLASH_SCREEN_DURATION_ANDROID
                                                          : CommonFeatureName::SPLASH_SCREEN_DURATION_IOS;
    return getFeatures().getIntegerValue(name, DEFAULT_SPLASH_SCREEN_DURATION);
}

std::int32_t AppConfig::clampFontSize(std::int32_t size) const {
    // The minimum is applied last, so it wins when a subclass's minimum exceeds its maximum.
    if (getMaxFontSize() < size) size = getMaxFontSize();
    // With limits 10 and 30, a size of 50 becomes 30 and a size of 5 becomes 10. With a minimum of
    // 40 and a maximum of 30, a size of 35 first drops to 30 and then rises to 40.
    if (size < getMinFontSize()) size = getMinFontSize();
    return size;
}

void AppConfig::incFontSize() {
    // A size already past the maximum is left as it is, not pulled back: with a maximum of 16, the
    // default 17 stays 17 here, and decFontSize can still lower it.
    if (mFontSize < getMaxFontSize()) ++mFontSize;
}

void AppConfig::decFontSize() {
    if (getMinFontSize() < mFontSize) --mFontSize;
}

bool AppConfig::isTextSizePopupEnabled() const {
    // The theme test comes last because it builds a new list, which is skipped when a slider
    // feature is on. A single theme offers no choice, hence more than one.
    return hasFeature(CommonFeatureName::TEXT_FONT_SIZE_SLIDER) ||
           hasFeature(CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER) || getAvailableColorThemes().size() > 1;
}

// ---- Input buttons, images and interface languages ----

namespace {

/// The pieces of the text between occurrences of the separator; trailing empty pieces are
/// dropped, as a pattern split drops them.
StringList splitAtText(const String& text, std::u16string_view separator) {
    // The separator must not be empty, or start would never move forward. Splitting "x,y,," at ","
    // gives "x", "y", "" and a final "", and the two empty pieces at the end are then dropped.
    // Empty pieces at the front or in the middle are kept, so callers have to expect them. An
    // empty text gives an empty list.
    StringList pieces;
    int start = 0;
    for (int found = text.indexOf(separator); found >= 0; found = text.indexOf(separator, start)) {
        pieces.push_back(text.substring(start, found));
        start = found + static_cast<int>(separator.size());
    }
    pieces.push_back(text.substring(start));
    while (!pieces.empty() && pieces.back().isEmpty()) pieces.pop_back();
    return pieces;
}

// addInterfaceLanguage creates mappings under this prefix and
// initInterfaceLanguagesFromTranslationMappings looks them up by it, so both must use the same
// text. The code "fr" gives "Language_fr".
const String kLanguageMappingPrefix(u"Language_");

} // namespace

void AppConfig::setInputButtons(const String& text) {
    // Checked before anything changes, so a null text leaves the feature and the rows as they were.
    if (text.isNull()) throw NullPointerException("AppConfig::setInputButtons: the text is null");
    getFeatures().setValue(CommonFeatureName::INPUT_BUTTONS, text);
    // Emptied first so that a second call replaces the rows instead of adding to them.
    mInputButtonRows->clear();
    // Only the two characters backslash and "n" separate rows; a real line break does not.
    for (const String& piece : splitAtText(StringUtils::removeDoubleSpaces(text.trim()), u"\\n")) {
        // Trimmed before the split at spaces, because splitAtText keeps leading empty pieces and a
        // space after the row separator would become an empty first button. For example, "A B\n\n
        // C", with \n as two characters, gives the pieces "A B", "" and " C", and so one row with
        // A and B and one with C.
        const String row = piece.trim();
        if (row.isEmpty()) continue;
        auto buttons = mInputButtonRows->addRow();
        for (const String& part : splitAtText(row, u" ")) buttons->addButton(part.trim());
    }
}


std::shared_ptr<Images> AppConfig::getIllustrations() const { return mImageCollections->getImages(IMAGE_ILLUSTRATION); }

std::shared_ptr<Images> AppConfig::getAndroidIcons() const {
    return mImageCollections->getImages(IMAGE_ANDROID_APP_ICON);
}

std::shared_ptr<WritingSystem> AppConfig::getCurrentInterfaceLanguage() const {
    // The chosen language is held by the translation mappings alone, so changing it there changes
    // this answer with nothing to update here.
    return mInterfaceLanguages->getWritingSystem(mTranslationMappings->getLanguage());
}

std::shared_ptr<WritingSystem> AppConfig::addInterfaceLanguage(const String& code) {
    // Neither a font family nor the enabled flag is set here, unlike in
    // initInterfaceLanguagesFromTranslationMappings, so the returned language has the
    // WritingSystem defaults for both.
    auto language = std::make_shared<WritingSystem>(code);
    language->setType(WritingSystemType::INTERFACE);
    mInterfaceLanguages->add(language);
    mTranslationMappings->add(kLanguageMappingPrefix + code);
    return language;
}

void AppConfig::removeInterfaceLanguage(const String& code) {
    // Both places have to be cleared: a later initInterfaceLanguagesFromTranslationMappings adds a
    // language for each one the mappings still list, and would bring the removed one back.
    mInterfaceLanguages->removeWritingSystem(code);
    mTranslationMappings->removeTranslationsForLanguage(code);
}

void AppConfig::initInterfaceLanguagesFromTranslationMappings(const String& defaultLanguage) {
    mInterfaceLanguages->setUseSystemLanguageAsDefault(true);
    for (const auto& listed : mTranslationMappings->getLanguages()) {
        const String& code = listed->getLanguage();
        auto language = std::make_shared<WritingSystem>(code);
        language->setType(WritingSystemType::INTERFACE);
        language->setFontFamily(WritingSystem::SYSTEM_FONT);
        // "en" must match exactly, while the default language may differ in case. With the codes
        // en, fr and es and the default "FR", en and fr are enabled and es is added but disabled.
        language->setEnabled(code == u"en" || code.equalsIgnoreCase(defaultLanguage));
        mInterfaceLanguages->add(std::move(language));
    }
    // Every interface language gets its names, also those that were there before.
    for (const auto& language : *mInterfaceLanguages) {
        // The mapping's translations become the language's names: if "Language_fr" holds "French"
        // for en, the language fr is called "French" when the interface is in en. A language
        // without a mapping keeps the names it has.
        auto names = mTranslationMappings->getTranslations(kLanguageMappingPrefix + language->getCode());
        if (!names) continue;
        for (const auto& name : *names) language->getNames().add(name->getLanguage(), name->getText());
    }
}

// ---- Feature-backed settings ----

std::optional<AppLayoutDirection> AppConfig::getAppLayoutDirection() const {
    // Read from the feature each time, so a change made through addOrModifyFeature shows at once.
    auto feature = getFeatures().get(CommonFeatureName::APP_LAYOUT_DIRECTION);
    return feature ? AppLayoutDirection::fromString(feature->getValue()) : std::nullopt;
}

std::optional<StorageLocation> AppConfig::getStorageLocationFeature(const String& featureName) const {
    // No default is chosen here, so that each caller can decide: the two audio getters pass the
    // missing value on, while getVideoStorageLocation replaces it with APP_SPECIFIC.
    auto feature = getFeatures().get(featureName);
    return feature ? StorageLocation::fromString(feature->getValue()) : std::nullopt;
}

std::optional<StorageLocation> AppConfig::getAudioStorageLocation() const {
    return getStorageLocationFeature(CommonFeatureName::AUDIO_STORAGE_LOCATION);
}

void AppConfig::setAudioStorageLocation(StorageLocation location) {
    // Written as the location's own text, because getStorageLocationFeature parses the value with
    // StorageLocation::fromString.
    getFeatures().setValue(CommonFeatureName::AUDIO_STORAGE_LOCATION, location.getText());
}

std::optional<StorageLocation> AppConfig::getAudioStorageLocationWebM() const {
    return getStorageLocationFeature(CommonFeatureName::AUDIO_STORAGE_LOCATION_WEBM);
}

void AppConfig::setAudioStorageLocationWebM(StorageLocation location) {
    getFeatures().setValue(CommonFeatureName::AUDIO_STORAGE_LOCATION_WEBM, location.getText());
}

StorageLocation AppConfig::getVideoStorageLocation() const {
    return getStorageLocationFeature(CommonFeatureName::VIDEO_STORAGE_LOCATION).value_or(StorageLocation::APP_SPECIFIC);
}

void AppConfig::setVideoStorageLocation(StorageLocation location) {
    getFeatures().setValue(CommonFeatureName::VIDEO_STORAGE_LOCATION, location.getText());
}

std::optional<DownloadMode> AppConfig::getDownloadMode() const {
    auto feature = getFeatures().get(CommonFeatureName::AUDIO_DOWNLOAD_MODE);
    // The exact texts only; DownloadMode::fromString also reads an older yes/no form.
    return feature ? TextEnum<DownloadMode>::fromString(feature->getValue()) : std::nullopt;
}

void AppConfig::setDownloadMode(DownloadMode mode) {
    getFeatures().setValue(CommonFeatureName::AUDIO_DOWNLOAD_MODE, mode.getText());
}

std::optional<StorageLocation> AppConfig::getMediaStorageLocation(const String& filename) const {
    // The type is taken from the filename alone. With no audio location set, "a.mp3" gives no
    // value, while "a.mp4" gives APP_SPECIFIC. The location from getVideoStorageLocation plays no
    // part here.
    const FileType type = FileType::getFromFileExt(filename);
    if (type == FileType::MEDIA_MP3) return getAudioStorageLocation();
    if (type == FileType::MEDIA_WEBM) return getAudioStorageLocationWebM();
    return StorageLocation::APP_SPECIFIC;
}

// ---- Traits and run-time values ----

bool AppConfig::hasTrait(const String& name) const { return mTraits && mTraits->getBoolean(name, false); }

// Going through getTraits makes the store on the first call, even when the value is false;
// hasTrait answers false either way.
void AppConfig::setTrait(const String& name, bool value) { getTraits().putBoolean(name, value); }

bool AppConfig::isBackgroundAudioFilePrepared() const {
    // The flag is lost on clear, because initConfig replaces the run-time values, whereas the
    // traits stay.
    return mRuntimeValues->getBoolean(RUNTIME_BACKGROUND_AUDIO_PREPARED, false);
}

void AppConfig::setBackgroundAudioFilePrepared(bool prepared) {
    mRuntimeValues->putBoolean(RUNTIME_BACKGROUND_AUDIO_PREPARED, prepared);
}

// ---- Style editor ----

StringList AppConfig::getRelevantStyleProperties(const String& styleName) const {
    return StyleEditorValues::getRelevantStyleProperties(styleName);
}

StringList AppConfig::getRelevantStyleProperties(const Style& style) const {
    // The call goes one way only: the overload that takes a name never comes back to this virtual
    // one, so properties appended by a subclass's override are missing when a caller passes just
    // the name.
    return getRelevantStyleProperties(style.getName());
}

void AppConfig::addFontProperties(StringList& properties) { StyleEditorValues::addFontProperties(properties); }

StringList AppConfig::getPossiblePropertyValues(const Style& style, const String& propertyName) const {
    // The current fonts and colour definitions are passed along, so the values offered can follow
    // what this configuration holds at the time of the call.
    return StyleEditorValues::getPossiblePropertyValues(style.getName(), propertyName, *mFonts, *mColorDefs);
}

} // namespace common
