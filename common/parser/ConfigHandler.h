#pragma once

#include "common/build/TomewrightProgram.h"
#include "common/parser/ConfigActionRegistry.h"
#include "common/parser/ConfigTag.h"
#include "common/text/String.h"
#include "common/xml/XmlHandler.h"

#include <memory>
#include <optional>

namespace common {

class AppConfig;
class AppDefinition;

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

    /// The common layer's actions, built once from the registrars of its areas.
    static const Registry& getRegistry();

private:
    static void registerFrame(Registry& registry);

    std::shared_ptr<AppDefinition> mApp;
    AppConfig* mAppConfig = nullptr;
    String mAndroidVersion{u""};
    StringList mFeatureNamesProcessed;
    StringList mColorThemeNamesInConfig;
    bool mHasOnboardingScreensAlready = false;
};

} // namespace common
