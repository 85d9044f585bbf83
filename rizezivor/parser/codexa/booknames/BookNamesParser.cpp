#include "rizezivor/parser/codexa/booknames/BookNamesParser.h"

#include "rizezivor/parser/codexa/booknames/BookNamesHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> BookNamesParser::createHandler() {
    auto handler = std::make_shared<BookNamesHandler>();
    handler->setBookNames(mBookNames);
    return handler;
}

} // namespace rizezivor
