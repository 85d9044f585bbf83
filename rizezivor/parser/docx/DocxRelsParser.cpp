#include "rizezivor/parser/docx/DocxRelsParser.h"

#include "rizezivor/parser/docx/DocxRelsHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> DocxRelsParser::createHandler() {
    auto handler = std::make_shared<DocxRelsHandler>();
    handler->setData(mData);
    return handler;
}

} // namespace rizezivor
