/*
 * Turns the cloud's current-user JSON into an account and tests which of its texts are filled. A
 * text that isn't an object yields no account, while an object lacking some members still yields
 * one with those fields absent.
 */
#include "common/database/DatabaseUser.h"

#include "common/json/JsonParser.h"
#include "common/text/StringUtils.h"

namespace common {

bool DatabaseUser::hasDisplayName() const { return StringUtils::isNotBlank(mDisplayName); }
bool DatabaseUser::hasEmailAddress() const { return StringUtils::isNotBlank(mEmailAddress); }

std::optional<DatabaseUser> DatabaseUser::fromCurrentUserJson(const String& text) {
    if (text.isNull()) return std::nullopt;
    // The first non-blank character must open the object: no object found further in.
    const std::u16string_view view = text.view();
    const std::size_t first = view.find_first_not_of(u" \t\r\n\f");
    // The text [{"uid":"a"}] stops here, since its first character is a bracket, although an
    // object stands inside it.
    if (first == std::u16string_view::npos || view[first] != u'{') return std::nullopt;
    JsonParser parser;
    auto object = parser.parse(text);
    if (!object) return std::nullopt;
    DatabaseUser user;
    const auto& members = object->getKeyValuePairs();
    // A number or a JSON null under a name counts like a missing member, so a wrongly typed member
    // never fails the whole read.
    auto textOf = [&members](const char16_t* name) {
        auto found = members.find(String(name));
        return found != members.end() && found->second.isString() ? found->second.getString() : String();
    };
    user.setUserId(textOf(u"uid"));
    user.setEmailAddress(textOf(u"email"));
    user.setDisplayName(textOf(u"name"));
    return user;
}

} // namespace common
