#pragma once

#include "rizezivor/parser/config/RizezivorConfigHandler.h"

namespace rizezivor {

// The registrars of the scripture areas of the app definition file, one unit per area in this
// folder. RizezivorConfigHandler::getRegistry calls each once.
/// The assistant's and resource collections' footer, name and title, before the other areas.
void registerSharedTextElements(RizezivorConfigHandler::Registry& registry);
/// Elements of book collections.
void registerCollectionsElements(RizezivorConfigHandler::Registry& registry);
/// Elements of books.
void registerBooksElements(RizezivorConfigHandler::Registry& registry);
/// Elements of book details, tabs and footers.
void registerBookDetailsElements(RizezivorConfigHandler::Registry& registry);
/// Elements of EPUB settings.
void registerEpubElements(RizezivorConfigHandler::Registry& registry);
/// Elements of book and chapter audio.
void registerAudioElements(RizezivorConfigHandler::Registry& registry);
/// Elements of pages and pictures.
void registerPagesElements(RizezivorConfigHandler::Registry& registry);
/// Elements of text settings and font choice.
void registerTextSettingsElements(RizezivorConfigHandler::Registry& registry);
/// Elements of assistant.
void registerAssistantElements(RizezivorConfigHandler::Registry& registry);
/// Elements of end of document.
void registerEndOfDocumentElements(RizezivorConfigHandler::Registry& registry);
/// Elements of layouts and tab types.
void registerLayoutsElements(RizezivorConfigHandler::Registry& registry);
/// Elements of plans, radio stations and contents.
void registerPlansElements(RizezivorConfigHandler::Registry& registry);
/// Elements of resources.
void registerResourcesElements(RizezivorConfigHandler::Registry& registry);
/// Elements of custom markers and YouVersion.
void registerMarkersElements(RizezivorConfigHandler::Registry& registry);

} // namespace rizezivor
