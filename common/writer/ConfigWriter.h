#pragma once

#include "common/parser/ConfigTag.h"
#include "common/text/String.h"
#include "common/writer/ConfigSectionRegistry.h"
#include "common/writer/ConfigWriterCallback.h"
#include "common/writer/XmlWriter.h"

#include <memory>
#include <optional>

namespace common {

class AppConfig;
class AppDefinition;
class Features;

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
    // End of area.
    // Area: app names, about box, metadata and text changes (config/AboutWriter.cpp).
    // End of area.
    // Area: analytics, deep linking and Firebase (config/AnalyticsWriter.cpp).
    // End of area.
    // Area: menus, documents and feeds (config/MenusWriter.cpp).
    // End of area.
    // Area: styles (config/StylesWriter.cpp).
    // End of area.
    // Area: colours (config/ColorsWriter.cpp).
    // End of area.
    // Area: fonts (config/FontsWriter.cpp).
    // End of area.
    // Area: writing systems and keyboards (config/WritingSystemsWriter.cpp).
    // End of area.
    // Area: interface languages and translations (config/TranslationsWriter.cpp).
    // End of area.
    // Area: file names and audio sources (config/FilenamesWriter.cpp).
    // End of area.
    // Area: images (config/ImagesWriter.cpp).
    // End of area.
    // Area: videos (config/VideosWriter.cpp).
    // End of area.
    // Area: onboarding (config/OnboardingWriter.cpp).
    // End of area.
    // Area: build settings, signing and publishing (config/BuildWriter.cpp).
    // End of area.
    // Area: security (config/SecurityWriter.cpp).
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
