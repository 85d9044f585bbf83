#include "common/users/UsersXmlParser.h"

#include "common/users/UsersXmlHandler.h"

namespace common {

std::shared_ptr<XmlHandler> UsersXmlParser::createHandler() {
    auto handler = std::make_shared<UsersXmlHandler>();
    handler->setUsers(mUsers);
    return handler;
}

} // namespace common
