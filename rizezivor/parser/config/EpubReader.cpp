#include "rizezivor/parser/config/ConfigAreas.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/EpubSettings.h"

namespace rizezivor {

using common::String;

namespace {

/// The settings of the current book, else of the current collection; the pointer shares the
/// owner's life, as the settings live inside it.
void startEpub(RizezivorConfigHandler& handler, const common::XmlAttributes&) {
    if (const auto& book = handler.getCurrentBook()) {
        handler.setCurrentEpub(std::shared_ptr<EpubSettings>(book, &book->getEpubSettings()));
    } else if (const auto& collection = handler.getCurrentBookCollection()) {
        handler.setCurrentEpub(std::shared_ptr<EpubSettings>(collection, &collection->getEpubSettings()));
    }
}

bool endCoverFilename(RizezivorConfigHandler& handler, const String& text) {
    const auto& epub = handler.getCurrentEpub();
    if (!epub) return true;
    String name = text.isNull() ? String(u"") : text;
    if (handler.acceptFilename(name)) epub->setCoverImageFilename(name);
    return true;
}

} // namespace

void registerEpubElements(RizezivorConfigHandler::Registry& registry) {
    registry.onStart(RizezivorConfigTag::EPUB, startEpub).onEnd(RizezivorConfigTag::COVER_FILENAME, endCoverFilename);
}

} // namespace rizezivor
