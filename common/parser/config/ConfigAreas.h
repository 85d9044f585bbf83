#pragma once

#include "common/parser/ConfigHandler.h"

namespace common {

// The registrars of the common areas of the app definition file, one unit per area under
// common/parser/config/. ConfigHandler::getRegistry calls each once.
/// Elements of features, traits and hidden-mode keys.
void registerFeaturesElements(ConfigHandler::Registry& registry);
/// Elements of app names, about box, metadata and text changes.
void registerAboutElements(ConfigHandler::Registry& registry);
/// Elements of analytics, deep linking and Firebase.
void registerAnalyticsElements(ConfigHandler::Registry& registry);
/// Elements of menus, documents and feeds.
void registerMenusElements(ConfigHandler::Registry& registry);
/// Elements of styles.
void registerStylesElements(ConfigHandler::Registry& registry);
/// Elements of colours.
void registerColorsElements(ConfigHandler::Registry& registry);
/// Elements of fonts.
void registerFontsElements(ConfigHandler::Registry& registry);
/// Elements of writing systems and keyboards.
void registerWritingSystemsElements(ConfigHandler::Registry& registry);
/// Elements of interface languages and translations.
void registerTranslationsElements(ConfigHandler::Registry& registry);
/// Elements of file names and audio sources.
void registerFilenamesElements(ConfigHandler::Registry& registry);
/// Elements of images.
void registerImagesElements(ConfigHandler::Registry& registry);
/// Elements of videos.
void registerVideosElements(ConfigHandler::Registry& registry);
/// Elements of onboarding.
void registerOnboardingElements(ConfigHandler::Registry& registry);
/// Elements of build settings, signing and publishing.
void registerBuildElements(ConfigHandler::Registry& registry);
/// Elements of security.
void registerSecurityElements(ConfigHandler::Registry& registry);

} // namespace common
