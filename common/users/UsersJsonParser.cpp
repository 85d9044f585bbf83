#include "common/users/UsersJsonParser.h"

#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/appdef/AppDefinition.h"
#include "common/users/PlainUsersJsonReader.h"
#include "common/users/UserDate.h"
#include "common/users/Users.h"
#include "common/users/UsersCsv.h"

namespace common {

UsersJsonParser::UsersJsonParser(std::shared_ptr<AppDefinition> app) : mApp(std::move(app)) {}

std::shared_ptr<Users> UsersJsonParser::parseUsers(const String& text) {
    if (text.isNull()) return parseUsersThroughTree(text);
    mError = u"";
    clear();
    auto users = std::make_shared<Users>();
    const UserDate dates;
    if (!PlainUsersJsonReader(dates).read(text.view(), *users)) return parseUsersThroughTree(text);
    users->sortByDateAdded();
    return users;
}

std::shared_ptr<Users> UsersJsonParser::parseUsersThroughTree(const String& text) {
    auto users = std::make_shared<Users>();
    mError = u"";
    if (text.isNull()) {
        mError = u"No text";
        return users;
    }
    auto root = parse(text);
    if (!root) {
        mError = u"The text holds no JSON object";
        return users;
    }
    auto members = root->getValueAsObject(String(u"users"));
    if (!members) {
        mError = u"The object has no \"users\" object";
        return users;
    }
    const UserDate dates;
    int skipped = 0;
    for (const auto& [key, value] : members->getKeyValuePairs()) {
        auto object = value.getObject();
        if (!object) {
            ++skipped;
            continue;
        }
        users->add(object->getKeyValuePairs(), dates);
    }
    if (skipped > 0) mError = u"Users that are not objects were skipped: " + String::number(skipped);
    users->sortByDateAdded();
    return users;
}

StringList UsersJsonParser::jsonToCsv(const String& text) {
    StringList lines;
    auto users = parseUsers(text);
    if (!mApp) {
        mError = u"No app definition";
        return lines;
    }
    const UserDetailFields& fields = mApp->getAppConfig().getSecurity().getUserDetails();
    const UserDate dates;
    lines.reserve(static_cast<std::size_t>(users->size()));
    String line;
    for (const auto& user : *users) {
        line = u"";
        if (user->hasDateAdded()) line.append(dates.formatDateTime(*user->getDateAdded()));
        line.append(u',');
        UsersCsv::appendCell(line, user->getAddedByAdminId());
        line.append(u',');
        const UserDetails* details = user->getDetails();
        for (const auto& field : fields) {
            // The value itself, not a copy: a missing or null value is an empty cell.
            const String* value = details ? details->findValue(field->getFieldCode()) : nullptr;
            if (value) UsersCsv::appendCell(line, *value);
            line.append(u',');
        }
        lines.push_back(line);
    }
    return lines;
}

} // namespace common
