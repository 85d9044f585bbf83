// The digest's upload over real HTTP to a loopback receiver that checks every signature itself:
// the identity pool's two calls, the signed PUT of "f1/<UUID>.json" (content type and member
// order read back), credentials kept between uploads, and refusals that lose nothing.
#include "../support/ScopedDefaults.h"
#include "../support/TempDataHome.h"
#include "StorageReceiver.h"
#include "StoredDigestChecks.h"

#include "analytics/S3DigestEventManager.h"
#include "analytics/S3TransferClient.h"
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>


namespace app {
namespace {

using namespace std::chrono_literals;
using common::String;

// Uploads over HTTP to a child process that plays both the identity service and the object store.
// Answers arrive through the main queue, which is turned by hand here, so each wait runs mQueue
// until a flag changes or the tries run out. A case lets the digest manager upload or calls the
// client directly through upload(), then reads back over the receiver's /_objects and /_log paths
// what was stored and which calls came in.
class S3TransferClientTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setMainQueue(&mQueue); }
    void TearDown() override {
        S3TransferClient::unregisterAll();
        // mQueue is destroyed with the fixture, so the global pointer to it is cleared first.
        platform::setMainQueue(nullptr);
    }
    /// Runs the main queue until the flag is set (bounded).
    void runUntil(const bool& done) {
        // At most 300 waits of 100 ms, so about 30 seconds when nothing arrives.
        for (int i = 0; i < 300 && !done; ++i) mQueue.waitAndRun(100ms);
        ASSERT_TRUE(done) << "no answer from the receiver";
    }
    std::shared_ptr<common::JsonArray> fetch(const StorageReceiver& receiver, const std::string& path) {
        platform::HttpRequest request;
        request.url = receiver.url(path);
        std::string body;
        bool done = false;
        // The callback writes to locals by reference, which is why fetch() waits for the answer
        // before it uses them.
        platform::HttpClient::current().send(request, [&](const platform::HttpResult& result) {
            body = result.body;
            done = true;
        });
        runUntil(done);
        common::JsonParser parser;
        return parser.parseArray(String::fromUtf8(body));
    }
    std::string upload(S3TransferClient& client, const std::string& data, const std::string& key) {
        // Success is an empty error, so the text starts non-empty: an upload that never answered
        // cannot pass for a stored one.
        std::string error = "not finished";
        bool done = false;
        client.uploadData(data, "digests", key, "application/json", {}, [&](const std::string& e) {
            error = e;
            done = true;
        });
        runUntil(done);
        return error;
    }

    platform::ManualMainQueue mQueue;
};

TEST_F(S3TransferClientTest, ADigestLandsUnderANewKeyWithItsTypeAndMemberOrder) {
    StorageReceiver receiver;
    ASSERT_NE(receiver.port(), 0);
    TempDataHome home;
    ScopedDefaults defaults;
    S3DigestEventManager manager;
    manager.isConnected = [] { return true; };
    // No uploader is set in this case; the endpoints go in before registerProvider(), so the
    // manager's own transfer client talks to the receiver.
    manager.setEndpoints({receiver.url("/identity/"), receiver.url("")});
    manager.onInitialize(u"digest-1", u"digests", u"1440", u"eu-west-1:pool-1");
    manager.registerProvider();
    // JHN goes out at once as the first run. Its upload is waited for before ROM is handled, so
    // ROM falls into the new period and stays queued.
    for (const char16_t* book : {u"JHN", u"ROM"}) {
        manager.handleEvent(u"wk_screen_view", {{u"screenName", platform::Value(String(book))}});
        for (int i = 0; i < 300 && manager.isUploading(); ++i) mQueue.waitAndRun(100ms);
        ASSERT_FALSE(manager.isUploading());
    }
    EXPECT_EQ(manager.getQueue().size(), 1u) << "the stored digest's entries left; the later view waits";
    auto objects = fetch(receiver, "/_objects");
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 1);
    auto object = objects->getAsJsonObject(0);
    EXPECT_EQ(object->getValueAsString(u"bucket"), u"digests");
    expectStoredDigest(*object);
}

TEST_F(S3TransferClientTest, CredentialsServeLaterUploadsAndEachObjectHasItsOwnKey) {
    StorageReceiver receiver;
    ASSERT_NE(receiver.port(), 0);
    S3TransferClient client("eu-west-1", "eu-west-1:pool-1", {receiver.url("/identity/"), receiver.url("")});
    EXPECT_EQ(upload(client, "{\"a\":1}", "f1/one.json"), "");
    // The accented letter takes two bytes in UTF-8, so the body read back below also shows that
    // text outside ASCII arrives unchanged.
    EXPECT_EQ(upload(client, "{\"b\":\"\u00e9\"}", "f1/two.json"), "");
    auto log = fetch(receiver, "/_log");
    ASSERT_TRUE(log);
    std::vector<std::string> calls;
    for (int i = 0; i < log->size(); ++i) calls.push_back(log->get(i).getString().toUtf8());
    // The two identity calls appear once. Without kept credentials they would come again before
    // the second PUT, making six entries instead of four.
    EXPECT_EQ(calls, (std::vector<std::string>{"AWSCognitoIdentityService.GetId",
                                                "AWSCognitoIdentityService.GetCredentialsForIdentity",
                                                "PUT /digests/f1/one.json", "PUT /digests/f1/two.json"}));
    auto objects = fetch(receiver, "/_objects");
    ASSERT_EQ(objects->size(), 2);
    EXPECT_EQ(objects->getAsJsonObject(1)->getValueAsString(u"body"), u"{\"b\":\"\u00e9\"}");
}

TEST_F(S3TransferClientTest, RefusalsAreReportedAndStoreNothing) {
    {
        // Started this way, the receiver answers the PUT with 403, so the refusal comes from the
        // store after the identity calls have succeeded.
        StorageReceiver receiver({"RECEIVER_WRONG_SECRET=1"});
        ASSERT_NE(receiver.port(), 0);
        S3TransferClient client("eu-west-1", "eu-west-1:pool-1", {receiver.url("/identity/"), receiver.url("")});
        const std::string error = upload(client, "{}", "f1/x.json");
        EXPECT_NE(error.find("403"), std::string::npos) << error;
        EXPECT_EQ(fetch(receiver, "/_objects")->size(), 0);
        // Here the refusal comes a step earlier, from the identity service, and its error name has
        // to reach the caller.
        S3TransferClient unknownPool("eu-west-1", "eu-west-1:other", {receiver.url("/identity/"), receiver.url("")});
        const std::string poolError = upload(unknownPool, "{}", "f1/y.json");
        EXPECT_NE(poolError.find("ResourceNotFoundException"), std::string::npos) << poolError;
    }
    // With no region and no endpoints the client must still call back, with some error text.
    S3TransferClient noRegion("", "pool-without-region", {});
    EXPECT_NE(upload(noRegion, "{}", "f1/z.json"), "");
}

TEST_F(S3TransferClientTest, AFailedPutKeepsTheDigestsEventsQueued) {
    // This setting makes the receiver refuse the first PUT and take the next.
    StorageReceiver receiver({"RECEIVER_FAIL_PUTS=1"});
    ASSERT_NE(receiver.port(), 0);
    TempDataHome home;
    ScopedDefaults defaults;
    // Declared before the manager, whose clock function refers to it.
    double clock = 1'750'000'000;
    S3DigestEventManager manager;
    manager.now = [&clock] { return Date(clock); };
    manager.isConnected = [] { return true; };
    manager.setEndpoints({receiver.url("/identity/"), receiver.url("")});
    manager.onInitialize(u"digest-2", u"digests", u"60", u"eu-west-1:pool-1");
    manager.registerProvider();
    auto send = [&](const char16_t* book) {
        manager.handleEvent(u"wk_screen_view", {{u"screenName", platform::Value(String(book))}});
        for (int i = 0; i < 300 && manager.isUploading(); ++i) mQueue.waitAndRun(100ms);
    };
    send(u"JHN");
    // The first-run mark and JHN.
    EXPECT_EQ(manager.getQueue().size(), 2u) << "the refused digest's events stay";
    // One minute past the period of 60, so ROM starts the second try.
    clock += 61 * 60;
    send(u"ROM");
    EXPECT_EQ(manager.getQueue().size(), 0u);
    auto objects = fetch(receiver, "/_objects");
    ASSERT_EQ(objects->size(), 1);
    // One object after two PUTs, and it carries the first run from the refused digest.
    EXPECT_NE(objects->getAsJsonObject(0)->getValueAsString(u"body").toUtf8().find("firstRun"), std::string::npos);
}

}  // namespace
}  // namespace app
