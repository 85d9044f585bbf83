// The account model's reading of the cloud wrapper's current-user JSON: name and address as
// they were stored (quotes, backslashes, control characters, characters outside the BMP), and
// nothing from an answer that is not an object or whose members are not texts.

#include "DB/RemoteDBDelegate.h"
#include "accounts/UserAccount.h"

#include <gtest/gtest.h>

namespace {

using common::String;

class AnsweringRemote : public app::RemoteDBDelegate {
public:
    bool signedIn = true;
    String answer;
    bool isSignedIn() override { return signedIn; }
    String getCurrentUser() override { return answer; }
};

TEST(UserAccount, ReadsNameAndAddressOnlyFromTextMembersOfAnObject) {
    const struct {
        const char16_t* answer;
        const char* name;
        const char* email;
    } cases[] = {
        {u"{\"uid\":\"u1\",\"email\":\"ada@example.org\",\"name\":\"Ada \\\"Q\\\" \\\\ L\"}", "Ada \"Q\" \\ L", "ada@example.org"},
        {u"{\"uid\":\"u1\",\"email\":\"\",\"name\":\"\"}", "", ""},
        {u"{\"uid\":\"u1\",\"name\":\"Tab\\there \\ud83d\\ude00\"}", "Tab\there \xF0\x9F\x98\x80", ""},
        {u"{\"uid\":\"u1\",\"email\":7,\"name\":[\"Ada\"]}", "", ""},
        {u"[\"Ada\",\"ada@example.org\"]", "", ""},
        {u"{\"name\":\"Ada\"", "", ""},
        {u"", "", ""},
    };
    AnsweringRemote remote;
    for (const auto& c : cases) {
        remote.answer = c.answer;
        SCOPED_TRACE(remote.answer.toUtf8());
        const auto info = app::UserAccount::getUserInfo(remote);
        EXPECT_EQ(info.name.toUtf8(), c.name);
        EXPECT_EQ(info.email.toUtf8(), c.email);
    }
    remote.signedIn = false;
    remote.answer = u"{\"email\":\"ada@example.org\",\"name\":\"Ada\"}";
    EXPECT_EQ(app::UserAccount::getUserInfo(remote).name, u"") << "nobody signed in: nothing asked";
    EXPECT_FALSE(app::UserAccount::hasSignedInAccount(remote));
}

}  // namespace
