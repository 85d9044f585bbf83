#pragma once

#include "rizezivor/writer/RizezivorConfigWriter.h"

namespace rizezivor {

// The registrars of the scripture areas' sections, one unit per area under
// rizezivor/writer/config/. RizezivorConfigWriter::getRegistry calls each once.
/// Sections of book collections.
void registerCollectionsSections(RizezivorConfigWriter::Registry& registry);
/// Sections of books.
void registerBooksSections(RizezivorConfigWriter::Registry& registry);
/// Sections of book details, tabs and footers.
void registerBookDetailsSections(RizezivorConfigWriter::Registry& registry);
/// Sections of EPUB settings.
void registerEpubSections(RizezivorConfigWriter::Registry& registry);
/// Sections of book and chapter audio.
void registerAudioSections(RizezivorConfigWriter::Registry& registry);
/// Sections of pages and pictures.
void registerPagesSections(RizezivorConfigWriter::Registry& registry);
/// Sections of text settings and font choice.
void registerTextSettingsSections(RizezivorConfigWriter::Registry& registry);
/// Sections of assistant.
void registerAssistantSections(RizezivorConfigWriter::Registry& registry);
/// Sections of layouts and tab types.
void registerLayoutsSections(RizezivorConfigWriter::Registry& registry);
/// Sections of plans, radio stations and contents.
void registerPlansSections(RizezivorConfigWriter::Registry& registry);
/// Sections of resources.
void registerResourcesSections(RizezivorConfigWriter::Registry& registry);
/// Sections of custom markers and YouVersion.
void registerMarkersSections(RizezivorConfigWriter::Registry& registry);
/// Sections of scripture contexts of the common elements.
void registerContextsSections(RizezivorConfigWriter::Registry& registry);

} // namespace rizezivor
