// Reading onboarding screens, in the app definition and in the onboarding file.

#include "common/parser/config/ConfigAreas.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/appdef/OnboardingScreen.h"
#include "common/appdef/OnboardingScreens.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/ColorTheme.h"
#include "common/config/color/ColorThemes.h"
#include "common/config/font/Fonts.h"
#include "common/media/OnboardingScreenImage.h"

#include <vector>

namespace common {

namespace {

const String ONBOARDING_CONFIG_ROOT{u"onboarding-config"};

/// Colour definitions of the onboarding pages carry this in their names; the onboarding file
/// may set them.
bool isOnboardingColor(const ColorDef& definition) { return definition.getName().contains(u"Onboarding"); }

} // namespace

struct ConfigHandler::OnboardingConfigGuard {
    struct ThemeFlags {
        std::shared_ptr<ColorTheme> theme;
        bool enabled;
        bool isDefault;
    };
    std::vector<std::shared_ptr<Font>> fonts;
    FontHandling fontHandling;
    String colorScheme;
    String currentColorTheme;
    std::vector<ThemeFlags> themes;
    /// The definitions with copies of their colours as they stood.
    std::vector<std::pair<std::shared_ptr<ColorDef>, ColorDef>> colors;

    explicit OnboardingConfigGuard(AppConfig& config) {
        Fonts& appFonts = config.getFonts();
        for (const auto& font : appFonts) fonts.push_back(font);
        fontHandling = appFonts.getFontHandling();
        colorScheme = config.getColorScheme();
        currentColorTheme = config.getCurrentColorTheme();
        for (const auto& theme : config.getColorThemes()) themes.push_back({theme, theme->isEnabled(), theme->isDefault()});
        for (const auto& definition : config.getColorDefs()) {
            if (isOnboardingColor(*definition)) continue;
            ColorDef copy(definition->getName());
            copy.copyColorMappings(*definition);
            colors.emplace_back(definition, std::move(copy));
        }
    }

    void restore(ConfigHandler& handler, AppConfig& config) const {
        // Without fonts of its own the app takes those of the onboarding file.
        if (!fonts.empty()) {
            Fonts& appFonts = config.getFonts();
            appFonts.clear();
            for (const auto& font : fonts) appFonts.add(font);
            appFonts.getFontHandling() = fontHandling;
        }
        config.setColorScheme(colorScheme);
        config.setCurrentColorTheme(currentColorTheme);
        for (const ThemeFlags& flags : themes) {
            flags.theme->setEnabled(flags.enabled);
            flags.theme->setDefault(flags.isDefault);
        }
        // The themes were settled by the main file; the file's theme list is not applied again.
        handler.getColorThemeNamesInConfig().clear();
        for (const auto& [definition, copy] : colors) definition->copyColorMappings(copy);
    }
};

namespace {

/// Start of an element outside the vocabulary: the root of an onboarding file keeps the
/// app's colours and fonts for the end of the document.
void startUnknown(ConfigHandler& handler, const XmlAttributes&) {
    if (!handler.getParentTag().isEmpty() || handler.getCurrentTag() != ONBOARDING_CONFIG_ROOT) return;
    handler.setOnboardingConfigGuard(std::make_shared<ConfigHandler::OnboardingConfigGuard>(*handler.getAppConfig()));
}

void restoreAfterOnboardingFile(ConfigHandler& handler) {
    if (const auto& guard = handler.getOnboardingConfigGuard()) guard->restore(handler, *handler.getAppConfig());
}

/// Screens are read only into an app definition that had none: an onboarding file read after
/// a main file with screens adds none.
void startOnboardingScreen(ConfigHandler& handler, const XmlAttributes&) {
    if (handler.hasOnboardingScreensAlready()) return;
    handler.setCurrentOnboardingScreen(handler.getAppDefinition()->getOnboardingScreens().addScreen());
}

bool endOnboardingScreen(ConfigHandler& handler, const String&) {
    handler.setCurrentOnboardingScreen(nullptr);
    return true;
}

Translations* screenText(OnboardingScreen& screen, const String& type) {
    if (type == u"top-title") return &screen.getTopTitle();
    if (type == u"top-subtitle") return &screen.getTopSubtitle();
    if (type == u"bottom-title") return &screen.getBottomTitle();
    if (type == u"bottom-subtitle") return &screen.getBottomSubtitle();
    return nullptr;
}

/// A screen's title chooses which of its four texts the translations fill; titles of
/// registration fields and menu items are read by their own areas.
void startOnboardingTitle(ConfigHandler& handler, const XmlAttributes& attributes) {
    if (handler.getCurrentUserDetail() || handler.getCurrentMenuItem()) return;
    const auto& screen = handler.getCurrentOnboardingScreen();
    if (!screen) return;
    handler.setCurrentTranslations(screenText(*screen, attributes.getValue(u"type")));
}

void startScreenImage(ConfigHandler& handler, const XmlAttributes& attributes) {
    const auto& screen = handler.getCurrentOnboardingScreen();
    if (!screen) return;
    auto image = screen->addImage();
    String language = attributes.getValue(u"lang");
    if (!language.isNull()) image->setLanguage(language);
    handler.setCurrentOnboardingScreenImage(image);
}

bool endScreenImage(ConfigHandler& handler, const String&) {
    handler.setCurrentOnboardingScreenImage(nullptr);
    return true;
}

} // namespace

void registerOnboardingElements(ConfigHandler::Registry& registry) {
    registry.onStart(ConfigTag::UNKNOWN, startUnknown)
        .onStart(ConfigTag::ONBOARDING_SCREEN, startOnboardingScreen)
        .onEnd(ConfigTag::ONBOARDING_SCREEN, endOnboardingScreen)
        .onStart(ConfigTag::TITLE, startOnboardingTitle)
        .onStart(ConfigTag::ONBOARDING_SCREEN_IMAGE, startScreenImage)
        .onEnd(ConfigTag::ONBOARDING_SCREEN_IMAGE, endScreenImage)
        // Before the colour steps, which then see the main file's settings.
        .atEnd(0, restoreAfterOnboardingFile);
}

} // namespace common
