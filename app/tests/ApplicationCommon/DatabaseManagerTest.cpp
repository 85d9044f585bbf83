/*
 * Checks that DatabaseManager finds a plug-in class by package name, forwards each operation to it
 * and hands back its results. A fake database class records the calls it gets and answers through
 * completions, while its state sits in static members because the manager makes a new instance for
 * each call. One table of all operations is run against three situations: no class registered, an
 * object that answers nothing, and the full fake. The remaining tests look at single results, at
 * completions that are held back and at what reaches the log.
 */
#include "app/ApplicationCommon/DatabaseManager.h"

#include "PluginTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using app::DatabaseManager;
using app::OptionalError;
using app::RecordFields;
using plugintest::LogCapture;
using plugintest::ScopedClass;

namespace {

// The service client the plug-in wraps: state lives here, not in plug-in instances.
struct FakeService {
    // An empty string means that nobody is signed in; isSignedin below tests just that.
    inline static common::String signedInUser;
    // Counted in the constructor of FakeCloudDatabase, which lets tests see how many objects the
    // manager created.
    inline static int instancesMade = 0;
    // One entry per recorded message: its name first, then its arguments in the order the message
    // declares them. Sign-out and the questions about the current user are not recorded.
    inline static std::vector<std::vector<common::String>> calls;
    // When false, the fake still records calls and changes state but keeps silent, so a completion
    // that runs anyway must come from the manager.
    inline static bool callCompletions = true;

    // Static members outlive a test, so each one has to be put back here; a new member needs its
    // line too, or its value leaks into the next test.
    static void reset() {
        signedInUser = common::String();
        instancesMade = 0;
        calls.clear();
        callCompletions = true;
    }
};

// Stands in for the cloud framework's database class: answers every message, records the
// arguments in the order it received them and answers through the completions.
class FakeCloudDatabase : public platform::RegisteredObject, public app::ICloudDatabase {
public:
    FakeCloudDatabase() { ++FakeService::instancesMade; }

    void signinAnonymously(app::UserIdCompletion completion) override {
        record({u"signinAnonymously"});
        // The user is stored before the completion runs, so a callback that asks for the current
        // user already sees the new one.
        FakeService::signedInUser = u"anon-1";
        if (FakeService::callCompletions) completion(u"anon-1", std::nullopt);
    }
    void signinUserWithEmail(const common::String& email, const common::String& password,
                             app::UserIdCodeCompletion completion) override {
        record({u"signinUserWithEmail", email, password});
        // Only the password "right" signs in. Any other one reports an error with code 3 and
        // leaves signedInUser as it was.
        if (password != u"right") {
            if (FakeService::callCompletions) completion(u"", app::PluginError{u"wrong password", 17009, app::AuthErrorDomain}, 3);
            return;
        }
        FakeService::signedInUser = u"user-7";
        if (FakeService::callCompletions) completion(u"user-7", std::nullopt, 0);
    }
    void createUserWithEmail(const common::String& email, const common::String& password,
                             app::UserIdCodeCompletion completion) override {
        // Unlike the sign-in calls, this leaves signedInUser alone, so creating a user does not
        // sign anyone in here.
        record({u"createUserWithEmail", email, password});
        if (FakeService::callCompletions) completion(u"new-user", std::nullopt, 0);
    }
    bool isSignedin() override { return !FakeService::signedInUser.isEmpty(); }
    bool signOutUser() override {
        FakeService::signedInUser = common::String();
        return true;
    }
    common::String getCurrentUserId() override { return FakeService::signedInUser; }
    common::String getCurrentUser() override {
        return u"{\"uid\":\"" + FakeService::signedInUser + u"\",\"email\":\"\",\"name\":\"\"}";
    }
    common::String addUser(const common::String& userId, const common::String& parentPath,
                           const RecordFields& userFields, app::ErrorCompletion completion) override {
        // Only the name field is recorded, so the fields passed in must contain one.
        record({u"addUser", userId, parentPath, userFields.at(u"name")});
        if (FakeService::callCompletions) completion(std::nullopt);
        // An empty id asks for a generated key; a given id comes back unchanged. The return value
        // does not depend on callCompletions.
        return userId.isEmpty() ? common::String(u"generated-key") : userId;
    }
    common::String addNewItemAtPath(const common::String& path, const common::String& id, const RecordFields& fields,
                                    app::ErrorCompletion completion) override {
        // Needs a text field, just as addUser needs a name; the shared fields in allOperations
        // therefore hold both.
        record({u"addNewItemAtPath", path, id, fields.at(u"text")});
        if (FakeService::callCompletions) completion(std::nullopt);
        return id.isEmpty() ? common::String(u"item-key") : id;
    }
    void updatateDisplayNameOfCurrentUser(const common::String& displayName, app::ErrorCodeCompletion completion) override {
        record({u"updatateDisplayNameOfCurrentUser", displayName});
        if (FakeService::callCompletions) completion(std::nullopt, 0);
    }
    void updateEmailAddress(const common::String& email, const common::String& password,
                            app::ErrorCodeCompletion completion) override {
        record({u"updateEmailAddress", email, password});
        if (FakeService::callCompletions) completion(std::nullopt, 0);
    }
    void deleteUserWithPassword(const common::String& password, const common::String& path,
                                app::ErrorCodeCompletion completion) override {
        // Password before path. Both are plain strings, so the compiler would not notice a swap;
        // the recorded order is what reveals it.
        record({u"deleteUserWithPassword", password, path});
        // This operation reports failure whatever the password, so callers of the fake must not
        // expect a deletion to succeed.
        if (FakeService::callCompletions) completion(app::PluginError{u"requires recent login", 17014, app::AuthErrorDomain}, 8);
    }
    void sendPasswordResetEmail(const common::String& email, app::ErrorCompletion completion) override {
        record({u"sendPasswordResetEmail", email});
        if (FakeService::callCompletions) completion(std::nullopt);
    }
    void updatePassword(const common::String& newPassword, const common::String& currentPassword,
                        app::ErrorCodeCompletion completion) override {
        record({u"updatePassword", newPassword, currentPassword});
        if (FakeService::callCompletions) completion(std::nullopt, 0);
    }
    void readItemsInRangeWithPath(const common::String& path, const common::String& key,
                                  const common::String& startRange, const common::String& endRange,
                                  app::RecordsCompletion completion) override {
        record({u"readItemsInRangeWithPath", path, key, startRange, endRange});
        // One fixed record with a text and a number, returned whatever path, key or range was
        // asked for.
        platform::ValueDictionary record{{u"id", platform::Value(u"c1")}, {u"score", platform::Value(3)}};
        if (FakeService::callCompletions) completion({record}, std::nullopt);
    }

private:
    // Takes the list by value and moves it into calls, which keeps its own copy after the plug-in
    // instance is gone.
    static void record(std::vector<common::String> call) { FakeService::calls.push_back(std::move(call)); }
};

// Answers one message only.
class SignedInQuestionOnly : public platform::RegisteredObject, public app::IIsSignedin {
public:
    // Derives from the single-message interface instead of ICloudDatabase, so a lookup for another
    // message on this object finds nothing.
    bool isSignedin() override { return true; }
};

// The manager appends "Database" to this name, so the class has to be registered as
// cloudbridgeDatabase to be found.
const common::String kPackage = u"cloudbridge";

// Every operation with its arguments, reporting how many completions ran and the result text
// ("" for operations without a result, "true"/"false" for the questions).
struct Operation {
    const char* name;
    // The completions counter is passed by reference and captured by the callbacks. It must
    // outlive each callback, which holds here because the fake calls completions before its method
    // returns.
    std::function<std::string(const DatabaseManager&, int& completions)> run;
};

// Shared by the tests that must hold for every operation. A new manager method belongs in this
// list, and in the expected calls further down if the fake records it. The order matters there,
// since calls are compared as one sequence.
std::vector<Operation> allOperations() {
    auto text = [](const common::String& s) { return s.toUtf8(); };
    // One set of fields serves both addUser, which reads name, and addNewItem, which reads text.
    // The lambdas copy it, as they outlive this function.
    const RecordFields fields{{u"name", u"Ana"}, {u"text", u"note"}};
    return {
        {"signinAnonymously", [](const DatabaseManager& m, int& n) {
             m.signinAnonymously(kPackage, [&n](const common::String&, const OptionalError&) { ++n; });
             return std::string();
         }},
        {"signinUser", [](const DatabaseManager& m, int& n) {
             m.signinUser(kPackage, u"a@b.c", u"right", [&n](const common::String&, const OptionalError&, std::int64_t) { ++n; });
             return std::string();
         }},
        {"createUser", [](const DatabaseManager& m, int& n) {
             m.createUser(kPackage, u"a@b.c", u"pw", [&n](const common::String&, const OptionalError&, std::int64_t) { ++n; });
             return std::string();
         }},
        {"isSignedin", [](const DatabaseManager& m, int&) { return std::string(m.isSignedin(kPackage) ? "true" : "false"); }},
        {"signOutUser", [](const DatabaseManager& m, int&) { return std::string(m.signOutUser(kPackage) ? "true" : "false"); }},
        {"getCurrentUserId", [text](const DatabaseManager& m, int&) { return text(m.getCurrentUserId(kPackage)); }},
        {"getCurrentUser", [text](const DatabaseManager& m, int&) { return text(m.getCurrentUser(kPackage)); }},
        {"addUser", [text, fields](const DatabaseManager& m, int& n) {
             return text(m.addUser(kPackage, u"", u"users", fields, [&n](const OptionalError&) { ++n; }));
         }},
        {"addNewItem", [text, fields](const DatabaseManager& m, int& n) {
             return text(m.addNewItem(kPackage, u"items", u"", fields, [&n](const OptionalError&) { ++n; }));
         }},
        {"updatateDisplayName", [](const DatabaseManager& m, int& n) {
             m.updatateDisplayName(kPackage, u"Ana", [&n](const OptionalError&, std::int64_t) { ++n; });
             return std::string();
         }},
        {"updateEmailAddress", [](const DatabaseManager& m, int& n) {
             m.updateEmailAddress(kPackage, u"a@b.c", u"pw", [&n](const OptionalError&, std::int64_t) { ++n; });
             return std::string();
         }},
        {"deleteUser", [](const DatabaseManager& m, int& n) {
             // The manager takes the path first and the password second, the reverse of the
             // message it sends.
             m.deleteUser(kPackage, u"users", u"pw", [&n](const OptionalError&, std::int64_t) { ++n; });
             return std::string();
         }},
        {"sendPasswordResetEmail", [](const DatabaseManager& m, int& n) {
             // The callback given to the manager takes an error and a code, while the plug-in's
             // completion for this message carries an error alone, so the manager has to bridge
             // the two.
             m.sendPasswordResetEmail(kPackage, u"a@b.c", [&n](const OptionalError&, std::int64_t) { ++n; });
             return std::string();
         }},
        {"updatePassword", [](const DatabaseManager& m, int& n) {
             m.updatePassword(kPackage, u"new", u"old", [&n](const OptionalError&, std::int64_t) { ++n; });
             return std::string();
         }},
        {"readItemsInRange", [](const DatabaseManager& m, int& n) {
             m.readItemsInRange(kPackage, u"scores", u"score", u"1", u"9",
                                [&n](const std::vector<platform::ValueDictionary>&, const OptionalError&) { ++n; });
             return std::string();
         }},
    };
}

class DatabaseManagerTest : public ::testing::Test {
protected:
    // Runs before each test, so a test may change FakeService freely without restoring it.
    void SetUp() override { FakeService::reset(); }
    DatabaseManager mManager;
};

}  // namespace

// No class is registered here, so the lookup itself fails. The manager must still return normally
// from each operation, and the log must show the name it looked for.
TEST_F(DatabaseManagerTest, WithoutThePluginClassResultsAreDefaultsAndCompletionsNeverRun) {
    LogCapture log;
    for (const auto& op : allOperations()) {
        int completions = 0;
        const std::string result = op.run(mManager, completions);
        // An empty text covers operations without a result as well as empty strings; "false" is
        // the default of the two yes-or-no calls.
        EXPECT_TRUE(result.empty() || result == "false") << op.name << " gave " << result;
        EXPECT_EQ(completions, 0) << op.name;
    }
    EXPECT_TRUE(log.contains("[DatabaseManager] ClassName=cloudbridgeDatabase")) << log.text();
}

TEST_F(DatabaseManagerTest, ObjectThatDoesNotAnswerGetsNothingSent) {
    // Here the class exists and an object can be made, but it supports none of the messages. The
    // outcome must equal that of a missing class.
    ScopedClass silent(u"cloudbridgeDatabase", plugintest::factoryOf<plugintest::SilentObject>());
    for (const auto& op : allOperations()) {
        int completions = 0;
        const std::string result = op.run(mManager, completions);
        EXPECT_TRUE(result.empty() || result == "false") << op.name << " gave " << result;
        EXPECT_EQ(completions, 0) << op.name;
    }
}

// The object answers isSignedin and nothing else. The first call must get through although the
// other two fall back to an empty text and false, so support is checked per message and not once
// for the whole object.
TEST_F(DatabaseManagerTest, EachMessageIsItsOwnCapability) {
    ScopedClass partial(u"cloudbridgeDatabase", plugintest::factoryOf<SignedInQuestionOnly>());
    EXPECT_TRUE(mManager.isSignedin(kPackage));
    EXPECT_EQ(mManager.getCurrentUser(kPackage), common::String(u""));
    EXPECT_FALSE(mManager.signOutUser(kPackage));
}

TEST_F(DatabaseManagerTest, ForwardsEveryMessageWithItsArgumentsInTheMessagesOrder) {
    ScopedClass database(u"cloudbridgeDatabase", plugintest::factoryOf<FakeCloudDatabase>());
    const auto operations = allOperations();
    for (const auto& op : operations) {
        int completions = 0;
        // Results and completion counts are ignored in this test; only what the fake recorded is
        // compared.
        op.run(mManager, completions);
    }
    // Eleven entries for fifteen operations, because the fake does not record isSignedin,
    // signOutUser, getCurrentUserId and getCurrentUser.
    const std::vector<std::vector<common::String>> expected{
        {u"signinAnonymously"},
        {u"signinUserWithEmail", u"a@b.c", u"right"},
        {u"createUserWithEmail", u"a@b.c", u"pw"},
        {u"addUser", u"", u"users", u"Ana"},
        {u"addNewItemAtPath", u"items", u"", u"note"},
        {u"updatateDisplayNameOfCurrentUser", u"Ana"},
        {u"updateEmailAddress", u"a@b.c", u"pw"},
        {u"deleteUserWithPassword", u"pw", u"users"},  // password first, then the path
        {u"sendPasswordResetEmail", u"a@b.c"},
        {u"updatePassword", u"new", u"old"},
        {u"readItemsInRangeWithPath", u"scores", u"score", u"1", u"9"},
    };
    EXPECT_EQ(FakeService::calls, expected);
    // The unrecorded operations count here too: fifteen operations must have made fifteen objects.
    EXPECT_EQ(FakeService::instancesMade, static_cast<int>(operations.size()));  // a new instance per call
}

TEST_F(DatabaseManagerTest, ResultsAndCompletionValuesComeFromThePlugin) {
    ScopedClass database(u"cloudbridgeDatabase", plugintest::factoryOf<FakeCloudDatabase>());
    common::String userId;
    OptionalError error;
    // Starts at a value the fake never reports, so the 3 expected below can only have come through
    // the completion.
    std::int64_t code = -1;
    mManager.signinUser(kPackage, u"a@b.c", u"wrong", [&](const common::String& id, const OptionalError& e, std::int64_t c) {
        userId = id;
        error = e;
        code = c;
    });
    EXPECT_EQ(userId, common::String(u""));
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->code, 17009);
    EXPECT_EQ(code, 3);
    // The refused password must not have left a signed-in user behind.
    EXPECT_FALSE(mManager.isSignedin(kPackage));

    // The same variables are reused, so this also shows that success clears the earlier error and
    // replaces the empty id.
    mManager.signinUser(kPackage, u"a@b.c", u"right", [&](const common::String& id, const OptionalError& e, std::int64_t) {
        userId = id;
        error = e;
    });
    EXPECT_EQ(userId, common::String(u"user-7"));
    EXPECT_FALSE(error.has_value());

    // Two questions, two instances, one signed-in user.
    const int before = FakeService::instancesMade;
    EXPECT_TRUE(mManager.isSignedin(kPackage));
    EXPECT_TRUE(mManager.isSignedin(kPackage));
    // The difference is taken because the two sign-in calls above have already made instances of
    // their own.
    EXPECT_EQ(FakeService::instancesMade, before + 2);
    EXPECT_EQ(mManager.getCurrentUserId(kPackage), common::String(u"user-7"));
    // The id is left empty, so the key made up by the plug-in must come back as the return value,
    // apart from the completion.
    EXPECT_EQ(mManager.addUser(kPackage, u"", u"users", {{u"name", u"Ana"}}, [](const OptionalError&) {}),
              common::String(u"generated-key"));

    std::vector<platform::ValueDictionary> records;
    // The records are copied out inside the callback, since the reference it receives need not
    // stay valid afterwards.
    mManager.readItemsInRange(kPackage, u"p", u"k", u"a", u"z",
                              [&](const std::vector<platform::ValueDictionary>& r, const OptionalError&) { records = r; });
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].at(u"id"), platform::Value(u"c1"));

    EXPECT_TRUE(mManager.signOutUser(kPackage));
    // Sign-out ran on one instance and this question runs on another, so the answer shows that the
    // state is shared.
    EXPECT_FALSE(mManager.isSignedin(kPackage));
}

TEST_F(DatabaseManagerTest, CompletionIsLeftToThePluginNeverCalledByTheManager) {
    ScopedClass database(u"cloudbridgeDatabase", plugintest::factoryOf<FakeCloudDatabase>());
    // Must be set inside the test, after SetUp, which turns it back on.
    FakeService::callCompletions = false;
    for (const auto& op : allOperations()) {
        int completions = 0;
        op.run(mManager, completions);
        EXPECT_EQ(completions, 0) << op.name;
    }
}

// Sends an address and a password through the manager and then searches the captured log for them,
// while the class name must still be there.
TEST_F(DatabaseManagerTest, LogNamesTheClassOnlyNeverCredentials) {
    ScopedClass database(u"cloudbridgeDatabase", plugintest::factoryOf<FakeCloudDatabase>());
    LogCapture log;
    // This password is not "right", so the refused sign-in is the path whose logging is checked.
    mManager.signinUser(kPackage, u"reader@example.org", u"S3cret!pw", [](const common::String&, const OptionalError&, std::int64_t) {});
    mManager.deleteUser(kPackage, u"users", u"S3cret!pw", [](const OptionalError&, std::int64_t) {});
    mManager.getCurrentUserId(kPackage);
    EXPECT_TRUE(log.contains("[DatabaseManager] ClassName=cloudbridgeDatabase"));
    for (const char* secret : {"S3cret!pw", "reader@example.org", "user-7"}) {
        EXPECT_FALSE(log.contains(secret)) << secret << " in " << log.text();
    }
}
