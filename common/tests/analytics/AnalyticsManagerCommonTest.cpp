#include "common/analytics/AnalyticsManagerCommon.h"
#include "common/config/Analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace common {
namespace {

/// Writes down each call as "listener:operation" with the event's address where there is one.
class RecordingListener : public AnalyticsListenerCommon {
public:
    RecordingListener(std::string name, std::vector<std::string>& calls) : mName(std::move(name)), mCalls(calls) {}

    void setGlobalAttribute(const String& key, const String& value) override {
        note("global " + key.toUtf8() + "=" + value.toUtf8());
    }
    void onScreenView(const AnalyticsEventScreenView& e) override { note("screen", &e); }
    void onAudioPlay(const AnalyticsEventAudioPlay& e) override { note("play", &e); }
    void onAudioDuration(const AnalyticsEventAudioDuration& e) override { note("duration", &e); }
    void onShareApp(const AnalyticsEventShareApp& e) override { note("shareApp", &e); }
    void onShareContent(const AnalyticsEventShareContent& e) override { note("shareContent", &e); }
    void onAddUser(const AnalyticsEventAddUser& e) override { note("addUser", &e); }
    void onRegisterUser(const AnalyticsEventRegisterUser& e) override { note("register", &e); }
    void onSessionPause() override { note("pause"); }
    void onSessionResume() override { note("resume"); }

    bool failOnPause = false;

private:
    void note(const std::string& what, const void* event = nullptr) {
        if (failOnPause && what == "pause") throw std::runtime_error("listener failed");
        std::string line = mName + ":" + what;
        if (event) line += "@" + std::to_string(reinterpret_cast<std::uintptr_t>(event));
        mCalls.push_back(line);
    }

    std::string mName;
    std::vector<std::string>& mCalls;
};

class TestManager : public AnalyticsManagerCommon {
public:
    const Listeners& getListeners() override {
        ++listenerRequests;
        return listeners;
    }

    Listeners listeners;
    Analytics analytics;
    bool present = true;
    int settingsRequests = 0;
    int listenerRequests = 0;

protected:
    const Analytics& getAnalytics() override {
        ++settingsRequests;
        return analytics;
    }
    bool hasAnalytics() override { return present; }
};

struct Fixture {
    std::vector<std::string> calls;
    TestManager manager;
    std::shared_ptr<RecordingListener> first = std::make_shared<RecordingListener>("a", calls);
    std::shared_ptr<RecordingListener> second = std::make_shared<RecordingListener>("b", calls);

    Fixture() {
        manager.listeners = {first, second};
        manager.analytics.setEnabled(true);
    }

    /// Runs every forwarding operation once.
    void trackAll() {
        manager.setGlobalAttribute(u"k", u"v");
        manager.trackScreenView(AnalyticsEventScreenView());
        manager.trackAudioPlay(AnalyticsEventAudioPlay());
        manager.trackAudioDuration(AnalyticsEventAudioDuration());
        manager.trackShareApp(AnalyticsEventShareApp());
        manager.trackShareContent(AnalyticsEventShareContent());
        manager.trackAddUser(AnalyticsEventAddUser());
        manager.trackRegisterUser(AnalyticsEventRegisterUser());
        manager.pauseSession();
        manager.resumeSession();
    }
};

TEST(AnalyticsManagerCommonTest, EveryOperationReachesEachListenerInOrderWithTheSameEvent) {
    Fixture f;
    AnalyticsEventAudioPlay play;
    f.manager.trackAudioPlay(play);
    std::string at = "@" + std::to_string(reinterpret_cast<std::uintptr_t>(&play));
    EXPECT_EQ(f.calls, (std::vector<std::string>{"a:play" + at, "b:play" + at}));

    f.calls.clear();
    f.trackAll();
    std::vector<std::string> operations;
    for (const std::string& call : f.calls) operations.push_back(call.substr(0, call.find('@')));
    EXPECT_EQ(operations, (std::vector<std::string>{
                              "a:global k=v", "b:global k=v", "a:screen", "b:screen", "a:play", "b:play",
                              "a:duration", "b:duration", "a:shareApp", "b:shareApp", "a:shareContent",
                              "b:shareContent", "a:addUser", "b:addUser", "a:register", "b:register", "a:pause",
                              "b:pause", "a:resume", "b:resume"}));
}

TEST(AnalyticsManagerCommonTest, NothingIsToldWhileAnalyticsAreOffOrMissing) {
    Fixture disabled;
    disabled.manager.analytics.setEnabled(false);
    disabled.trackAll();
    EXPECT_TRUE(disabled.calls.empty());
    EXPECT_EQ(disabled.manager.listenerRequests, 0);

    Fixture missing;
    missing.manager.present = false;
    missing.trackAll();
    EXPECT_TRUE(missing.calls.empty());
    EXPECT_EQ(missing.manager.settingsRequests, 0);
    EXPECT_EQ(missing.manager.listenerRequests, 0);

    Fixture none;
    none.manager.listeners.clear();
    none.trackAll();
    EXPECT_TRUE(none.calls.empty());
}

TEST(AnalyticsManagerCommonTest, AListenerFailureEndsTheDispatchAndReachesTheCaller) {
    Fixture f;
    f.first->failOnPause = true;
    EXPECT_THROW(f.manager.pauseSession(), std::runtime_error);
    EXPECT_TRUE(f.calls.empty());
}

} // namespace
} // namespace common
