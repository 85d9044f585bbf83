#pragma once

#include "common/json/JsonParser.h"
#include "common/text/String.h"

#include <memory>

namespace common {

class AppDefinition;
class Users;

/// Reads the online users object, {"users": {key: {member: value, ...}, ...}}, into a list
/// sorted by date added, and turns it into CSV lines with one column per registration form
/// field of the app. Keys are not ids. Input outside that form gives what could be read and
/// a reason in getError: no object, no "users" object, or members that are not objects
/// (skipped).
class UsersJsonParser : public JsonParser {
public:
    explicit UsersJsonParser(std::shared_ptr<AppDefinition> app);

    std::shared_ptr<Users> parseUsers(const String& text);
    /// The same users and reason, always read through the lenient JSON tree; parseUsers
    /// reads plain text of the expected shape without building the tree.
    std::shared_ptr<Users> parseUsersThroughTree(const String& text);
    /// Per user: the date text, the administrator id, then the user's value of each form
    /// field, each cell followed by a comma; cells quoted per RFC 4180 with a formula guard.
    StringList jsonToCsv(const String& text);

    /// Why the last text was not read whole; "" when it was.
    const String& getError() const noexcept { return mError; }

private:
    std::shared_ptr<AppDefinition> mApp;
    String mError{u""};
};

} // namespace common
