// Feeds arbitrary text to the users file reader and checks that every dated user read can be
// written to its day's file and read back with the same date.
#include "common/users/UserDate.h"
#include "common/users/Users.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));

    auto users = std::make_shared<common::Users>();
    common::UsersXmlParser parser;
    parser.setUsers(users);
    parser.parseString(input);
    checkRoundTrip(*users);

    return 0;
}
