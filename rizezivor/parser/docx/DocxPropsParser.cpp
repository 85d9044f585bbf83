#include "rizezivor/parser/docx/DocxPropsParser.h"

#include "rizezivor/parser/docx/DocxPropsHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> DocxPropsParser::createHandler() {
    auto handler = std::make_shared<DocxPropsHandler>();
    handler->setData(mData);
    return handler;
}

} // namespace rizezivor
