#pragma once

#include "common/parser/ConfigTag.h"
#include "common/text/String.h"
#include "common/writer/ConfigSectionRegistry.h"
#include "common/writer/ConfigWriterCallback.h"
#include "common/writer/XmlWriter.h"

#include <memory>
#include <optional>
#include <unordered_set>

namespace common {

class AppConfig;
class AppDefinition;
class AudioClips;
class AudioFileInfo;
class AudioSource;
class Image;
class Images;
class Placements;
class Video;
class Changes;
class Keyboard;
class LexicalModel;
class Metadata;
class TranslationMappings;
class Translations;
class WritingSystem;
class WritingSystems;
class Feature;
class Features;
class Values;

/// Writer of an app definition file in one of two forms: the compact form that the app reads
/// (FOR_APP: short element names, one line, no builder-only sections) or the full, indented
/// form that the builder keeps (FOR_TOMEWRIGHT).
///
/// getConfigXml writes the declaration, the root element and the frame's own lines, and calls
/// the section writers of the areas in document order. Areas register their sections with the
/// layer's ConfigSectionRegistry (positions are step * 100 + rank, steps numbered as in
/// getConfigXml); the two app-specific hooks let a subclass add its own layer of sections.
/// A writer can write many documents; it is used by one thread at a time.
class ConfigWriter : public XmlWriter {
public:
    static constexpr int FOR_TOMEWRIGHT = 0;
    static constexpr int FOR_APP = 1;

    using Registry = ConfigSectionRegistry<ConfigWriter>;

    ConfigWriter(const std::shared_ptr<AppDefinition>& app, const String& programVersion,
                 const std::shared_ptr<ConfigWriterCallback>& callback);
    ~ConfigWriter() override;

    /// The whole file; any target other than FOR_APP gives the builder form.
    String getConfigXml(bool obfuscated, int target);

    const std::shared_ptr<AppDefinition>& getAppDefinition() const noexcept { return mApp; }
    AppConfig& getAppConfig() const;
    const std::shared_ptr<ConfigWriterCallback>& getCallback() const noexcept { return mCallback; }

    bool isForApp() const noexcept { return mIsForApp; }
    /// Sets the target alone, leaving the formatting as it is.
    void setForApp(bool forApp) noexcept { mIsForApp = forApp; }
    bool isForTomewright() const noexcept { return !mIsForApp; }
    bool isForPWA() const noexcept { return mIsForPWA; }
    void setIsForPWA(bool forPwa) noexcept { mIsForPWA = forPwa; }
    const String& getProgramVersion() const noexcept { return mProgramVersion; }
    void setProgramVersion(const String& version) { mProgramVersion = version; }
    bool isObfuscated() const noexcept { return mObfuscated; }
    void setObfuscated(bool obfuscated) noexcept { mObfuscated = obfuscated; }
    /// Extra hidden-mode key codes to write; none until set.
    const std::optional<StringList>& getKeys() const noexcept { return mKeys; }
    void setKeys(const StringList& keys) { mKeys = keys; }

    /// The short form in the app form when the tag has one, else the full name.
    String getTag(const ConfigTag& tag) const;
    static String openTag(const String& name) { return u"<" + name + u">"; }
    static String closeTag(const String& name) { return u"</" + name + u">"; }

    // Line building for the section writers of the areas.
    using XmlWriter::addBlankLine;
    using XmlWriter::addBlankLineIfNotAlready;
    using XmlWriter::addLine;
    using XmlWriter::booleanToString;
    using XmlWriter::cdata;
    /// Escapes every markup character, '&' included, so that what is written reads back as the
    /// same text: unlike the page writers' form, an "&amp;" already in a text is escaped again.
    static String encodeForXml(const String& text);

    /// The default features against which the main features are compared; none here.
    virtual std::shared_ptr<Features> getDefaultFeatures() { return nullptr; }

    static const Registry& getRegistry();

    // Section writers of the areas, each between its own markers; the definitions live in the
    // area's unit. Shared ones (features, translations, styles, ...) are used by other areas.
    // Area: features, traits and hidden-mode keys (config/FeaturesWriter.cpp).
    /// Every feature of the list, inside a features element of that type (blank: no type
    /// attribute); nothing when the list is empty.
    void writeFeatures(int level, const Features& features, const String& type);
    /// The features that differ from the defaults (all of them for a web app or without
    /// defaults); no element at all when none is left.
    void writeFeatures(int level, const Features& features, const std::shared_ptr<Features>& defaults,
                       const String& type);
    /// One feature as a line: a value with line breaks goes into the element text.
    String getFeatureLine(const String& tag, const Feature& feature) const;
    /// True when the text is present and holds a line feed or a carriage return.
    static bool hasLineBreak(const String& text);
    /// The app traits; nothing when the map is empty.
    void writeTraits(int level, const Values& traits);
    /// The hidden-mode keys: the writer's own ones, then the app definition's.
    void writeKeys();
    // End of area.
    // Area: app names, about box, metadata and text changes (config/AboutWriter.cpp).
    /// The about box: its enabled flag and file name.
    void writeAbout();
    /// One change list, builder form only, unless empty or marked as the defaults.
    void writeChanges(int level, const Changes& changes, const String& type);
    /// One metadata list; nothing when absent or empty.
    void writeMetadata(int level, const Metadata& metadata);
    void writeMetadata(int level, const Metadata* metadata);
    // End of area.
    // Area: analytics, deep linking and Firebase (config/AnalyticsWriter.cpp).
    /// The analytics providers with their parameters; nothing when there is no provider.
    void writeAnalytics();
    /// The deep-linking settings; in the app form only when deep linking is enabled.
    void writeDeepLinking();
    /// The Firebase features and web API key; always written, empty when nothing is set.
    void writeFirebaseConfig();
    // End of area.
    // Area: menus, documents and feeds (config/MenusWriter.cpp).
    /// One menu ("drawer" or "bottom"); nothing for a null or empty list.
    void writeMenuItems(const class NavigationMenuItems* items, const String& menuType);
    /// One menu entry at the level, its texts and images one level deeper.
    void writeMenuItem(int level, const class NavigationMenuItem& item);
    /// The documents of the app definition; nothing when there is none.
    void writeDocuments();
    /// The feeds of the app definition; nothing when there is none.
    void writeFeeds();
    // End of area.
    // Area: styles (config/StylesWriter.cpp).
    /// The app's styles at level 1.
    void writeStyles();
    void writeStyles(int level, const class Styles& styles);
    /// One `styles` element holding the styles worth writing, or nothing when none is.
    void writeStyles(int level, const class Styles& styles, const String& type);
    /// A web-app build needs the built-in user-interface styles too.
    bool isStyleNeededForPWA(const class Style& style) const;
    // End of area.
    // Area: colours (config/ColorsWriter.cpp).
    void writeColorScheme(const String& name);
    void writeColorThemes(const class ColorThemes& themes);
    void writeColors(const class ColorDefs& colorDefs);
    /// The colours that differ from the built-in ones, of the definitions whose name contains
    /// the filter (all of them for a null filter).
    void writeColors(const class ColorDefs& colorDefs, const String& nameFilter);
    static bool isPrimaryColorDef(const class ColorDef& colorDef);
    /// True when either is absent or they differ.
    static bool isColorMappingDifferent(const class ColorMapping* mapping, const class ColorMapping* defaultMapping);
    // End of area.
    // Area: fonts (config/FontsWriter.cpp).
    void writeFonts();
    // End of area.
    // Area: writing systems and keyboards (config/WritingSystemsWriter.cpp).
    /// A `writing-systems` element holding every writing system of the list in full.
    void writeWritingSystems(int level, const WritingSystems& writingSystems);
    /// One `writing-system`; without `full` only its attributes and display names.
    void writeWritingSystem(int level, const WritingSystem& writingSystem, bool full);
    void writeSortMethod(int level, const WritingSystem& writingSystem);
    /// The app's keyboards and lexical models.
    void writeKeyboards();
    void writeKeyboard(int level, const Keyboard& keyboard);
    void writeLexicalModel(int level, const LexicalModel& lexicalModel);
    // End of area.
    // Area: interface languages and translations (config/TranslationsWriter.cpp).
    /// A set of interface language codes that filters the translations written.
    using LanguageSet = std::unordered_set<String>;
    void writeInterfaceLanguages();
    /// The app's translation mappings at level 1.
    void writeTranslationMappings();
    /// Writes the mappings; when their language is a disabled interface language it first
    /// becomes the first enabled one, in the model.
    void writeTranslationMappings(int level, TranslationMappings& mappings);
    /// The same for mappings that may not change: the corrected language is only written.
    void writeTranslationMappings(int level, const TranslationMappings& mappings);
    /// One `translation` line per entry that isTranslationNeeded keeps.
    void writeTranslations(int level, const Translations& translations);
    void writeTranslations(int level, const Translations& translations, const LanguageSet* languages);
    /// "default" and the code of every enabled interface language.
    LanguageSet buildSetOfEnabledLanguages() const;
    bool isTranslationNeeded(const String& language) const;
    /// With a set: whether it holds the language; without: always in the builder form, and in
    /// the app form for "default" and enabled interface languages.
    bool isTranslationNeeded(const String& language, const LanguageSet* languages) const;
    // End of area.
    // Area: file names and audio sources (config/FilenamesWriter.cpp).
    /// The audio settings have no element of their own: writes nothing.
    void writeAudioSettings();
    /// The app's audio sources; nothing for an empty list.
    void writeAudioSources();
    void writeAudioSource(int level, const AudioSource& source);
    /// The app-level audio clips, when there are any.
    void writeAudioClips();
    /// An `audio-files` element holding one `audio` per clip with a file name; nothing for an
    /// empty list.
    void writeAudioClips(int level, const AudioClips& clips);
    /// One audio file as an element of the given name; nothing when it has no file name.
    void writeAudioFileInfo(int level, const AudioFileInfo& file, const String& elementName);
    /// Obfuscated output and the file's source is one of the app's packaged (assets) sources.
    bool isAudioFilenameObfuscated(const AudioFileInfo& file) const;
    /// The address escaped for XML; in the app form its host name is lower-cased first.
    String encodeUrlForXml(const String& address) const;
    /// ` name="value"`, the value as given (escape it first where needed).
    static String xmlAttribute(const String& name, const String& value);
    /// `<name>text</name>`, the text as given.
    static String xmlTextElement(const String& name, const String& text);
    // End of area.
    // Area: images (config/ImagesWriter.cpp).
    /// Builder form: every image collection of the app configuration.
    void writeImageCollections();
    /// One `images` element of the list's type; nothing for an empty list.
    void writeImageCollection(int level, const Images& images);
    /// One `image` element; nothing when the image has no file name to write.
    void writeImage(int level, const Image& image);
    /// The obfuscated file name in obfuscated output when there is one, else the plain one.
    String imageFilenameToWrite(const Image& image) const;
    /// One `placement` element per placement.
    void writePlacements(int level, const Placements& placements);
    /// True when the image has a text area that differs from the default one.
    static bool hasNonDefaultTextAreaRect(const Image& image);
    /// App form: the border images, when there are any.
    void writeBorderImages();
    /// Builder form: the adaptive launcher icon, when it is defined.
    void writeAdaptiveIcon();
    // End of area.
    // Area: videos (config/VideosWriter.cpp).
    /// The app's videos; nothing when there are none.
    void writeVideos();
    /// Obfuscated output and the video's source is one of the app's assets sources.
    bool isVideoFilenameObfuscated(const Video& video) const;
    // End of area.
    // Area: onboarding (config/OnboardingWriter.cpp).
    /// The onboarding screens with their shared settings; nothing when there are none.
    void writeOnboarding(int level);
    /// The onboarding file: the screens and the colours, fonts, styles, interface languages
    /// and interface strings they use, always in the compact one-line layout.
    String getOnboardingConfigXml(bool obfuscated);
    // End of area.
    // Area: build settings, signing and publishing (config/BuildWriter.cpp).
    /// The Android and iOS package settings (both forms).
    void writeAndroidApkConfig();
    void writeIosIpaConfig();
    /// The key store and iOS re-signing data (builder form only).
    void writeSigning();
    /// The web-app settings (both forms); nothing when they are empty.
    void writePwaSettings();
    /// The publishing settings (builder form only).
    void writePublishing();
    // End of area.
    // Area: security (config/SecurityWriter.cpp).
    /// The access settings: mode, features, messages, registration fields and page styles.
    void writeSecurity();
    /// One field of the registration form at the level.
    void writeUserDetail(int level, const class UserDetailField& field);
    // End of area.

protected:
    /// Hooks at fixed places of the document for an app-specific layer; both write nothing here.
    virtual void writeAppSpecificConfigSection1() {}
    virtual void writeAppSpecificConfigSection2() {}
    /// The image collections of the app form; nothing here.
    virtual void writeImageCollectionsForApp() {}

private:
    void writeRootStart();
    void writeProjectLines();
    void writeAppNames();
    void writeStep(int step);

    std::shared_ptr<AppDefinition> mApp;
    std::shared_ptr<ConfigWriterCallback> mCallback;
    bool mObfuscated = false;
    bool mIsForApp = false;
    bool mIsForPWA = false;
    String mProgramVersion;
    std::optional<StringList> mKeys;
};

} // namespace common
