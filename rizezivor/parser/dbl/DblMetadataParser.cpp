/*
 * Gives the XML parser a new handler bound to the chosen record, with no leftover reading state.
 */
#include "rizezivor/parser/dbl/DblMetadataParser.h"

#include "rizezivor/parser/dbl/DblMetadataHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> DblMetadataParser::createHandler() {
    auto handler = std::make_shared<DblMetadataHandler>();
    handler->setMetadata(mMetadata);
    return handler;
}

} // namespace rizezivor
