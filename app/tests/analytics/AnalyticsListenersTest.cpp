// The two analytics plug-ins as the analytics manager finds and starts them by class name: one
// object per provider, every event to each digest manager and to the Amplitude client once,
// pause and resume to the digest managers only, and the Amplitude batch on the wire.
#include "../support/ScopedDefaults.h"
#include "../support/TempDataHome.h"
#include "StorageReceiver.h"

#include "ApplicationCommon/AnalyticsManager.h"
#include "analytics/AmplitudeClient.h"
#include "analytics/WkAmplitudeListener.h"
#include "analytics/WkVozoDigestListener.h"
#include "common/config/Analytics.h"
#include "common/config/AnalyticsProvider.h"
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using namespace std::chrono_literals;
using common::String;

// The main queue, the class registry and the Amplitude client are shared by the whole process.
// SetUp puts them in a known state and TearDown undoes it, so one test's plug-ins and pending
// events do not reach the next.
class AnalyticsListenersTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&mQueue);
        WkVozoDigestListener::registerClass();
        WkAmplitudeListener::registerClass();
        AmplitudeClient::instance().reset();
    }
    void TearDown() override {
        // The client is emptied while the test's queue is still installed. The queue pointer is
        // cleared last, and it must be cleared here because mQueue is destroyed right after
        // TearDown.
        AmplitudeClient::instance().reset();
        platform::ClassRegistry::shared().unregisterClass(WkVozoDigestListener::ClassName);
        platform::ClassRegistry::shared().unregisterClass(WkAmplitudeListener::ClassName);
        platform::setMainQueue(nullptr);
    }
    std::shared_ptr<common::AnalyticsProvider> add(common::Analytics& analytics, common::AnalyticsProviderType type,
                                                   std::vector<std::pair<String, String>> parameters) {
        auto provider = analytics.getProviders().add(type);
        for (auto& [key, value] : parameters) provider->getParameters()[key] = value;
        return provider;
    }
    // The plug-ins come back in the manager's listener order, which lets the test match digests[0]
    // to the first provider added. The pointers are borrowed from the manager and are good only
    // while it keeps its listeners.
    std::vector<WkVozoDigestListener*> digestListeners(const AnalyticsManager& manager) {
        std::vector<WkVozoDigestListener*> found;
        for (const auto& listener : manager.mListeners())
            if (auto* digest = dynamic_cast<WkVozoDigestListener*>(listener.get())) found.push_back(digest);
        return found;
    }

    // Members are destroyed in reverse order, so the temporary data home outlasts the defaults and
    // the queue declared after it.
    TempDataHome mHome;
    ScopedDefaults mDefaults;
    platform::ManualMainQueue mQueue;
};

TEST_F(AnalyticsListenersTest, EachProviderGetsItsPlugInAndEveryEventReachesEachOnce) {
    StorageReceiver receiver;
    ASSERT_NE(receiver.port(), 0);
    common::Analytics analytics;
    analytics.setEnabled(true);
    // No network for the digests here: the events stay in their queues, where they are counted.
    add(analytics, common::AnalyticsProviderType::S3_DIGEST,
        {{u"bucket-id", u"b1"}, {u"identity-pool-id", u"eu-west-1:pool-1"}});
    // S3_DIGEST and VOZO_DIGEST both lead to WkVozoDigestListener, which is why two of the three
    // listeners are digests. The different bucket ids show that each one got its own parameters.
    add(analytics, common::AnalyticsProviderType::VOZO_DIGEST,
        {{u"bucket-id", u"b2"}, {u"identity-pool-id", u"eu-west-1:pool-1"}, {u"digest-period-minutes", u"1440"}});
    add(analytics, common::AnalyticsProviderType::AMPLITUDE,
        {{u"api-key", u"key-1"}, {u"server-url", String::fromUtf8(receiver.url("/2/httpapi"))}});
    AnalyticsManager manager;
    manager.initialise(analytics, {});
    ASSERT_EQ(manager.mListeners().size(), 3u);
    auto digests = digestListeners(manager);
    ASSERT_EQ(digests.size(), 2u);
    // The digest managers exist only after initialise, so the connection check can be replaced no
    // earlier than here. It has to happen before the view is sent, or the counts below could
    // change.
    for (auto* digest : digests) digest->s3DigestEventManager()->isConnected = [] { return false; };
    EXPECT_EQ(digests[0]->s3DigestEventManager()->getDigestPeriodMinutes(), 1440) << "no period given: the default";
    EXPECT_EQ(digests[0]->s3DigestEventManager()->getBucketId(), u"b1");
    EXPECT_EQ(digests[1]->s3DigestEventManager()->getBucketId(), u"b2");
    // No provider id is among the parameters given above, so the two ids must be told apart
    // without help from the configuration.
    EXPECT_NE(digests[0]->s3DigestEventManager()->getProviderId(), digests[1]->s3DigestEventManager()->getProviderId());

    common::AnalyticsEventScreenView view;
    view.setScreenName(u"JHN");
    view.withAttribute(common::AnalyticsEventBase::KEY_BOOK_ID, u"JHN");
    manager.onScreenView(view);
    manager.onPauseSession();
    for (auto* digest : digests) {
        // The limit of 10 is well above the expected two, so an extra event, such as one queued
        // for the pause, would show in the count.
        auto events = digest->s3DigestEventManager()->getQueue().peekFirst(10);
        ASSERT_EQ(events.size(), 2u) << "its first run and the view";
        EXPECT_EQ(events[1].getEventName(), u"wk_screen_view");
    }
    EXPECT_EQ(AmplitudeClient::instance().pendingCount(), 1u) << "the view once, the pause never";

    // The batch of the turn reaches the receiver.
    for (int i = 0; i < 100 && AmplitudeClient::instance().pendingCount() > 0; ++i) mQueue.waitAndRun(50ms);
    std::shared_ptr<common::JsonArray> batches;
    // An emptied client queue does not by itself show what arrived, so the receiver is asked for
    // its batches until it has one, at most 100 times.
    for (int i = 0; i < 100 && (!batches || batches->isEmpty()); ++i) {
        bool done = false;
        platform::HttpRequest request;
        request.url = receiver.url("/_batches");
        // The callback writes to this round's locals by reference. The inner loop therefore waits
        // until it has run and must not be left earlier, or the callback would write to variables
        // that are gone.
        platform::HttpClient::current().send(request, [&](const platform::HttpResult& result) {
            common::JsonParser parser;
            batches = parser.parseArray(String::fromUtf8(result.body));
            done = true;
        });
        while (!done) mQueue.waitAndRun(100ms);
    }
    ASSERT_TRUE(batches && batches->size() == 1);
    auto batch = batches->getAsJsonObject(0);
    EXPECT_EQ(batch->getValueAsString(u"api_key"), u"key-1");
    auto event = batch->getValueAsArray(u"events")->getAsJsonObject(0);
    EXPECT_EQ(event->getValueAsString(u"event_type"), u"wk_screen_view");
    EXPECT_EQ(event->getValueAsObject(u"event_properties")->getValueAsString(u"bookId"), u"JHN");
    // The test does not fix the device id or the session id, so it checks the length of one and
    // the presence of the other.
    EXPECT_EQ(event->getValueAsString(u"device_id").length(), 36);
    EXPECT_FALSE(event->getValueAsString(u"session_id").isEmpty()) << "session tracking is on";
}

TEST_F(AnalyticsListenersTest, APlugInStartedTwiceObservesOnceAndStopsObservingWhenGone) {
    // A center of the test's own keeps other observers out of the count. It is declared before the
    // listener and outlives it, so the listener can still sign off while it is being destroyed.
    platform::NotificationCenter center;
    auto listener = std::make_unique<WkVozoDigestListener>(center);
    const platform::PluginParameters parameters = {{u"provider-id", u"d1"}, {u"digest-period-minutes", u"90"}};
    listener->initializeAnalytics(u"WkVozoDigest", parameters, {});
    // Same provider, same parameters. If the first observer stayed registered, one post would be
    // handled twice and the queue would grow by two instead of one.
    listener->initializeAnalytics(u"WkVozoDigest", parameters, {});
    // Set after the second start, so that it applies to the manager the plug-in ends up with.
    listener->s3DigestEventManager()->isConnected = [] { return false; };
    EXPECT_EQ(listener->s3DigestEventManager()->getDigestPeriodMinutes(), 90);
    auto post = [&center] {
        center.post(AnalyticsManager::EVENT_NOTIFICATION,
                    platform::Value(platform::ValueDictionary{
                        {AnalyticsManager::EVENT_NAME, platform::Value(String(u"wk_share_app"))},
                        {AnalyticsManager::EVENT_PROPERTIES, platform::Value(platform::ValueDictionary{})}}));
    };
    // This reference belongs to the plug-in's manager and must not be used after listener.reset()
    // below.
    auto& queue = listener->s3DigestEventManager()->getQueue();
    const std::size_t before = queue.size();  // the first start's first run
    post();
    EXPECT_EQ(queue.size(), before + 1) << "the second start replaced the first";
    center.post(AnalyticsManager::EVENT_NOTIFICATION);  // no object: an empty name, dropped
    EXPECT_EQ(queue.size(), before + 1);
    // Destroying the plug-in has to take its observer off the center. The post lambda holds just
    // the center, so it can still be called afterwards.
    listener.reset();
    post();  // reaches no freed plug-in (ASan would tell)
}

}  // namespace
}  // namespace app
