#include "rizezivor/parser/codexa/terms/BiblicalTermsParser.h"

#include "rizezivor/parser/codexa/terms/BiblicalTermsXmlHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> BiblicalTermsParser::createHandler() {
    auto handler = std::make_shared<BiblicalTermsXmlHandler>();
    handler->setBiblicalTerms(mTerms);
    return handler;
}

} // namespace rizezivor
