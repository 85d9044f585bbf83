/*
 * Hands the caller's list to a fresh handler; the list must be set before this runs, as the
 * handler takes its own pointer.
 */
#include "rizezivor/parser/codexa/terms/TermLocalizationsParser.h"

#include "rizezivor/parser/codexa/terms/TermLocalizationsXmlHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> TermLocalizationsParser::createHandler() {
    auto handler = std::make_shared<TermLocalizationsXmlHandler>();
    handler->setLocalizations(mLocalizations);
    return handler;
}

} // namespace rizezivor
