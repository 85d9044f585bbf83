#include "rizezivor/parser/codexa/canons/CanonsParser.h"

#include "rizezivor/parser/codexa/canons/CanonsHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> CanonsParser::createHandler() {
    auto handler = std::make_shared<CanonsHandler>();
    handler->setCanons(mCanons);
    return handler;
}

} // namespace rizezivor
