#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

class Users;

/// Reads a users file (see UsersXmlWriter) into the list set with setUsers, appending to
/// it. Without a list the file is read and nothing kept. A parse that fails part-way keeps
/// the users read so far and skips the removal of empty users.
class UsersXmlParser : public XmlParser {
public:
    UsersXmlParser() = default;

    void setUsers(std::shared_ptr<Users> users) { mUsers = std::move(users); }
    const std::shared_ptr<Users>& getUsers() const noexcept { return mUsers; }

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<Users> mUsers;
};

} // namespace common
