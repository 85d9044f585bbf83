#include "common/database/DatabaseError.h"
#include "common/database/DatabaseManagerCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace common {
namespace {

/// Writes down each call with its arguments.
class FakeHandler : public DatabaseHandlerCommon {
public:
    std::vector<std::string> calls;

    String addNewItem(const String& path, const String& id, const Values& values, DatabaseListener*) override {
        calls.push_back("addNewItem " + path.toUtf8() + " " + id.toUtf8() + " " + std::to_string(values.size()));
        return u"new-id";
    }
    void deleteItem(const String&, const String&, DatabaseListener*) override {}
    void updateItem(const String&, const String&, const Values&, DatabaseListener*) override {}
    void addUser(const String& path, const std::shared_ptr<User>& user, DatabaseListener*) override {
        calls.push_back("addUser " + path.toUtf8());
        lastUser = user;
    }
    void readItemsInRange(const String& path, const String& key, const String& start, const String& end, bool flag,
                          DatabaseReadListener*) override {
        calls.push_back("read " + path.toUtf8() + " " + key.toUtf8() + " " + start.toUtf8() + " " + end.toUtf8() +
                        (flag ? " true" : " false"));
    }
    void createUserWithEmailAndPassword(const String&, const String&, DatabaseListener*) override {}
    void changePassword(const String&, const String&, DatabaseListener*) override {}
    void deleteUser(const String&, const String&, DatabaseListener*) override {}
    String getCurrentUserId() override { return u"u1"; }
    std::shared_ptr<DatabaseUser> getCurrentUser() override { return nullptr; }
    bool isSignedIn() override { return true; }
    void sendPasswordResetEmail(const String&, DatabaseListener*) override {}
    void signInAnonymously(DatabaseListener*) override { calls.push_back("signInAnonymously"); }
    void signInWithEmailAndPassword(const String&, const String&, DatabaseListener*) override {}
    void signInWithGoogle(const String&, DatabaseListener*) override {}
    void signOut() override { calls.push_back("signOut"); }
    void updateDisplayNameOfCurrentUser(const String&, DatabaseListener*) override {}
    void updateEmailOfCurrentUser(const String&, const String&, DatabaseListener*) override {}

    std::shared_ptr<User> lastUser;
};

class Manager : public DatabaseManagerCommon {
public:
    std::shared_ptr<DatabaseHandlerCommon> getHandler() override { return handler; }
    std::shared_ptr<FakeHandler> handler;
};

class Failures : public DatabaseListener, public DatabaseReadListener {
public:
    void onDatabaseOperationSuccess() override { lines.push_back("success"); }
    void onDatabaseOperationFail(const String& code, const String& message) override {
        lines.push_back((code.isNull() ? "no code" : code.toUtf8()) + ": " + message.toUtf8());
    }
    void onDatabaseOperationRetrievedItems(const DatabaseItems& items) override {
        lines.push_back("items " + std::to_string(items.size()));
    }
    std::vector<std::string> lines;
};

TEST(DatabaseManagerCommonTest, WithoutAHandlerEveryListenerHearsARefusalAtOnce) {
    Manager manager;
    Failures heard;
    EXPECT_TRUE(manager.addNewItem(u"notes", u"n1", {}, &heard).isNull());
    manager.addUser(u"users", nullptr, &heard);
    manager.readItemsInRange(u"notes", u"date", u"a", u"z", true, &heard);
    manager.signInAnonymously(&heard);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"no code: Unable to add item: database is not enabled.",
                                                     "no code: Unable to add user: database is not enabled.",
                                                     "no code: Unable to read items: database is not enabled.",
                                                     "no code: Unable to sign in: database is not enabled."}));
    // Without listeners the refusals are silent; the answers fall back.
    EXPECT_TRUE(manager.addNewItem(u"notes", u"n1", {}, nullptr).isNull());
    manager.addUser(u"users", nullptr, nullptr);
    manager.signOut();
    EXPECT_FALSE(manager.isSignedIn());
    EXPECT_TRUE(manager.getCurrentUserId().isNull());
}

TEST(DatabaseManagerCommonTest, WithAHandlerArgumentsAndAnswersPassUnchanged) {
    Manager manager;
    manager.handler = std::make_shared<FakeHandler>();
    Failures heard;
    EXPECT_EQ(manager.addNewItem(u"notes", u"n1", {{u"text", std::any(String(u"x"))}}, &heard), u"new-id");
    auto owner = std::make_shared<int>(0);
    // The user is only passed on, never read: a pointer that shares the owner stands for one.
    std::shared_ptr<User> user(owner, reinterpret_cast<User*>(owner.get()));
    manager.addUser(u"users", user, &heard);
    manager.readItemsInRange(u"notes", u"date", u"2026-01", u"2026-12", false, &heard);
    manager.signInAnonymously(&heard);
    manager.signOut();
    EXPECT_TRUE(manager.isSignedIn());
    EXPECT_EQ(manager.getCurrentUserId(), u"u1");
    EXPECT_EQ(manager.handler->calls,
              (std::vector<std::string>{"addNewItem notes n1 1", "addUser users", "read notes date 2026-01 2026-12 false",
                                        "signInAnonymously", "signOut"}));
    EXPECT_EQ(manager.handler->lastUser, user);
    EXPECT_TRUE(heard.lines.empty());
}

TEST(DatabaseManagerCommonTest, RecordsKeepTheirMapsAndUsersNeedRealNames) {
    DatabaseItems items;
    std::vector<std::shared_ptr<DatabaseItem::Values>> maps;
    for (int i = 0; i < 3; ++i) {
        maps.push_back(std::make_shared<DatabaseItem::Values>());
        items.add(String(u"k").appendNumber(i), maps.back());
    }
    ASSERT_EQ(items.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(items.get(i)->getKey(), String(u"k").appendNumber(i));
        EXPECT_EQ(items.get(i)->getValues(), maps[static_cast<std::size_t>(i)]);
    }

    DatabaseUser user;
    for (const String& name : {String(), String(u""), String(u"  ")}) {
        user.setDisplayName(name);
        EXPECT_FALSE(user.hasDisplayName());
    }
    user.setDisplayName(u"Ana");
    user.setEmailAddress(u"\u00A0"); // a no-break space is content
    EXPECT_TRUE(user.hasDisplayName());
    EXPECT_TRUE(user.hasEmailAddress());
    EXPECT_EQ(DatabaseError::ERROR_EMAIL_ALREADY_IN_USE, u"ERROR_EMAIL_ALREADY_IN_USE");
}

} // namespace
} // namespace common
