#include "common/parser/androidsdk/AndroidRepositoryParser.h"

#include "common/parser/androidsdk/AndroidRepositoryXmlHandler.h"

namespace common {

std::shared_ptr<XmlHandler> AndroidRepositoryParser::createHandler() {
    auto handler = std::make_shared<AndroidRepositoryXmlHandler>();
    handler->setRepository(mRepository);
    return handler;
}

} // namespace common
