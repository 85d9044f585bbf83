#include "common/parser/ConfigHandler.h"
#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

void startAppDefinition(ConfigHandler& handler, const XmlAttributes& attributes) {
    handler.setProgram(TomewrightProgram::fromString(attributes.getValue(u"type")));
    String version = attributes.getValue(u"program-version");
    if (StringUtils::isNotBlank(version)) handler.getAppDefinition()->setProgramVersion(version);
}

void startCompression(ConfigHandler& handler, const XmlAttributes& attributes) {
    String enabled = attributes.getValue(u"enabled");
    if (!enabled.isNull()) handler.getAppDefinition()->setDataCompressed(enabled.equalsIgnoreCase(u"true"));
}

bool endProjectName(ConfigHandler& handler, const String& text) {
    handler.getAppDefinition()->setProjectName(text);
    return true;
}

bool endProjectDescription(ConfigHandler& handler, const String& text) {
    handler.getAppDefinition()->setProjectDescription(text);
    return true;
}

bool endProjectGroup(ConfigHandler& handler, const String& text) {
    handler.getAppDefinition()->setProjectGroup(text);
    return true;
}

bool endDatabaseFilename(ConfigHandler& handler, const String& text) {
    handler.getAppDefinition()->setDatabaseFilename(text);
    return true;
}

} // namespace

ConfigHandler::ConfigHandler() = default;
ConfigHandler::~ConfigHandler() = default;

// End-of-document steps are numbered by their place in the whole order, which both layers
// share: 1 minimum Android SDK, 2 default analytics parameters, 3 interface translations,
// 4 old security settings, 5 old colours, 6 new colour themes, 7 and 8 default and current
// colour themes run in this layer; 9 to 20 (audio sources, collections, resources, book
// colours, Petal books, styles, layout items, legacy features, copyright, legacy interface
// strings) in the scripture layer after them.
const ConfigHandler::Registry& ConfigHandler::getRegistry() {
    // Each area of the file adds its registrar here, one line per area.
    static const Registry registry = [] {
        Registry r;
        registerFrame(r);
        registerFeaturesElements(r);
        registerAboutElements(r);
        registerAnalyticsElements(r);
        registerMenusElements(r);
        registerStylesElements(r);
        registerColorsElements(r);
        registerFontsElements(r);
        registerWritingSystemsElements(r);
        registerTranslationsElements(r);
        registerFilenamesElements(r);
        registerImagesElements(r);
        registerVideosElements(r);
        registerOnboardingElements(r);
        registerBuildElements(r);
        registerSecurityElements(r);
        return r;
    }();
    return registry;
}

void ConfigHandler::registerFrame(Registry& registry) {
    registry.onStart(ConfigTag::APP_DEFINITION, startAppDefinition)
        .onStart(ConfigTag::COMPRESSION, startCompression)
        .onChain(u"database-filename", endDatabaseFilename)
        .onChain(u"project-name", endProjectName)
        .onChain(u"project-description", endProjectDescription)
        .onChain(u"project-group", endProjectGroup);
}

void ConfigHandler::setAppDefinition(const std::shared_ptr<AppDefinition>& app) {
    mApp = app;
    if (mApp) mAppConfig = &mApp->getAppConfig();
}

void ConfigHandler::setProgram(const std::optional<TomewrightProgram>& program) {
    mAppConfig->setProgram(program ? program : std::optional<TomewrightProgram>(TomewrightProgram::QELMO));
}

void ConfigHandler::startDocument() {
    // Reading into nothing would silently lose the document: fail the parse instead.
    if (!mApp) throw NullPointerException("No app definition to read into");
    mFeatureNamesProcessed = StringList();
    mColorThemeNamesInConfig.clear();
    mHasOnboardingScreensAlready = mApp->hasOnboardingScreen();
}

void ConfigHandler::endDocument() {
    XmlHandler::endDocument();
    getRegistry().runEndSteps(*this);
}

void ConfigHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    getRegistry().start(*this, ConfigTag::fromString(tag), attributes);
}

void ConfigHandler::onEndElement(const String& tag, const String& text) {
    const Registry& registry = getRegistry();
    if (!registry.end(*this, ConfigTag::fromString(tag), text)) registry.chain(*this, tag, text);
}

} // namespace common
