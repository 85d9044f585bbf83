#pragma once

#include "common/build/TomewrightProgram.h"
#include "common/parser/ConfigActionRegistry.h"
#include "common/parser/ConfigTag.h"
#include "common/text/String.h"
#include "common/writingsystem/WritingSystemType.h"
#include "common/xml/XmlHandler.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {

class AppConfig;
class AppDefinition;
class AnalyticsProvider;
class AudioSource;
class BorderImage;
class Change;
class Changes;
class ColorDef;
class ColorDefs;
class Document;
class Feed;
class Font;
class Image;
class Images;
class Keyboard;
class LexicalModel;
class Metadata;
class NavigationMenuItem;
class NavigationMenuItems;
class OnboardingScreen;
class OnboardingScreenImage;
class Style;
class Styles;
class Translation;
class TranslationMapping;
class TranslationMappings;
class Translations;
class UserDetailField;
class Video;
class WritingSystem;

/// Reader layer of the elements that every app definition has, filling an AppDefinition and
/// its AppConfig.
///
/// Each element name is mapped with ConfigTag::fromString and dispatched through the layer's
/// action registry (see ConfigActionRegistry): the start action of the tag at its start tag,
/// the end action at its end tag, and the name chain for an element whose tag has no end
/// action or whose end action declined it. Element names outside the vocabulary do nothing
/// at their start and reach only the name chain at their end; their children are read as
/// usual. The areas of the file register their own actions; this class holds the frame's
/// part: the root element, the frame-written elements (project name, description and group,
/// database file name, compression) and the order of the end-of-document steps.
///
/// The handler owns no model objects; the "current" fields of the areas point into the model.
/// One handler serves one parse on the caller's thread.
class ConfigHandler : public XmlHandler {
public:
    using Registry = ConfigActionRegistry<ConfigHandler, ConfigTag>;

    ConfigHandler();
    ~ConfigHandler() override;

    void startDocument() override;
    void endDocument() override;
    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

    /// Sets the model and takes its configuration.
    void setAppDefinition(const std::shared_ptr<AppDefinition>& app);
    const std::shared_ptr<AppDefinition>& getAppDefinition() const noexcept { return mApp; }
    /// The configuration of the model; null until the model is set.
    AppConfig* getAppConfig() const noexcept { return mAppConfig; }

    const String& getAndroidVersion() const noexcept { return mAndroidVersion; }
    void setAndroidVersion(const String& version) { mAndroidVersion = version; }

    /// Passes the edition to the configuration; QELMO when none is given.
    virtual void setProgram(const std::optional<TomewrightProgram>& program);

    /// Names of the features read so far in this document.
    StringList& getFeatureNamesProcessed() noexcept { return mFeatureNamesProcessed; }
    /// Colour themes named in this document.
    StringList& getColorThemeNamesInConfig() noexcept { return mColorThemeNamesInConfig; }
    /// Whether the model had onboarding screens before this parse.
    bool hasOnboardingScreensAlready() const noexcept { return mHasOnboardingScreensAlready; }

    // Current objects and per-parse state of the areas. List fields point into the model and
    // are never owned; item fields may hold an object between its start and end tags.
    TranslationMappings* getCurrentMappings() const noexcept { return mCurrentMappings; }
    void setCurrentMappings(TranslationMappings* value) noexcept { mCurrentMappings = value; }
    const std::shared_ptr<Translation>& getCurrentTranslation() const noexcept { return mCurrentTranslation; }
    void setCurrentTranslation(std::shared_ptr<Translation> value) { mCurrentTranslation = std::move(value); }
    Translations* getCurrentTranslations() const noexcept { return mCurrentTranslations; }
    void setCurrentTranslations(Translations* value) noexcept { mCurrentTranslations = value; }
    const std::shared_ptr<WritingSystem>& getCurrentLang() const noexcept { return mCurrentLang; }
    void setCurrentLang(std::shared_ptr<WritingSystem> value) { mCurrentLang = std::move(value); }
    const std::shared_ptr<AnalyticsProvider>& getCurrentAnalyticsProvider() const noexcept { return mCurrentAnalyticsProvider; }
    void setCurrentAnalyticsProvider(std::shared_ptr<AnalyticsProvider> value) { mCurrentAnalyticsProvider = std::move(value); }
    const String& getCurrentLangCode() const noexcept { return mCurrentLangCode; }
    void setCurrentLangCode(String value) { mCurrentLangCode = std::move(value); }
    bool isInInterfaceLanguages() const noexcept { return mInInterfaceLanguages; }
    void setInInterfaceLanguages(bool value) noexcept { mInInterfaceLanguages = value; }
    const std::shared_ptr<AudioSource>& getCurrentAudioSource() const noexcept { return mCurrentAudioSource; }
    void setCurrentAudioSource(std::shared_ptr<AudioSource> value) { mCurrentAudioSource = std::move(value); }
    const std::shared_ptr<BorderImage>& getCurrentBorderImage() const noexcept { return mCurrentBorderImage; }
    void setCurrentBorderImage(std::shared_ptr<BorderImage> value) { mCurrentBorderImage = std::move(value); }
    const std::shared_ptr<Change>& getCurrentChange() const noexcept { return mCurrentChange; }
    void setCurrentChange(std::shared_ptr<Change> value) { mCurrentChange = std::move(value); }
    Changes* getCurrentChanges() const noexcept { return mCurrentChanges; }
    void setCurrentChanges(Changes* value) noexcept { mCurrentChanges = value; }
    ColorDefs* getCurrentColorDefs() const noexcept { return mCurrentColorDefs; }
    void setCurrentColorDefs(ColorDefs* value) noexcept { mCurrentColorDefs = value; }
    const std::shared_ptr<ColorDef>& getCurrentColorDef() const noexcept { return mCurrentColorDef; }
    void setCurrentColorDef(std::shared_ptr<ColorDef> value) { mCurrentColorDef = std::move(value); }
    const std::shared_ptr<Document>& getCurrentDocument() const noexcept { return mCurrentDocument; }
    void setCurrentDocument(std::shared_ptr<Document> value) { mCurrentDocument = std::move(value); }
    const std::shared_ptr<Feed>& getCurrentFeed() const noexcept { return mCurrentFeed; }
    void setCurrentFeed(std::shared_ptr<Feed> value) { mCurrentFeed = std::move(value); }
    const std::shared_ptr<Font>& getCurrentFont() const noexcept { return mCurrentFont; }
    void setCurrentFont(std::shared_ptr<Font> value) { mCurrentFont = std::move(value); }
    const std::shared_ptr<Image>& getCurrentImage() const noexcept { return mCurrentImage; }
    void setCurrentImage(std::shared_ptr<Image> value) { mCurrentImage = std::move(value); }
    Images* getCurrentImages() const noexcept { return mCurrentImages; }
    void setCurrentImages(Images* value) noexcept { mCurrentImages = value; }
    const std::shared_ptr<Keyboard>& getCurrentKeyboard() const noexcept { return mCurrentKeyboard; }
    void setCurrentKeyboard(std::shared_ptr<Keyboard> value) { mCurrentKeyboard = std::move(value); }
    const std::shared_ptr<LexicalModel>& getCurrentLexicalModel() const noexcept { return mCurrentLexicalModel; }
    void setCurrentLexicalModel(std::shared_ptr<LexicalModel> value) { mCurrentLexicalModel = std::move(value); }
    const std::shared_ptr<NavigationMenuItem>& getCurrentMenuItem() const noexcept { return mCurrentMenuItem; }
    void setCurrentMenuItem(std::shared_ptr<NavigationMenuItem> value) { mCurrentMenuItem = std::move(value); }
    NavigationMenuItems* getCurrentMenuItems() const noexcept { return mCurrentMenuItems; }
    void setCurrentMenuItems(NavigationMenuItems* value) noexcept { mCurrentMenuItems = value; }
    const std::shared_ptr<OnboardingScreen>& getCurrentOnboardingScreen() const noexcept { return mCurrentOnboardingScreen; }
    void setCurrentOnboardingScreen(std::shared_ptr<OnboardingScreen> value) { mCurrentOnboardingScreen = std::move(value); }
    const std::shared_ptr<OnboardingScreenImage>& getCurrentOnboardingScreenImage() const noexcept { return mCurrentOnboardingScreenImage; }
    void setCurrentOnboardingScreenImage(std::shared_ptr<OnboardingScreenImage> value) { mCurrentOnboardingScreenImage = std::move(value); }
    const std::shared_ptr<Style>& getCurrentStyle() const noexcept { return mCurrentStyle; }
    void setCurrentStyle(std::shared_ptr<Style> value) { mCurrentStyle = std::move(value); }
    Styles* getCurrentStyles() const noexcept { return mCurrentStyles; }
    void setCurrentStyles(Styles* value) noexcept { mCurrentStyles = value; }
    const std::shared_ptr<Video>& getCurrentVideo() const noexcept { return mCurrentVideo; }
    void setCurrentVideo(std::shared_ptr<Video> value) { mCurrentVideo = std::move(value); }
    const std::shared_ptr<TranslationMapping>& getCurrentMapping() const noexcept { return mCurrentMapping; }
    void setCurrentMapping(std::shared_ptr<TranslationMapping> value) { mCurrentMapping = std::move(value); }
    const std::shared_ptr<UserDetailField>& getCurrentUserDetail() const noexcept { return mCurrentUserDetail; }
    void setCurrentUserDetail(std::shared_ptr<UserDetailField> value) { mCurrentUserDetail = std::move(value); }
    const String& getFormat() const noexcept { return mFormat; }
    void setFormat(String value) { mFormat = std::move(value); }
    const String& getFeaturesType() const noexcept { return mFeaturesType; }
    void setFeaturesType(String value) { mFeaturesType = std::move(value); }
    const String& getCurrentFeatureName() const noexcept { return mCurrentFeatureName; }
    void setCurrentFeatureName(String value) { mCurrentFeatureName = std::move(value); }
    bool isCurrentFeatureValueReadFromAttribute() const noexcept { return mCurrentFeatureValueReadFromAttribute; }
    void setCurrentFeatureValueReadFromAttribute(bool value) noexcept { mCurrentFeatureValueReadFromAttribute = value; }
    bool isInSecurityElement() const noexcept { return mInSecurityElement; }
    void setInSecurityElement(bool value) noexcept { mInSecurityElement = value; }
    int32_t getInterfaceLanguageIndex() const noexcept { return mInterfaceLanguageIndex; }
    void setInterfaceLanguageIndex(int32_t value) noexcept { mInterfaceLanguageIndex = value; }
    bool isFilenameObfuscated() const noexcept { return mFilenameObfuscated; }
    void setFilenameObfuscated(bool value) noexcept { mFilenameObfuscated = value; }


    // Operations that the areas declare and the scripture layer may override; each area keeps
    // its declarations between its own markers.
    // Area: features, traits and hidden-mode keys (config/FeaturesReader.cpp).
    /// Files one feature under the current kind of features list; a blank name is ignored.
    /// The scripture layer runs this first and then files the feature under its own scopes.
    virtual void startFeature(const String& name, const String& value);
    // End of area.
    // Area: app names, about box, metadata and text changes (config/AboutReader.cpp).
    /// The change list that a `changes` element of the type fills: the app's change rules here.
    virtual Changes* getChanges(const String& type);
    /// The metadata that a `meta` element fills; none here.
    virtual Metadata* getCurrentMetadata();
    /// End of a `name` inside a change rule: the text becomes the rule's display name in the
    /// language of the `name` start tag. False when no rule is current.
    bool endChangeName(const String& text);
    // End of area.
    // Area: analytics, deep linking and Firebase (config/AnalyticsReader.cpp).
    /// Start of an analytics provider: appends a provider of a recognised type and makes it
    /// current; a provider of a missing or unknown type is skipped with its parameters.
    void handleAnalyticsProviderStartElement(const XmlAttributes& attributes);
    // End of area.
    // Area: menus, documents and feeds (config/MenusReader.cpp).
    // End of area.
    // Area: styles (config/StylesReader.cpp).
    /// The list that the `style` elements of a `styles` element of the type go to: the app's
    /// styles whatever the type.
    virtual Styles* getCurrentStyles(const String& type);
    /// The style that a `style` element names, taken from (or added to) the list and marked as
    /// changed; null for an absent name or no list.
    virtual std::shared_ptr<Style> getOrAddStyle(const String& name, Styles* styles);
    void handleStyleStartElement(const XmlAttributes& attributes);
    void handleStyleDeclStartElement(const XmlAttributes& attributes);
    /// Whether a declaration with this version range applies to the Android version read
    /// against (absent bounds always pass).
    bool isVersionInRange(const String& fromVersion, const String& toVersion) const;
    /// Adds a declaration read for the style; one limited to versions is also kept with its
    /// range, and stored in the declarations only when it applies.
    void addStyleDeclaration(Style& style, const String& property, const String& value, const String& fromVersion,
                             const String& toVersion) const;
    // End of area.
    // Area: colours (config/ColorsReader.cpp).
    /// The colour definitions of a `colors` element of the type: the app's for "main", else none.
    virtual ColorDefs* getColorDefs(const String& type);
    /// Old colour names moved to their present ones (end of the document).
    void processOldColors();
    /// Newer colour themes follow the original ones when the file does not name them.
    void processNewColorThemes();
    void processNewColorTheme(const String& name, bool enabled);
    bool areOriginalColorThemesEnabled() const;
    bool isColorThemeEnabled(const String& name) const;
    bool hasColorThemeInConfig(const String& name) const;
    // End of area.
    // Area: fonts (config/FontsReader.cpp).
    // End of area.
    // Area: writing systems and keyboards (config/WritingSystemsReader.cpp).
    /// Start of `writing-system`: makes the writing system given by addOrGetWritingSystem current.
    void startWritingSystem(const String& code, const String& typeText, const String& enabled);
    /// The writing system that a `writing-system` element fills: inside `interface-languages`
    /// the interface language of the code, none elsewhere.
    virtual std::shared_ptr<WritingSystem> addOrGetWritingSystem(const String& code, const WritingSystemTypes& types);
    /// One `trait` of the current writing system (direction, relative size, keyboard id).
    void setWritingSystemTrait(const String& name, const String& value);
    // End of area.
    // Area: interface languages and translations (config/TranslationsReader.cpp).
    // A `translation` element fills the current mapping's texts, else the list that an
    // enclosing element chose with setCurrentTranslations (set at its start, cleared at its end).
    /// The mappings that a `translation-mappings` element fills: the access messages inside
    /// `security`, else the app's mappings, whose language becomes the given one when present.
    virtual TranslationMappings* startTranslationMappings(const String& language);
    /// The interface language of the code, moved or added at the next position of the list.
    std::shared_ptr<WritingSystem> addOrGetInterfaceLanguage(const String& code);
    /// End-of-document repair of the interface strings of older files.
    virtual void processInterfaceTranslations();
    /// Replaces the text of the id in the language by the new text when it contains the old one.
    static void processOldInterfaceTranslation(TranslationMappings& mappings, const String& id, const String& language,
                                               const String& oldText, const String& newText);
    // End of area.
    // Area: file names and audio sources (config/FilenamesReader.cpp).
    /// Start of `filename`: keeps the font's format and the document's obfuscated flag for the
    /// end. The scripture layer runs this first and then reads its audio file attributes.
    virtual void startFilename(const XmlAttributes& attributes);
    /// End of `filename`: the text becomes the file name of the owner that the parent element
    /// and the current objects choose; unsafe names are reported and skipped. The scripture
    /// layer runs this first and then gives the text to its audio files.
    virtual void endFilename(const String& text);
    // End of area.
    // Area: images (config/ImagesReader.cpp).
    /// The app's image collection of that type; null when the configuration has none.
    virtual Images* getImages(const String& type);
    /// The image list that an `images` start makes current: a current menu item's images, else
    /// getImages of the type when one is given; null otherwise.
    virtual Images* getCurrentImages(const String& type);
    /// The image that an `image` start fills in the current context: a new image of the current
    /// list, else the adaptive icon's foreground or background by the parent element, else the
    /// current onboarding picture; null when there is none. (The accessor getCurrentImage()
    /// returns the image being read; this finds the one to read.)
    virtual std::shared_ptr<Image> getCurrentContextImage();
    /// The image for an `image` start with these attributes; here getCurrentContextImage.
    virtual std::shared_ptr<Image> getCurrentImage(const XmlAttributes& attributes);
    // End of area.
    // Area: videos (config/VideosReader.cpp).
    // End of area.
    // Area: onboarding (config/OnboardingReader.cpp).
    /// The app's colours and fonts as they stood when an onboarding file (root
    /// `onboarding-config`) started: restored at the end of that document, so that the file
    /// adds its screens and onboarding colours without resetting the main file's settings.
    struct OnboardingConfigGuard;
    const std::shared_ptr<OnboardingConfigGuard>& getOnboardingConfigGuard() const noexcept {
        return mOnboardingConfigGuard;
    }
    void setOnboardingConfigGuard(std::shared_ptr<OnboardingConfigGuard> guard) {
        mOnboardingConfigGuard = std::move(guard);
    }

private:
    std::shared_ptr<OnboardingConfigGuard> mOnboardingConfigGuard;

public:
    // End of area.
    // Area: build settings, signing and publishing (config/BuildReader.cpp).
    // End of area.
    // Area: security (config/SecurityReader.cpp).
    /// End-of-document step: renames old access message ids and gives a registering app the
    /// users database path of older files.
    void processOldSecurityConfig();
    // End of area.

    // Reading values that may be wrong. A bad value never ends the parse: it is reported as a
    // problem, naming where it stands, and the element keeps the stated default, so that the
    // rest of the definition still loads. Values of secrets are never put into a problem.

    /// Problems met while reading, each "Line N Column M: message", in the order met.
    const StringList& getProblems() const noexcept { return mProblems; }
    /// Records a problem at the current position and logs it as a warning.
    void reportProblem(const String& message);
    /// A whole number written as Java's Integer.parseInt reads it (optional sign, ASCII
    /// digits, 32-bit range); none for anything else.
    static std::optional<int32_t> parseInt(const String& text);
    static std::optional<int64_t> parseLong(const String& text);
    /// The attribute as a whole number: missing gives the default; a bad number is reported
    /// (element, attribute and value) and gives the default.
    int32_t getIntAttribute(const XmlAttributes& attributes, const String& name, int32_t defaultValue);
    int64_t getLongAttribute(const XmlAttributes& attributes, const String& name, int64_t defaultValue);
    /// Element text as a whole number; a bad number is reported (element and value) and gives
    /// the default.
    int32_t getIntValue(const String& text, int32_t defaultValue);
    /// Whether a file name read from the definition may be joined to a folder: not absolute,
    /// no ".." component, no NUL or other control character. A bad name is reported naming the
    /// current element; null or empty names are accepted (nothing is joined).
    bool acceptFilename(const String& name);
    static bool isSafeFilename(const String& name);

private:
    template <typename Number>
    Number readNumberAttribute(const XmlAttributes& attributes, const String& name, Number defaultValue,
                               std::optional<Number> (*parse)(const String&));

public:

    /// The common layer's actions, built once from the registrars of its areas.
    static const Registry& getRegistry();

private:
    static void registerFrame(Registry& registry);

    std::shared_ptr<AppDefinition> mApp;
    AppConfig* mAppConfig = nullptr;
    TranslationMappings* mCurrentMappings = nullptr;
    std::shared_ptr<Translation> mCurrentTranslation;
    Translations* mCurrentTranslations = nullptr;
    std::shared_ptr<WritingSystem> mCurrentLang;
    std::shared_ptr<AnalyticsProvider> mCurrentAnalyticsProvider;
    String mCurrentLangCode{u""};
    bool mInInterfaceLanguages = false;
    std::shared_ptr<AudioSource> mCurrentAudioSource;
    std::shared_ptr<BorderImage> mCurrentBorderImage;
    std::shared_ptr<Change> mCurrentChange;
    Changes* mCurrentChanges = nullptr;
    ColorDefs* mCurrentColorDefs = nullptr;
    std::shared_ptr<ColorDef> mCurrentColorDef;
    std::shared_ptr<Document> mCurrentDocument;
    std::shared_ptr<Feed> mCurrentFeed;
    std::shared_ptr<Font> mCurrentFont;
    std::shared_ptr<Image> mCurrentImage;
    Images* mCurrentImages = nullptr;
    std::shared_ptr<Keyboard> mCurrentKeyboard;
    std::shared_ptr<LexicalModel> mCurrentLexicalModel;
    std::shared_ptr<NavigationMenuItem> mCurrentMenuItem;
    NavigationMenuItems* mCurrentMenuItems = nullptr;
    std::shared_ptr<OnboardingScreen> mCurrentOnboardingScreen;
    std::shared_ptr<OnboardingScreenImage> mCurrentOnboardingScreenImage;
    std::shared_ptr<Style> mCurrentStyle;
    Styles* mCurrentStyles = nullptr;
    std::shared_ptr<Video> mCurrentVideo;
    std::shared_ptr<TranslationMapping> mCurrentMapping;
    std::shared_ptr<UserDetailField> mCurrentUserDetail;
    String mFormat;
    String mFeaturesType{u""};
    String mCurrentFeatureName{u""};
    bool mCurrentFeatureValueReadFromAttribute = false;
    bool mInSecurityElement = false;
    int32_t mInterfaceLanguageIndex = 0;
    bool mFilenameObfuscated = false;

    String mAndroidVersion{u""};
    StringList mFeatureNamesProcessed;
    StringList mColorThemeNamesInConfig;
    bool mHasOnboardingScreensAlready = false;
    StringList mProblems;
};

} // namespace common
