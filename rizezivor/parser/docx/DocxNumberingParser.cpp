/*
 * Gives each handler it creates the parser's own mData, so parsed definitions land in the caller's
 * object.
 */
#include "rizezivor/parser/docx/DocxNumberingParser.h"

#include "rizezivor/parser/docx/DocxNumberingHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> DocxNumberingParser::createHandler() {
    auto handler = std::make_shared<DocxNumberingHandler>();
    handler->setData(mData);
    return handler;
}

} // namespace rizezivor
