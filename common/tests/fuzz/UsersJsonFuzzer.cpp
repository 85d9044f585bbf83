// Feeds arbitrary text to the online users JSON reader and its CSV export, and checks that the
// users read are sorted (undated first, then oldest first), are the users the lenient tree
// reader finds in the same text, and can go to their day's file.
#include "common/users/UserDate.h"
#include "common/users/Users.h"
#include "common/users/UsersJsonParser.h"
#include "common/users/UsersXmlParser.h"
#include "common/users/UsersXmlWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

/// The XML file's values keep what XML can hold: every character but the few it cannot.
void checkRoundTrip(const common::Users& users) {
    common::UsersXmlWriter writer;
    for (const auto& user : users) {
        if (!user->hasDateAdded()) continue;
        common::Users one;
        one.add(user);
        auto back = std::make_shared<common::Users>();
        common::UsersXmlParser parser;
        parser.setUsers(back);
        check(parser.parseString(writer.getXml(one, *user->getDateAdded())));
        check(back->size() == 1);
        check(back->get(0)->getDateAsString() == user->getDateAsString());
    }
}

/// The quick reader and the tree reader find the same users with the same reason.
void checkSameAsTree(const common::Users& users, const common::String& error, const common::String& input) {
    common::UsersJsonParser tree(nullptr);
    auto expected = tree.parseUsersThroughTree(input);
    check(tree.getError() == error);
    check(expected->size() == users.size());
    for (int i = 0; i < users.size(); ++i) {
        const common::User& a = *users.get(i);
        const common::User& b = *expected->get(i);
        check(a.getDateAdded() == b.getDateAdded() && a.getAddedByAdminId() == b.getAddedByAdminId());
        check(a.getDetails()->size() == b.getDetails()->size());
        for (int k = 0; k < a.getDetails()->size(); ++k) {
            const auto& first = a.getDetails()->get(k);
            const auto& second = b.getDetails()->get(k);
            check(first->getFieldCode() == second->getFieldCode() && first->getValue() == second->getValue());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));

    common::UsersJsonParser json(nullptr);
    auto users = json.parseUsers(input);
    for (int i = 1; i < users->size(); ++i) {
        const auto& before = users->get(i - 1)->getDateAdded();
        const auto& after = users->get(i)->getDateAdded();
        check(!after || (before ? *before <= *after : true));
        check(after || !before);
    }
    checkSameAsTree(*users, json.getError(), input);
    checkRoundTrip(*users);
    check(json.jsonToCsv(input).empty()); // no app: no columns to export, said in getError
    check(!json.getError().isEmpty());
    return 0;
}
