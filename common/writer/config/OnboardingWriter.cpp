// Writing onboarding screens, in the app definition and as the onboarding file.

#include "common/writer/config/ConfigSections.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/config/Translation.h"
#include "common/config/TranslationMapping.h"
#include "common/config/TranslationMappings.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorThemes.h"

namespace common {

namespace {

const String ONBOARDING_COLOR_FILTER{u"Onboarding"};
const String ONBOARDING_MAPPING_PREFIX{u"Onboarding_"};

/// True when an entry of the text is written in this form: the app form leaves out the
/// languages that the app does not offer, and a title left empty would read back as none.
bool hasTextToWrite(const ConfigWriter& writer, const Translations& text) {
    for (const auto& entry : text) {
        const String& language = entry->isDefault() ? Translations::DEFAULT() : entry->getLanguage();
        if (writer.isTranslationNeeded(language)) return true;
    }
    return false;
}

void writeScreenText(ConfigWriter& writer, int level, const Translations& text, const char16_t* type) {
    if (!hasTextToWrite(writer, text)) return;
    writer.addLine(level, u"<title type=\"" + String(type) + u"\">");
    writer.writeTranslations(level + 1, text);
    writer.addLine(level, u"</title>");
}

void writeScreen(ConfigWriter& writer, int level, const OnboardingScreen& screen) {
    writer.addLine(level, u"<onboarding-screen>");
    if (screen.hasTopTitle()) writeScreenText(writer, level + 1, screen.getTopTitle(), u"top-title");
    if (screen.hasTopSubtitle()) writeScreenText(writer, level + 1, screen.getTopSubtitle(), u"top-subtitle");
    if (screen.hasBottomTitle()) writeScreenText(writer, level + 1, screen.getBottomTitle(), u"bottom-title");
    if (screen.hasBottomSubtitle()) writeScreenText(writer, level + 1, screen.getBottomSubtitle(), u"bottom-subtitle");
    for (const auto& picture : screen.getImages()) {
        // The language is escaped too: any text may stand there.
        String language = picture->getLanguage().isNull() ? String(u"") : picture->getLanguage();
        writer.addLine(level + 1, u"<onboarding-screen-image lang=\"" + ConfigWriter::encodeForXml(language) + u"\">");
        writer.writeImage(level + 2, *picture->getImage());
        writer.addLine(level + 1, u"</onboarding-screen-image>");
    }
    writer.writeFeatures(level + 1, screen.getFeatures(), u"onboarding-screen");
    writer.addLine(level, u"</onboarding-screen>");
}

} // namespace

void ConfigWriter::writeOnboarding(int level) {
    const OnboardingScreens& screens = getAppDefinition()->getOnboardingScreens();
    if (screens.isEmpty()) return;
    addBlankLine();
    addLine(level, u"<onboarding-screens>");
    writeFeatures(level + 1, screens.getFeatures(), u"onboarding");
    for (const auto& screen : screens) writeScreen(*this, level + 1, *screen);
    addLine(level, u"</onboarding-screens>");
}

String ConfigWriter::getOnboardingConfigXml(bool obfuscated) {
    setObfuscated(obfuscated);
    setFormatted(false);
    setMultiLine(false);
    clear();
    addXmlDeclaration();
    addLine(0, u"<onboarding-config>");
    writeOnboarding(1);
    AppConfig& config = getAppConfig();
    writeColorScheme(config.getColorScheme());
    writeColorThemes(config.getColorThemes());
    writeColors(config.getColorDefs(), ONBOARDING_COLOR_FILTER);
    writeFonts();
    writeStyles();
    writeInterfaceLanguages();
    const TranslationMappings& mappings = config.getTranslationMappings();
    TranslationMappings onboardingMappings;
    onboardingMappings.setLanguage(mappings.getLanguage());
    for (const auto& mapping : mappings) {
        if (mapping->getId().startsWith(ONBOARDING_MAPPING_PREFIX.view())) onboardingMappings.add(mapping);
    }
    writeTranslationMappings(1, static_cast<const TranslationMappings&>(onboardingMappings));
    addLine(0, u"</onboarding-config>");
    return getXmlAsString();
}

void registerOnboardingSections(ConfigWriter::Registry& registry) {
    registry.add(22 * 100 + 20, [](ConfigWriter& writer) { writer.writeOnboarding(1); });
}

} // namespace common
