#include "common/writer/ConfigWriter.h"
#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

// The text written as given (escapedxml::textElement escapes it).
String rawTextElement(const String& name, const String& text) {
    return ConfigWriter::openTag(name) + text + ConfigWriter::closeTag(name);
}

} // namespace

ConfigWriter::ConfigWriter(const std::shared_ptr<AppDefinition>& app, const String& programVersion,
                           const std::shared_ptr<ConfigWriterCallback>& callback)
    : mApp(app), mCallback(callback), mProgramVersion(programVersion) {}

ConfigWriter::~ConfigWriter() = default;

const ConfigWriter::Registry& ConfigWriter::getRegistry() {
    // Each area of the file adds its registrar here, one line per area.
    static const Registry registry = [] {
        Registry r;
        registerFeaturesSections(r);
        registerAboutSections(r);
        registerAnalyticsSections(r);
        registerMenusSections(r);
        registerStylesSections(r);
        registerColorsSections(r);
        registerFontsSections(r);
        registerWritingSystemsSections(r);
        registerTranslationsSections(r);
        registerFilenamesSections(r);
        registerImagesSections(r);
        registerVideosSections(r);
        registerOnboardingSections(r);
        registerBuildSections(r);
        registerSecuritySections(r);
        return r;
    }();
    return registry;
}

String ConfigWriter::encodeForXml(const String& text) { return StringUtils::escapeForXml(text); }

AppConfig& ConfigWriter::getAppConfig() const { return mApp->getAppConfig(); }

String ConfigWriter::getTag(const ConfigTag& tag) const {
    return mIsForApp && tag.hasShortTag() ? tag.getShortTag() : tag.getTag();
}

// Document steps, as positions of the section registry use them:
//  7 build settings; 11 signing and publishing (builder form only); 12 about, analytics;
// 13 audio settings; 14 audio sources and clips, videos, documents, feeds, deep linking;
// 16 features, changes, Firebase; 17 fonts, keyboards; 18 colours; 19 styles; 20 traits;
// 22 menus, onboarding, security, interface languages, mappings; 23 image collections
// (builder form only); 24 adaptive icon, keys. The frame writes the lines between them.
String ConfigWriter::getConfigXml(bool obfuscated, int target) {
    mObfuscated = obfuscated;
    mIsForApp = target == FOR_APP;
    setFormatted(!mIsForApp);
    setMultiLine(!mIsForApp);
    clear();
    addXmlDeclaration();
    writeRootStart();
    if (isForTomewright()) writeProjectLines();
    writeAppNames();
    writeStep(7);
    if (!mApp->isDataCompressed()) addLine(1, u"<compression enabled=\"false\"/>");
    if (mIsForApp && mApp->hasDatabaseFilename()) {
        addLine(1, rawTextElement(u"database-filename", encodeForXml(mApp->getDatabaseFilename())));
    }
    writeAppSpecificConfigSection1();
    for (int step : {11, 12, 13, 14}) writeStep(step);
    addBlankLine();
    for (int step : {16, 17, 18, 19, 20}) writeStep(step);
    writeAppSpecificConfigSection2();
    writeStep(22);
    if (isForTomewright()) writeStep(23);
    else writeImageCollectionsForApp();
    writeStep(24);
    addLine(u"</app-definition>");
    return getXmlAsString();
}

void ConfigWriter::writeStep(int step) { getRegistry().writeStep(*this, step); }

void ConfigWriter::writeRootStart() {
    String line(u"<app-definition type=\"");
    line += getAppConfig().getProgram().value_or(TomewrightProgram::QELMO).getProgramAbbrev();
    line += u"\"";
    if (StringUtils::isNotBlank(mProgramVersion)) {
        mApp->setProgramVersion(mProgramVersion);
        line += u" program-version=\"" + mProgramVersion + u"\"";
    }
    addLine(line + u">");
}

void ConfigWriter::writeProjectLines() {
    addLine(1, rawTextElement(u"project-name", encodeForXml(mApp->getProjectName())));
    addLine(1, rawTextElement(u"project-description", encodeForXml(mApp->getProjectDescription())));
    if (mApp->hasProjectGroup()) addLine(1, rawTextElement(u"project-group", encodeForXml(mApp->getProjectGroup())));
    addBlankLine();
}

void ConfigWriter::writeAppNames() {
    const Translations& names = mApp->getAppNames();
    for (int i = 0; i < names.size(); ++i) {
        const auto& name = names.get(i);
        String language = name->getLanguage().isNull() ? String(u"") : name->getLanguage();
        addLine(1, u"<app-name lang=\"" + encodeForXml(language) + u"\">" + encodeForXml(name->getText()) + u"</app-name>");
    }
}

} // namespace common
