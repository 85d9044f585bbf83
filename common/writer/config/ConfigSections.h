#pragma once

#include "common/writer/ConfigWriter.h"

namespace common {

// The registrars of the common areas' sections, one unit per area under common/writer/config/.
// ConfigWriter::getRegistry calls each once.
/// Sections of features, traits and hidden-mode keys.
void registerFeaturesSections(ConfigWriter::Registry& registry);
/// Sections of app names, about box, metadata and text changes.
void registerAboutSections(ConfigWriter::Registry& registry);
/// Sections of analytics, deep linking and Firebase.
void registerAnalyticsSections(ConfigWriter::Registry& registry);
/// Sections of menus, documents and feeds.
void registerMenusSections(ConfigWriter::Registry& registry);
/// Sections of styles.
void registerStylesSections(ConfigWriter::Registry& registry);
/// Sections of colours.
void registerColorsSections(ConfigWriter::Registry& registry);
/// Sections of fonts.
void registerFontsSections(ConfigWriter::Registry& registry);
/// Sections of writing systems and keyboards.
void registerWritingSystemsSections(ConfigWriter::Registry& registry);
/// Sections of interface languages and translations.
void registerTranslationsSections(ConfigWriter::Registry& registry);
/// Sections of file names and audio sources.
void registerFilenamesSections(ConfigWriter::Registry& registry);
/// Sections of images.
void registerImagesSections(ConfigWriter::Registry& registry);
/// Sections of videos.
void registerVideosSections(ConfigWriter::Registry& registry);
/// Sections of onboarding.
void registerOnboardingSections(ConfigWriter::Registry& registry);
/// Sections of build settings, signing and publishing.
void registerBuildSections(ConfigWriter::Registry& registry);
/// Sections of security.
void registerSecuritySections(ConfigWriter::Registry& registry);

} // namespace common
