/*
 * Answers settings and permission requests on a serial queue, with the state shared between the
 * test's thread and the queue kept under mLock. Requests are counted when they arrive, while the
 * status and the grant are read when the answer runs. Completions are called after the lock is
 * released, so they may call this object again.
 */
#include "platform/ui/FakeNotificationCenter.h"

#include "platform/core/ThreadSerialQueue.h"

namespace platform {

FakeNotificationCenter::FakeNotificationCenter()
    : mQueue(std::make_unique<ThreadSerialQueue>("FakeNotificationCenter")) {}

// Queued tasks use `this`, its lock and its status, so the queue ends while those members still
// exist.
FakeNotificationCenter::~FakeNotificationCenter() { mQueue.reset(); }

void FakeNotificationCenter::getNotificationSettings(SettingsCompletion completion) {
    {
        std::scoped_lock lock(mLock);
        ++mSettingsRequests;
        // A held request is already counted, so a test can see that it arrived before releasing
        // it. Permission requests are not held.
        if (mHold) {
            mHeld.push_back(std::move(completion));
            return;
        }
    }
    answerSettings(std::move(completion));
}

void FakeNotificationCenter::answerSettings(SettingsCompletion completion) {
    mQueue->async([this, completion = std::move(completion)] {
        NotificationAuthorizationStatus status;
        {
            std::scoped_lock lock(mLock);
            // Read here and not at the request: a status set to Denied while the answer waits is
            // the one reported.
            status = mStatus;
        }
        if (completion) completion(status);
    });
}

void FakeNotificationCenter::requestAuthorization(unsigned options, AuthorizationCompletion completion) {
    {
        std::scoped_lock lock(mLock);
        ++mAuthorizationRequests;
        mLastOptions = options;
    }
    mQueue->async([this, completion = std::move(completion)] {
        bool grant;
        {
            std::scoped_lock lock(mLock);
            grant = mGrant;
            // The status changes before the completion runs, so a settings request made from the
            // completion sees the new one.
            mStatus = grant ? NotificationAuthorizationStatus::Authorized : NotificationAuthorizationStatus::Denied;
        }
        if (completion) completion(grant);
    });
}

void FakeNotificationCenter::setStatus(NotificationAuthorizationStatus status) {
    std::scoped_lock lock(mLock);
    mStatus = status;
}

void FakeNotificationCenter::setGrantAnswer(bool grant) {
    std::scoped_lock lock(mLock);
    mGrant = grant;
}

void FakeNotificationCenter::holdSettingsAnswers(bool hold) {
    std::scoped_lock lock(mLock);
    // Turning the hold off here lets later requests through but leaves the waiting ones waiting;
    // releaseSettingsAnswers sends those.
    mHold = hold;
}

void FakeNotificationCenter::releaseSettingsAnswers() {
    std::vector<SettingsCompletion> held;
    {
        std::scoped_lock lock(mLock);
        mHold = false;
        // Taking the whole list under the lock means that each completion is sent once. They are
        // then queued in the order they were asked.
        held.swap(mHeld);
    }
    for (auto& completion : held) answerSettings(std::move(completion));
}

int FakeNotificationCenter::settingsRequests() const {
    std::scoped_lock lock(mLock);
    return mSettingsRequests;
}

int FakeNotificationCenter::authorizationRequests() const {
    std::scoped_lock lock(mLock);
    return mAuthorizationRequests;
}

unsigned FakeNotificationCenter::lastAuthorizationOptions() const {
    std::scoped_lock lock(mLock);
    return mLastOptions;
}

}  // namespace platform
