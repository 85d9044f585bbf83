#pragma once

#include "platform/ui/NotificationCenterDelegate.h"

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class ThreadSerialQueue;

/// A notification centre for tests: the status and the reader's answer to a permission request
/// are set by the test, and the answers come on a worker thread of the fake's own, as a real
/// centre's do. Settings answers can be held back and released later (a slow centre).
/// Thread-safe.
class FakeNotificationCenter : public NotificationCenterDelegate {
public:
    FakeNotificationCenter();
    /// Waits for a running answer; held and queued answers are dropped.
    ~FakeNotificationCenter() override;
    FakeNotificationCenter(const FakeNotificationCenter&) = delete;
    FakeNotificationCenter& operator=(const FakeNotificationCenter&) = delete;

    void getNotificationSettings(SettingsCompletion completion) override;
    void requestAuthorization(unsigned options, AuthorizationCompletion completion) override;

    /// The status reported from now on (NotDetermined at first).
    void setStatus(NotificationAuthorizationStatus status);
    /// The reader's answer to a permission request (granted at first); a request also makes
    /// the status Authorized or Denied, as a real prompt does.
    void setGrantAnswer(bool grant);
    /// While held, settings answers wait; releasing sends the waiting ones with the status then.
    void holdSettingsAnswers(bool hold);
    void releaseSettingsAnswers();

    int settingsRequests() const;
    int authorizationRequests() const;
    unsigned lastAuthorizationOptions() const;

private:
    void answerSettings(SettingsCompletion completion);

    mutable std::mutex mLock;
    NotificationAuthorizationStatus mStatus = NotificationAuthorizationStatus::NotDetermined;
    bool mGrant = true;
    bool mHold = false;
    std::vector<SettingsCompletion> mHeld;
    int mSettingsRequests = 0;
    int mAuthorizationRequests = 0;
    unsigned mLastOptions = 0;
    std::unique_ptr<ThreadSerialQueue> mQueue;
};

}  // namespace platform
