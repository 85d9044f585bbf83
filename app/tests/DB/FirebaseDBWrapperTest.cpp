// The remote database over the cloud framework's class: without the class every operation that
// waits for an answer gets one at once (an error, code 255) so that no screen waits forever;
// with it, answers arrive on the main queue, never inside the call, and the reset e-mail's
// answer carries the class's own code.

#include "../ApplicationCommon/PluginTestSupport.h"

#include "DB/FirebaseDBWrapper.h"
#include "ApplicationCommon/PluginInterfaces.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using app::DBErrors;
using app::FirebaseDBWrapper;
using common::String;

class FirebaseDBWrapperTest : public ::testing::Test {
protected:
    // The manual queue holds each posted answer until runPending, which lets a test look at the
    // state between the call and its answer. TearDown removes the pointer while the queue still
    // exists, since the members are destroyed only afterwards.
    void SetUp() override { platform::setMainQueue(&queue); }
    void TearDown() override { platform::setMainQueue(nullptr); }
    platform::ManualMainQueue queue;
    FirebaseDBWrapper remote;
};

TEST_F(FirebaseDBWrapperTest, WithoutTheCloudClassEveryWaitingOperationFailsAtOnceWithCode255) {
    std::vector<std::string> answered;
    std::vector<std::int64_t> codes;
    // The name is captured by value because this parameter is gone by the time the answer runs.
    // The two lists are captured by reference and must outlive runPending.
    auto code = [&](const char* name) {
        return [&, name](FirebaseDBWrapper::Error error, std::int64_t value) {
            if (error) answered.push_back(name);
            // The code is noted even when no error came, so a false success would still show up in
            // the list of codes.
            codes.push_back(value);
        };
    };
    auto userCode = [&](const char* name) {
        return [&, name](String id, FirebaseDBWrapper::Error error, std::int64_t value) {
            if (error && id.isEmpty()) answered.push_back(name);
            codes.push_back(value);
        };
    };
    remote.signInAnonymously([&](String id, FirebaseDBWrapper::Error error) {
        if (error && id.isEmpty()) answered.push_back("signInAnonymously");
    });
    // The new user's id is returned at once and is empty on failure, while the error arrives later
    // through the callback like the others.
    EXPECT_EQ(remote.addUser(u"/users", u"", {{u"name", u"x"}}, [&](FirebaseDBWrapper::Error error) {
        if (error) answered.push_back("addUser");
    }), u"");
    remote.readItemsInRange(u"/a", u"syncDate", u"1", u"2", [&](FirebaseDBWrapper::Records records, FirebaseDBWrapper::Error error) {
        if (error && records.empty()) answered.push_back("readItemsInRange");
    });
    remote.addNewItem(u"/a", u"1", {}, [&](FirebaseDBWrapper::Error error) {
        if (error) answered.push_back("addNewItem");
    });
    remote.signInUser(u"a@b.cd", u"pw", userCode("signInUser"));
    remote.createUser(u"a@b.cd", u"pw", userCode("createUser"));
    remote.updateDisplayName(u"A", code("updateDisplayName"));
    remote.updateEmailAddress(u"a@b.cd", u"pw", code("updateEmailAddress"));
    remote.deleteUser(u"pw", u"/authenticated-users", code("deleteUser"));
    remote.sendPasswordResetEmail(u"a@b.cd", code("sendPasswordResetEmail"));
    remote.updatePassword(u"new", u"old", code("updatePassword"));
    EXPECT_TRUE(answered.empty()) << "answers come on the main queue, not inside the call";
    queue.runPending();
    // The names must come back in the order of the calls, so the answers keep their order in the
    // queue. An operation that never answered would be missing here.
    EXPECT_EQ(answered, (std::vector<std::string>{"signInAnonymously", "addUser", "readItemsInRange", "addNewItem",
                                                  "signInUser", "createUser", "updateDisplayName", "updateEmailAddress",
                                                  "deleteUser", "sendPasswordResetEmail", "updatePassword"}));
    // Seven of the eleven operations report a code: signing in, creating a user and the five that
    // use code(). The other four answer with the error alone.
    EXPECT_EQ(codes, std::vector<std::int64_t>(7, DBErrors::Other));
    EXPECT_FALSE(remote.isSignedIn());
    EXPECT_FALSE(remote.signOutUser());
    EXPECT_EQ(remote.getCurrentUser(), u"");
    EXPECT_EQ(remote.getCurrentUserId(), u"");
}

/// A cloud class that answers inside the call, as a service answering on its own thread might
/// before the caller returns.
class InstantCloud : public platform::RegisteredObject,
                     public app::ISigninUser,
                     public app::ISendPasswordResetEmail,
                     public app::ITranslateError {
public:
    // The failure carries two numbers, one inside the error and one as the code argument. The test
    // expects the code argument, 4, and not 17009.
    void signinUserWithEmail(const String&, const String& password, app::UserIdCodeCompletion completion) override {
        if (password == u"right") {
            completion(u"uid-1", std::nullopt, 0);
        } else {
            completion(u"", app::PluginError{u"INVALID_PASSWORD", 17009, app::AuthErrorDomain}, DBErrors::WrongPassword);
        }
    }
    // This answer has an error but no code of its own, so the wrapper has to get the number from
    // translateError. That is why the caller sees 2 and not 17011.
    void sendPasswordResetEmail(const String&, app::ErrorCompletion completion) override {
        completion(app::PluginError{u"EMAIL_NOT_FOUND", 17011, app::AuthErrorDomain});
    }
    std::int32_t translateError(const app::OptionalError& error) override { return error ? 2 : 0; }
};

TEST_F(FirebaseDBWrapperTest, AnswersOfTheCloudClassComeOnTheMainQueueWithTheirCodes) {
    // The fixture built the wrapper before this registration, so the wrapper must look the class
    // up when it is used and not when it is constructed.
    plugintest::ScopedClass cloud{u"cloudbridgeDatabase", plugintest::factoryOf<InstantCloud>()};
    std::vector<std::string> seen;
    for (const char16_t* password : {u"right", u"wrong"}) {
        remote.signInUser(u"a@b.cd", password, [&](String id, FirebaseDBWrapper::Error error, std::int64_t code) {
            seen.push_back(id.toUtf8() + "|" + (error ? error->toUtf8() : "") + "|" + std::to_string(code));
        });
    }
    remote.sendPasswordResetEmail(u"a@b.cd", [&](FirebaseDBWrapper::Error error, std::int64_t code) {
        seen.push_back(std::string("reset|") + (error ? error->toUtf8() : "") + "|" + std::to_string(code));
    });
    EXPECT_TRUE(seen.empty());
    // The calls are made on the main thread itself, so being there already is no reason for the
    // wrapper to answer at once; the callback must still wait for the queue.
    EXPECT_TRUE(queue.isMainThread());
    queue.runPending();
    // An answer without an error leaves the middle field empty, hence "uid-1||0". A refused
    // sign-in has an empty id in front instead.
    EXPECT_EQ(seen, (std::vector<std::string>{"uid-1||0", "|INVALID_PASSWORD|4", "reset|EMAIL_NOT_FOUND|2"}));
}

}  // namespace
