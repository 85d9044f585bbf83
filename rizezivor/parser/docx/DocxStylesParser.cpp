#include "rizezivor/parser/docx/DocxStylesParser.h"

#include "rizezivor/parser/docx/DocxStylesHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> DocxStylesParser::createHandler() {
    auto handler = std::make_shared<DocxStylesHandler>();
    handler->setData(mData);
    return handler;
}

} // namespace rizezivor
