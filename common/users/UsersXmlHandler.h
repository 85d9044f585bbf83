#pragma once

#include "common/users/UserDate.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {

class User;
class Users;

/// Reads a users file into a list: a "user" element appends a user (its "date" attribute the
/// date added), a "detail" element inside it sets a value (a repeated code keeps the last).
/// At the end of the document every user of the list with neither date nor detail is
/// removed, also one that was in the list before.
class UsersXmlHandler : public XmlHandler {
public:
    UsersXmlHandler() = default;

    void setUsers(std::shared_ptr<Users> users) { mUsers = std::move(users); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;
    void endDocument() override;

private:
    std::shared_ptr<Users> mUsers;
    std::shared_ptr<User> mCurrentUser;
    UserDate mDates;
};

} // namespace common
