/*
 * Hands the menu to a new ContentsHandler, so setContents must be called before parsing.
 */
#include "rizezivor/contents/ContentsParser.h"

#include "rizezivor/contents/ContentsHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> ContentsParser::createHandler() {
    auto handler = std::make_shared<ContentsHandler>();
    handler->setContents(mContents);
    return handler;
}

} // namespace rizezivor
