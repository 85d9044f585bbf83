// The digest's upload into a real S3 store: OpenStack Swift with its S3 interface and tempauth,
// started by the swift-fixture test fixture (KAV_SWIFT_DIR/store.json). The app's digest
// manager and transfer client, over the platform's libcurl client, take short-lived credentials
// from the project's identity-pool service (cloudbridge-service over the PostgreSQL fixture) and
// sign the PUT with libcurl's Signature Version 4 for the service's storage front, which checks
// it and puts the object into Swift under tempauth's "account:user" key (a key that never leaves
// the service). An independent client (boto3, s3_check.py) makes the bucket, reads the object
// back and signs PUTs of its own. A wrong store secret is refused by Swift, and the digest's
// events wait for the next try; expired and foreign credentials are refused beside fresh ones
// that are taken; of two identities putting one new key at once only one is stored; and each
// identity has its quota of objects and bytes.
#include "../support/CloudServiceProcess.h"
#include "../support/ScopedDefaults.h"
#include "../support/TempDataHome.h"
#include "StoredDigestChecks.h"

#include "analytics/S3DigestEventManager.h"
#include "analytics/S3TransferClient.h"
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/lang/Log.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/testing/ChildProcess.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace app {
namespace {

using namespace std::chrono_literals;
using common::String;

const char* const kPool = "eu-west-1:kav-digest-pool";

/// The store the fixture started: endpoint, region and tempauth's key and secret.
struct SwiftStore {
    std::string file;
    std::string endpoint;
    std::string region;
    std::string accessKey;
    std::string secret;
    std::string log;  // the store's swift.log
};

class SwiftStoreUploadTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (auto missing = testenv::missingVariable("KAV_SWIFT_DIR")) GTEST_SKIP() << *missing;
        if (auto missing = testsupport::CloudServiceProcess::unavailable()) GTEST_SKIP() << *missing;
        mStore.file = testenv::neededVariable("KAV_SWIFT_DIR") + "/store.json";
        std::ifstream in(mStore.file);
        ASSERT_TRUE(in) << "the Swift store fixture did not start: no " << mStore.file;
        common::JsonParser parser;
        auto store = parser.parse(String::fromUtf8(std::string(std::istreambuf_iterator<char>(in), {})));
        ASSERT_TRUE(store);
        mStore.endpoint = store->getValueAsString(u"endpoint").toUtf8();
        mStore.region = store->getValueAsString(u"region").toUtf8();
        mStore.accessKey = store->getValueAsString(u"accessKey").toUtf8();
        mStore.secret = store->getValueAsString(u"secret").toUtf8();
        mStore.log = store->getValueAsString(u"log").toUtf8();
        ASSERT_NE(mStore.accessKey.find(':'), std::string::npos) << "tempauth's key is account:user";
        platform::setMainQueue(&mQueue);
        common::Log::setSink([this](common::LogLevel level, const std::string& line) {
            std::lock_guard lock(mWarningsMutex);
            if (level >= common::LogLevel::Warning) mWarnings += line + "\n";
        });
    }
    void TearDown() override {
        if (HasFailure()) reportAnEndedStore();
        common::Log::setSink({});
        S3TransferClient::unregisterAll();
        platform::setMainQueue(nullptr);
    }

    /// A store that ended under the run fails every case after; the end of its log tells why
    /// (the fixture writes each part's exit status there as it ends them all).
    void reportAnEndedStore() const {
        std::ifstream in(mStore.log);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        if (text.find(" server ended with ") == std::string::npos) return;
        ADD_FAILURE() << "the Swift store has ended; the end of its log " << mStore.log << ":\n"
                      << text.substr(text.size() > 4000 ? text.size() - 4000 : 0);
    }
    /// Runs boto3 against the store; its standard output, or nothing when it failed.
    std::optional<std::string> s3Check(std::vector<std::string> arguments) const {
        const std::string root = testenv::sourceDir().string();
        std::vector<std::string> argv{"/usr/bin/python3", root + "/app/tests/analytics/s3_check.py",
                                      mStore.file};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return platform::testsupport::runProgram(argv, 60s);
    }
    /// A bucket of the case's own (the store lives as long as the test run).
    std::string makeBucket(const std::string& name) const {
        const std::string bucket = name + "-" + std::to_string(getpid());
        EXPECT_TRUE(s3Check({"make-bucket", bucket})) << "boto3 could not make " << bucket;
        return bucket;
    }
    /// The objects boto3 lists under "f1/" in the bucket, each read back.
    std::shared_ptr<common::JsonArray> readBack(const std::string& bucket) const {
        auto output = s3Check({"read", bucket, "f1/"});
        if (!output) return nullptr;
        common::JsonParser parser;
        return parser.parseArray(String::fromUtf8(*output));
    }
    /// The project's identity-pool service, holding the store's key with this secret, for the bucket.
    std::unique_ptr<testsupport::CloudServiceProcess> identityPool(const std::string& secret, const std::string& bucket,
                                                                   int port = 0, std::vector<std::string> more = {}) {
        auto service = std::make_unique<testsupport::CloudServiceProcess>();
        service->storageKeys = std::string(kPool) + "\n" + mStore.accessKey + "\n" + secret + "\n";
        service->port = port;
        service->arguments = {"--storage-endpoint", mStore.endpoint, "--storage-bucket", bucket};
        service->arguments.insert(service->arguments.end(), more.begin(), more.end());
        EXPECT_TRUE(service->start(CLOUDBRIDGE_SERVICE, "digest_upload_tests")) << service->log();
        return service;
    }
    std::unique_ptr<S3DigestEventManager> digestManager(const std::string& identityUrl, const std::string& bucket,
                                                        const String& period) {
        auto manager = std::make_unique<S3DigestEventManager>();
        manager->now = [this] { return Date(mClock); };
        manager->isConnected = [] { return true; };
        manager->setEndpoints({identityUrl + "/", identityUrl + "/s3"});
        manager->onInitialize(u"digest-swift", String::fromUtf8(bucket), period, String::fromUtf8(kPool));
        manager->registerProvider();
        return manager;
    }
    /// A screen view, then the main queue turned until an upload it started has finished.
    void screenView(S3DigestEventManager& manager, const char16_t* book) {
        manager.handleEvent(u"wk_screen_view", {{u"screenName", platform::Value(String(book))},
                                                {u"bookCol", platform::Value(String(u"C01"))},
                                                {u"bookId", platform::Value(String(book))},
                                                {u"chapter", platform::Value(String(u"3"))}});
        for (int i = 0; i < 600 && manager.isUploading(); ++i) mQueue.waitAndRun(100ms);
        ASSERT_FALSE(manager.isUploading()) << "the upload did not finish";
    }

    SwiftStore mStore;
    platform::ManualMainQueue mQueue;
    std::mutex mWarningsMutex;
    std::string mWarnings;  // warnings and errors logged, read on the main thread between uploads
    double mClock = 1'750'000'000;
};

TEST_F(SwiftStoreUploadTest, TheDigestLandsUnderANewKeyWithItsTypeAndMemberOrder) {
    const std::string bucket = makeBucket("digests");
    auto service = identityPool(mStore.secret, bucket);
    ASSERT_FALSE(service->url.empty());
    TempDataHome home;
    ScopedDefaults defaults;
    auto manager = digestManager(service->url, bucket, u"1440");
    screenView(*manager, u"JHN");
    screenView(*manager, u"ROM");
    EXPECT_EQ(mWarnings, "");
    EXPECT_EQ(manager->getQueue().size(), 1u) << "the stored digest's entries left; the later view waits";

    auto objects = readBack(bucket);
    ASSERT_TRUE(objects) << "boto3 could not list or read the bucket";
    ASSERT_EQ(objects->size(), 1);
    auto object = objects->getAsJsonObject(0);
    expectStoredDigest(*object);
    const std::string body = object->getValueAsString(u"body").toUtf8();
    EXPECT_NE(body.find("\"firstRun\":true"), std::string::npos) << body;
    EXPECT_EQ(body.find("ROM"), std::string::npos) << "the later view is not in this digest: " << body;
}

TEST_F(SwiftStoreUploadTest, AWrongSecretIsRefusedAndTheEventsGoWithTheNextTry) {
    const std::string bucket = makeBucket("refused");
    TempDataHome home;
    ScopedDefaults defaults;
    auto wrong = identityPool(mStore.secret + "x", bucket);
    ASSERT_FALSE(wrong->url.empty());
    const std::string identityUrl = wrong->url;
    auto manager = digestManager(identityUrl, bucket, u"60");
    screenView(*manager, u"JHN");
    EXPECT_NE(mWarnings.find("403"), std::string::npos) << "the refusal is reported: " << mWarnings;
    EXPECT_EQ(manager->getQueue().size(), 2u) << "the refused digest's events stay queued";
    auto none = readBack(bucket);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 0) << "nothing stored under a wrong secret";

    // The pool hands out the right secret from the same address; the next try carries the
    // refused digest (a first run's holds only that mark) and empties the queue.
    const int port = std::stoi(identityUrl.substr(identityUrl.rfind(':') + 1));
    wrong.reset();
    auto right = identityPool(mStore.secret, bucket, port);
    ASSERT_EQ(right->url, identityUrl);
    mWarnings.clear();
    mClock += 61 * 60;
    screenView(*manager, u"ROM");
    EXPECT_EQ(mWarnings, "");
    EXPECT_EQ(manager->getQueue().size(), 0u);
    auto objects = readBack(bucket);
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 1);
    const std::string body = objects->getAsJsonObject(0)->getValueAsString(u"body").toUtf8();
    EXPECT_NE(body.find("\"firstRun\":true"), std::string::npos) << "the refused first-run digest: " << body;
    EXPECT_NE(body.find("\"startTime\":\"20250615T1506Z\""), std::string::npos) << "the refused period's start: " << body;
}

// Before a large body libcurl asks for "100-continue" (a header it does not sign); the signed PUT
// still lands whole.
TEST_F(SwiftStoreUploadTest, AnObjectOverAMegabyteLandsWhole) {
    const std::string bucket = makeBucket("large");
    auto service = identityPool(mStore.secret, bucket);
    ASSERT_FALSE(service->url.empty());
    S3TransferClient client(mStore.region, kPool, {service->url + "/", service->url + "/s3"});
    const std::string data = "{\"startTime\":\"20250615T1506Z\",\"period\":1440,\"id\":\"large\",\"versionName\":\"1.0\","
                             "\"appName\":\"\",\"padding\":\"" + std::string(1'500'000, 'x') + "\u00e9\"}";
    std::string error = "not finished";
    bool done = false;
    client.uploadData(data, bucket, "f1/large.json", "application/json", {}, [&](const std::string& e) {
        error = e;
        done = true;
    });
    for (int i = 0; i < 600 && !done; ++i) mQueue.waitAndRun(100ms);
    ASSERT_TRUE(done) << "the upload did not finish";
    EXPECT_EQ(error, "");
    auto objects = readBack(bucket);
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 1);
    EXPECT_EQ(objects->getAsJsonObject(0)->getValueAsString(u"size").toUtf8(), std::to_string(data.size()));
    EXPECT_TRUE(objects->getAsJsonObject(0)->getValueAsString(u"body").toUtf8() == data) << "the body differs";
}

// The pool's credentials last as long as they say and serve only the service that made them:
// once expired they are refused, another service's are refused, and Swift itself takes none.
TEST_F(SwiftStoreUploadTest, ExpiredAndForeignCredentialsAreRefused) {
    const std::string bucket = makeBucket("grants");
    auto service = identityPool(mStore.secret, bucket, 0, {"--storage-credentials-seconds", "2"});
    ASSERT_FALSE(service->url.empty());
    auto foreign = std::make_unique<testsupport::CloudServiceProcess>();
    foreign->tokenKey = "another-service-token-key-0123456789";
    foreign->storageKeys = std::string(kPool) + "\nnobody:nobody\nnothing\n";
    foreign->arguments = {"--storage-endpoint", mStore.endpoint, "--storage-bucket", bucket};
    ASSERT_TRUE(foreign->start(CLOUDBRIDGE_SERVICE, "digest_upload_tests")) << foreign->log();

    auto credentials = [&](const std::string& url) {
        auto output = s3Check({"credentials", url + "/", kPool});
        common::JsonParser parser;
        return output ? parser.parse(String::fromUtf8(*output)) : nullptr;
    };
    auto put = [&](const std::string& url, const std::shared_ptr<common::JsonObject>& granted) {
        auto output = s3Check({"signed-put", url, granted->getValueAsString(u"AccessKeyId").toUtf8(),
                               granted->getValueAsString(u"SecretKey").toUtf8(),
                               granted->getValueAsString(u"SessionToken").toUtf8()});
        return output ? std::stoi(*output) : -1;
    };
    const std::string front = service->url + "/s3/" + bucket + "/f1/";
    auto accepted = s3Check({"fresh-put", service->url + "/", kPool, front + "accepted.json"});
    EXPECT_EQ(accepted.value_or("none"), "200\n") << "fresh credentials of the same front are taken";
    auto shortLived = credentials(service->url);
    ASSERT_TRUE(shortLived);
    const double expiration = std::stod(shortLived->getValueAsString(u"Expiration").toUtf8());
    while (std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count() < expiration)
        std::this_thread::sleep_for(50ms);
    EXPECT_EQ(put(front + "expired.json", shortLived), 403) << "expired credentials";

    auto other = credentials(foreign->url);
    ASSERT_TRUE(other);
    EXPECT_EQ(put(front + "foreign.json", other), 403) << "another service's credentials";
    EXPECT_EQ(put(mStore.endpoint + "/" + bucket + "/f1/direct.json", other), 403) << "Swift takes no pool credentials";
    auto objects = readBack(bucket);
    ASSERT_TRUE(objects);
    ASSERT_EQ(objects->size(), 1) << "only the accepted object is stored";
    EXPECT_EQ(objects->getAsJsonObject(0)->getValueAsString(u"key"), u"f1/accepted.json");
}

// The store itself refuses a key that exists, in the step that stores (a check beforehand
// would let both of two puts at once through, and the store keep the later body).
TEST_F(SwiftStoreUploadTest, OfTwoIdentitiesPuttingOneNewKeyAtOnceOnlyOneIsStored) {
    const std::string bucket = makeBucket("race");
    auto service = identityPool(mStore.secret, bucket);
    ASSERT_FALSE(service->url.empty());
    auto output = s3Check({"race-put", service->url + "/", kPool, service->url + "/s3/" + bucket, bucket, "8"});
    ASSERT_TRUE(output) << "the race could not be run";
    common::JsonParser parser;
    auto rounds = parser.parseArray(String::fromUtf8(*output));
    ASSERT_TRUE(rounds);
    ASSERT_EQ(rounds->size(), 8);
    for (int round = 0; round < rounds->size(); ++round) {
        auto found = rounds->getAsJsonObject(round);
        auto statuses = found->getValueAsArray(u"statuses");
        auto answers = found->getValueAsArray(u"answers");
        auto bodies = found->getValueAsArray(u"bodies");
        ASSERT_TRUE(statuses && answers && bodies);
        const int first = std::stoi(statuses->get(0).getString().toUtf8());
        const int second = std::stoi(statuses->get(1).getString().toUtf8());
        EXPECT_EQ(std::min(first, second), 200) << "round " << round;
        EXPECT_EQ(std::max(first, second), 412) << "round " << round << ": the other put is refused";
        const int stored = first == 200 ? 0 : 1;
        EXPECT_NE(answers->get(1 - stored).getString().toUtf8().find("<Code>PreconditionFailed</Code>"), std::string::npos)
            << answers->get(1 - stored).getString().toUtf8();
        EXPECT_EQ(found->getValueAsString(u"held"), bodies->get(stored).getString())
            << "round " << round << ": the store holds the body of the put it took";
    }
}

// Each identity puts no more objects and bytes per window than its quota; another identity
// has its own. Puts the store refused (a key it holds, 412) use up none of it.
TEST_F(SwiftStoreUploadTest, AnIdentityPutsNoMoreThanItsQuota) {
    const std::string bucket = makeBucket("quota");
    auto service = identityPool(mStore.secret, bucket, 0,
                                {"--storage-objects-per-identity", "2", "--storage-bytes-per-identity", "100000"});
    ASSERT_FALSE(service->url.empty());
    const std::string front = service->url + "/s3/" + bucket + "/f1";
    EXPECT_EQ(s3Check({"sized-puts", service->url + "/", kPool, front, "10", "10", "10"}).value_or("none"),
              "[200, 200, 503]\n")
        << "two objects, then the quota of objects is spent";
    EXPECT_EQ(s3Check({"sized-puts", service->url + "/", kPool, front, "60000", "60000"}).value_or("none"),
              "[200, 503]\n")
        << "another identity: one object, then its quota of bytes is spent";
    EXPECT_EQ(s3Check({"keyed-puts", service->url + "/", kPool, front, "once", "once", "once", "once", "twice", "last"})
                  .value_or("none"),
              "[200, 412, 412, 412, 200, 503]\n")
        << "a third identity: its key put again is refused by the store and counts for nothing";
    auto objects = readBack(bucket);
    ASSERT_TRUE(objects);
    EXPECT_EQ(objects->size(), 5) << "the refused ones are not stored";
}

}  // namespace
}  // namespace app
