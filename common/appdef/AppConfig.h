#pragma once

#include "common/access/Security.h"
#include "common/appdef/AppLayoutDirection.h"
#include "common/appdef/Values.h"
#include "common/build/AppPlatform.h"
#include "common/build/TomewrightProgram.h"
#include "common/config/Analytics.h"
#include "common/config/Changes.h"
#include "common/config/InputButtonRows.h"
#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/font/Fonts.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/config/keyboard/LexicalModels.h"
#include "common/config/menuitem/NavigationMenuItems.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/media/AudioSettings.h"
#include "common/media/AudioSources.h"
#include "common/media/BorderImages.h"
#include "common/media/DownloadMode.h"
#include "common/media/ImageCollections.h"
#include "common/media/StorageLocation.h"
#include "common/publishing/AdaptiveIcon.h"
#include "common/services/FirebaseConfig.h"
#include "common/text/String.h"
#include "common/writingsystem/InterfaceLanguages.h"
#include "common/writingsystem/WritingSystem.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {

class Feature;

/// The configuration of one app: everything the app definition says about its look and
/// behaviour, held as member objects that the rest of the system asks.
///
/// Abstract: a subclass supplies the text-size limits. Construction has two phases, because a
/// base constructor cannot reach a subclass's initConfig: make configurations with
/// common::create<T>(...), whose init() runs the first initConfig once the whole object exists.
/// A subclass constructor stores its program with setProgram; its initConfig override first
/// calls this one, then makes its own members.
///
/// The getters hand out the member objects themselves. initConfig (and so clear) replaces them
/// with new ones, so a reference taken before is not valid after it. Not synchronised: the
/// configuration is filled on one thread and then read on the app's main thread.
class AppConfig {
public:
    static constexpr std::int32_t DEFAULT_SPLASH_SCREEN_DURATION = 1000;
    static const String DIRECTION_LTR;
    static const String DIRECTION_RTL;
    static constexpr bool OBFUSCATED = true;
    static constexpr bool NOT_OBFUSCATED = false;
    /// Key text of the encrypted asset text, a build setting; its first 8 letters are the key of
    /// the asset text cipher. Never log or show it.
    static const String INTERNAL_FORMAT;
    static const String DEFAULT_CONFIG_FILENAME;
    static const String DEFAULT_ONBOARDING_CONFIG_FILENAME;

    // Run-time value keys.
    /// Boolean: page borders are shown (readers take true when missing).
    static const String BORDER_ENABLED;
    /// Integer: LAYOUT_DIRECTION_LTR or LAYOUT_DIRECTION_RTL (readers take 0 when missing).
    static const String RUNTIME_LAYOUT_DIRECTION;
    static const String RUNTIME_KEEP_SCREEN_ON;
    static const String RUNTIME_FILE_TO_FIND;

    // Traits: facts about the app's content.
    static const String TRAIT_SYNCHRONIZED_AUDIO;
    static const String TRAIT_AUDIO;
    static const String TRAIT_DOWNLOADABLE_AUDIO;

    static constexpr std::int32_t LAYOUT_DIRECTION_LTR = 0;
    static constexpr std::int32_t LAYOUT_DIRECTION_RTL = 1;

    // Image collection kinds.
    static const String IMAGE_ANDROID_APP_ICON;
    static const String IMAGE_ANDROID_NOTIFICATION_ICON;
    static const String IMAGE_ANDROID_SPLASH_SCREEN;
    static const String IMAGE_NAVIGATION_DRAWER;
    static const String IMAGE_IOS_APP_ICON;
    static const String IMAGE_IOS_SPLASH_SCREEN;
    static const String IMAGE_ILLUSTRATION;
    static const String IMAGE_BORDER;
    static const String IMAGE_BACKGROUND;
    static const String IMAGE_WATERMARK;
    // Image kinds of menu items and tabs.
    static const String IMAGE_MENU_ITEM;
    static const String IMAGE_TAB;

    AppConfig(const AppConfig&) = delete;
    AppConfig& operator=(const AppConfig&) = delete;
    virtual ~AppConfig();

    /// The second construction phase, run by common::create: the first initConfig.
    virtual void init();
    /// (Re)creates the members with their defaults. Leaves the program, the current colour
    /// theme, the traits and the current download id alone.
    virtual void initConfig();
    /// Back to the defaults through initConfig, a subclass's override included.
    void clear();

    const std::optional<TomewrightProgram>& getProgram() const noexcept { return mProgram; }
    virtual void setProgram(const std::optional<TomewrightProgram>& program);

    // ---- Members ----

    Analytics& getAnalytics() { return *mAnalytics; }
    const Analytics& getAnalytics() const { return *mAnalytics; }
    AudioSettings& getAudioSettings() { return *mAudioSettings; }
    const AudioSettings& getAudioSettings() const { return *mAudioSettings; }
    AudioSources& getAudioSources() { return *mAudioSources; }
    const AudioSources& getAudioSources() const { return *mAudioSources; }
    Security& getSecurity() { return *mSecurity; }
    const Security& getSecurity() const { return *mSecurity; }
    /// Virtual: a concrete configuration may fill its default features on first request.
    virtual Features& getFeatures() { return *mFeatures; }
    virtual const Features& getFeatures() const { return *mFeatures; }
    FirebaseConfig& getFirebaseConfig() { return *mFirebaseConfig; }
    const FirebaseConfig& getFirebaseConfig() const { return *mFirebaseConfig; }
    Fonts& getFonts() { return *mFonts; }
    const Fonts& getFonts() const { return *mFonts; }
    Keyboards& getKeyboards() { return *mKeyboards; }
    const Keyboards& getKeyboards() const { return *mKeyboards; }
    LexicalModels& getLexicalModels() { return *mLexicalModels; }
    const LexicalModels& getLexicalModels() const { return *mLexicalModels; }
    /// The items of the navigation drawer menu.
    NavigationMenuItems& getMenuItems() { return *mMenuItems; }
    const NavigationMenuItems& getMenuItems() const { return *mMenuItems; }
    NavigationMenuItems& getBottomNavigationItems() { return *mBottomItems; }
    const NavigationMenuItems& getBottomNavigationItems() const { return *mBottomItems; }
    /// The rows of input buttons offered above the keyboard.
    InputButtonRows& getInputButtonLines() { return *mInputButtonRows; }
    const InputButtonRows& getInputButtonLines() const { return *mInputButtonRows; }
    ImageCollections& getImageCollections() { return *mImageCollections; }
    const ImageCollections& getImageCollections() const { return *mImageCollections; }
    AdaptiveIcon& getAdaptiveIcon() { return *mAdaptiveIcon; }
    const AdaptiveIcon& getAdaptiveIcon() const { return *mAdaptiveIcon; }
    InterfaceLanguages& getInterfaceLanguages() { return *mInterfaceLanguages; }
    const InterfaceLanguages& getInterfaceLanguages() const { return *mInterfaceLanguages; }
    TranslationMappings& getTranslationMappings() { return *mTranslationMappings; }
    const TranslationMappings& getTranslationMappings() const { return *mTranslationMappings; }
    DeepLinking& getDeepLinking() { return *mDeepLinking; }
    const DeepLinking& getDeepLinking() const { return *mDeepLinking; }
    Values& getRuntimeValues() { return *mRuntimeValues; }
    const Values& getRuntimeValues() const { return *mRuntimeValues; }

    /// Made empty on first request, then kept until the next initConfig.
    BorderImages& getBorderImages();
    /// The text change rules: made empty on first request, then kept until the next initConfig.
    Changes& getChanges();
    /// Made empty on first request; survives clear.
    Values& getTraits();

    bool hasFonts() const { return !mFonts->isEmpty(); }
    bool hasKeyboard() const { return !mKeyboards->isEmpty(); }
    bool hasLexicalModel() const { return !mLexicalModels->isEmpty(); }
    bool hasMenuItem() const { return !mMenuItems->isEmpty(); }
    bool hasBottomNavigationItem() const { return !mBottomItems->isEmpty(); }
    /// The change-rule list exists and is not empty; does not make it.
    bool hasChanges() const { return mChanges && !mChanges->isEmpty(); }
    /// The border-image list exists and is not empty; does not make it.
    bool hasBorderImages() const { return mBorderImages && !mBorderImages->isEmpty(); }
    bool hasIllustrations() const;
    /// The "border" image collection exists and holds a picture.
    bool isBorderImageSpecified() const;

    // ---- Features, text size and line height ----

    /// The feature exists and is on by the features' truth rule.
    bool hasFeature(const String& name) const { return getFeatures().hasFeature(name); }
    /// Sets or adds the feature; "input-buttons" also rebuilds the input button rows.
    std::shared_ptr<Feature> addOrModifyFeature(const String& name, const String& value);
    /// "splash-screen-duration" on Android, "splash-screen-duration-ios" elsewhere (an absent
    /// platform included); 1000 when the feature is missing, 0 when it is no number.
    std::int32_t getSplashScreenDuration(const std::optional<AppPlatform>& platform) const;

    virtual std::int32_t getMinFontSize() const = 0;
    virtual std::int32_t getMaxFontSize() const = 0;
    std::int32_t getFontSize() const noexcept { return mFontSize; }
    /// Clamped to the subclass's limits; the minimum wins when it exceeds the maximum.
    void setFontSize(std::int32_t size) { mFontSize = clampFontSize(size); }
    std::int32_t getFeedFontSize() const noexcept { return mFeedFontSize; }
    void setFeedFontSize(std::int32_t size) { mFeedFontSize = clampFontSize(size); }
    /// One larger, unless that passes the maximum.
    void incFontSize();
    /// One smaller, unless that passes the minimum.
    void decFontSize();
    std::int32_t getLineHeight() const noexcept { return mLineHeight; }
    /// Stored unchanged: the limits below are only offered to the reader.
    void setLineHeight(std::int32_t lineHeight) noexcept { mLineHeight = lineHeight; }
    std::int32_t getMinLineHeight() const noexcept { return DEFAULT_MIN_LINE_HEIGHT; }
    std::int32_t getMaxLineHeight() const noexcept { return DEFAULT_MAX_LINE_HEIGHT; }
    std::int32_t getDefaultLineHeight() const noexcept { return DEFAULT_LINE_HEIGHT; }
    /// The text-size popup has a control to show: either slider feature, or a choice of themes.
    bool isTextSizePopupEnabled() const;

    // ---- Input buttons, images and interface languages ----

    /// Stores the feature "input-buttons" and rebuilds the rows from the text: rows are
    /// separated by the two characters backslash and "n", buttons by spaces; empty rows are
    /// skipped. A null text is a NullPointerException and changes nothing.
    void setInputButtons(const String& text);

    /// The "illustration" collection; null when there is none.
    std::shared_ptr<Images> getIllustrations() const;
    /// The "launcher" collection; null when there is none.
    std::shared_ptr<Images> getAndroidIcons() const;
    /// The interface language of the translation mappings' chosen language; null when none
    /// has that code.
    std::shared_ptr<WritingSystem> getCurrentInterfaceLanguage() const;
    /// Appends an interface language of the code (no test for one already there) and the
    /// mapping "Language_" + code that holds its name in each interface language.
    std::shared_ptr<WritingSystem> addInterfaceLanguage(const String& code);
    /// Removes the interface language and its translations from every mapping, with its
    /// "Language_" mapping.
    void removeInterfaceLanguage(const String& code);
    /// Adds an interface language for each language of the translation mappings, enabled
    /// for "en" and for the default language (ignoring case), then gives every interface
    /// language its names from its "Language_" mapping.
    void initInterfaceLanguagesFromTranslationMappings(const String& defaultLanguage);

    // ---- Feature-backed settings ----

    /// The layout direction named by "app-layout-direction"; none when missing or unknown.
    std::optional<AppLayoutDirection> getAppLayoutDirection() const;
    std::optional<StorageLocation> getAudioStorageLocation() const;
    void setAudioStorageLocation(StorageLocation location);
    std::optional<StorageLocation> getAudioStorageLocationWebM() const;
    void setAudioStorageLocationWebM(StorageLocation location);
    /// APP_SPECIFIC when the feature is missing or unknown.
    StorageLocation getVideoStorageLocation() const;
    void setVideoStorageLocation(StorageLocation location);
    /// The mode whose text is exactly the feature's value; none when missing or unknown.
    std::optional<DownloadMode> getDownloadMode() const;
    void setDownloadMode(DownloadMode mode);
    /// Where a downloaded media file goes: the audio locations for mp3 and WebM files (none when
    /// not set), APP_SPECIFIC for every other file.
    std::optional<StorageLocation> getMediaStorageLocation(const String& filename) const;

    // ---- Traits and run-time values ----

    /// The trait is stored as true; does not make the traits.
    bool hasTrait(const String& name) const;
    void setTrait(const String& name, bool value);
    bool isBackgroundAudioFilePrepared() const;
    void setBackgroundAudioFilePrepared(bool prepared);
    std::int64_t getCurrentDownloadId() const noexcept { return mCurrentDownloadId; }
    void setCurrentDownloadId(std::int64_t id) noexcept { mCurrentDownloadId = id; }

    // ---- Colour themes and scheme ----

    /// Every theme, enabled or not, in the order added.
    ColorThemes& getColorThemes() { return *mColorThemes; }
    const ColorThemes& getColorThemes() const { return *mColorThemes; }
    ColorDefs& getColorDefs() { return *mColorDefs; }
    const ColorDefs& getColorDefs() const { return *mColorDefs; }
    Styles& getStyles() { return *mStyles; }
    const Styles& getStyles() const { return *mStyles; }

    /// Appends a new enabled theme with the given default flag.
    void addColorTheme(const String& name, bool isDefault);
    void addColorTheme(const String& name) { addColorTheme(name, false); }
    /// Marks default exactly the themes whose name equals the given one ignoring case.
    void setDefaultColorTheme(const String& name);
    /// A new list of the enabled themes in display order (stable: ties keep the order added).
    ColorThemes getAvailableColorThemes() const;
    std::shared_ptr<ColorTheme> getDefaultAvailableColorTheme() const;
    /// The first default-flagged theme of the list, else its first theme; null for an empty list.
    static std::shared_ptr<ColorTheme> getDefaultAvailableColorTheme(const ColorThemes& themes);
    /// 1 to 6 for "Normal", "Sage", "Rose", "Sepia", "Charcoal", "Dark" (exact names), else 100.
    static std::int32_t getColorThemeDisplayOrder(const ColorTheme& theme);
    void ensureDefaultColorThemeIsAvailable();
    /// Falls back to the default available theme when the current one is not available.
    void ensureCurrentColorThemeIsAvailable();
    /// The current theme; on first request the default available one, or "Normal".
    const String& getCurrentColorTheme();
    void setCurrentColorTheme(const String& name) { mCurrentColorTheme = name; }
    /// The current theme is exactly "Dark" or "Charcoal".
    bool isDarkColorTheme();
    const String& getColorScheme() const noexcept { return mColorScheme; }
    void setColorScheme(const String& scheme) { mColorScheme = scheme; }
    /// Hook for a subclass to add its default colours; nothing here.
    virtual void addDefaultColors(ColorDefs& colorDefs);

    // ---- Style values ----

    /// "" when there is no such style; else the declared value, null when not declared.
    String getStylePropertyValue(const String& styleName, const String& propertyName);
    /// 0 when there is no such style or declaration.
    std::int32_t getStylePropertyIntegerValue(const String& styleName, const String& propertyName);
    /// The style's value of the property resolved to a colour for the current theme.
    String getStylePropertyColorValue(const String& styleName, const String& propertyName);
    String getStylePropertyColorValue(const String& styleName, const String& propertyName,
                                      const String& themeName);
    String getStylePropertyColorValue(const Style* style, const String& propertyName);
    /// "" for a null style; else the declared value resolved for the theme.
    String getStylePropertyColorValue(const Style* style, const String& propertyName, const String& themeName) const;
    /// A colour value ("#..." hex, a colour definition's name, or a CSS colour name) as "#" and
    /// six hex digits for the theme. Blank values come back unchanged; names that resolve to
    /// nothing, and definitions naming each other in a circle, give the empty text.
    String replaceColorVarsByHexCode(const String& value, const String& themeName) const;
    /// A copy of the style (a new empty one of that name when there is none) whose font family
    /// is the current interface language's, or "system"; the configuration's styles stay as
    /// they are.
    std::shared_ptr<Style> getCopyOfStyleWithInterfaceFont(const String& styleName);

    // ---- Style editor ----

    /// The CSS properties worth offering when editing a style of that name.
    StringList getRelevantStyleProperties(const String& styleName) const;
    /// The overridable form: a subclass appends its own properties to these.
    virtual StringList getRelevantStyleProperties(const Style& style) const;
    /// Appends "font-family", "font-size", "font-weight", "font-style", "text-decoration",
    /// "color" and "background-color".
    static void addFontProperties(StringList& properties);
    /// The values to offer for a property of the style, starting with the empty text.
    StringList getPossiblePropertyValues(const Style& style, const String& propertyName) const;

protected:
    static constexpr std::int32_t DEFAULT_FONT_SIZE = 17;

    /// Sets the current download id to 0 and makes no member: init() does that.
    AppConfig();

private:
    static const String RUNTIME_BACKGROUND_AUDIO_PREPARED;
    static constexpr std::int32_t DEFAULT_MIN_LINE_HEIGHT = 100;
    static constexpr std::int32_t DEFAULT_MAX_LINE_HEIGHT = 250;
    static constexpr std::int32_t DEFAULT_LINE_HEIGHT = 120;

    std::int32_t clampFontSize(std::int32_t size) const;
    std::optional<StorageLocation> getStorageLocationFeature(const String& featureName) const;

    std::shared_ptr<Analytics> mAnalytics;
    std::shared_ptr<AudioSettings> mAudioSettings;
    std::shared_ptr<AudioSources> mAudioSources;
    std::shared_ptr<BorderImages> mBorderImages;
    std::shared_ptr<ColorDefs> mColorDefs;
    std::shared_ptr<ColorThemes> mColorThemes;
    String mColorScheme;
    String mCurrentColorTheme;
    std::shared_ptr<Changes> mChanges;
    std::shared_ptr<DeepLinking> mDeepLinking;
    std::int32_t mFeedFontSize = DEFAULT_FONT_SIZE;
    std::int32_t mFontSize = DEFAULT_FONT_SIZE;
    std::int32_t mLineHeight = DEFAULT_LINE_HEIGHT;
    std::shared_ptr<Features> mFeatures;
    std::shared_ptr<FirebaseConfig> mFirebaseConfig;
    std::shared_ptr<Fonts> mFonts;
    std::shared_ptr<AdaptiveIcon> mAdaptiveIcon;
    std::shared_ptr<ImageCollections> mImageCollections;
    std::shared_ptr<InputButtonRows> mInputButtonRows;
    std::shared_ptr<InterfaceLanguages> mInterfaceLanguages;
    std::shared_ptr<Keyboards> mKeyboards;
    std::shared_ptr<LexicalModels> mLexicalModels;
    std::shared_ptr<NavigationMenuItems> mMenuItems;
    std::shared_ptr<NavigationMenuItems> mBottomItems;
    std::optional<TomewrightProgram> mProgram;
    std::shared_ptr<Security> mSecurity;
    std::shared_ptr<Styles> mStyles;
    std::shared_ptr<TranslationMappings> mTranslationMappings;
    std::shared_ptr<Values> mTraits;
    std::shared_ptr<Values> mRuntimeValues;
    std::int64_t mCurrentDownloadId = 0;
};

} // namespace common
