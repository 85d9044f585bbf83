/*
 * Hands the caller's list to a fresh handler, so no half-read rendering carries over from a
 * handler made earlier.
 */
#include "rizezivor/parser/codexa/terms/TermRenderingsParser.h"

#include "rizezivor/parser/codexa/terms/TermRenderingsXmlHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> TermRenderingsParser::createHandler() {
    auto handler = std::make_shared<TermRenderingsXmlHandler>();
    handler->setTermRenderings(mTermRenderings);
    return handler;
}

} // namespace rizezivor
