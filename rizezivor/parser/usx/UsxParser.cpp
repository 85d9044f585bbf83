/*
 * Gives each parse its own handler, wired to the book and marker table set beforehand.
 */
#include "rizezivor/parser/usx/UsxParser.h"

#include "rizezivor/parser/usx/UsxHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> UsxParser::createHandler() {
    auto handler = std::make_shared<UsxHandler>();
    handler->setBook(mUsxBook);
    handler->setMarkers(mMarkers);
    return handler;
}

} // namespace rizezivor
