/*
 * Gives each new handler the parser's current model, shared rather than copied, with no reset
 * open.
 */
#include "common/ldml/LdmlParser.h"

#include "common/ldml/LdmlHandler.h"

namespace common {

std::shared_ptr<XmlHandler> LdmlParser::createHandler() {
    auto handler = std::make_shared<LdmlHandler>();
    handler->setLdml(mLdml);
    return handler;
}

} // namespace common
