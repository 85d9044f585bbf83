/*
 * Keeps one up/down flag for the database behind a mutex: `lost` opens an outage, `mayConnect`
 * hands out the timed attempts and `reached` closes it. The log and the clock are called with the
 * mutex held, so neither may call back into this object.
 */
#include "cloudbridge/service/database/DatabaseHealth.h"

#include <algorithm>

namespace cloudbridge::service {

DatabaseHealth::DatabaseHealth(Log log, Clock::duration firstDelay, Clock::duration longestDelay, Now now)
    : mLog(std::move(log)), mNow(std::move(now)), mFirstDelay(std::min(firstDelay, longestDelay)),
      mLongestDelay(longestDelay), mDelay(mFirstDelay) {}

bool DatabaseHealth::mayConnect() {
    std::lock_guard lock(mMutex);
    if (!mDown) return true;
    const auto now = mNow();
    if (now < mNextTry) return false;
    // The next time is moved on before the attempt is made, so that other callers are refused
    // meanwhile: by default 250 ms after the loss, then 500 ms, then 1 s.
    mDelay = std::min(mDelay * 2, mLongestDelay);
    mNextTry = now + mDelay;
    return true;
}

std::uint64_t DatabaseHealth::reached() {
    std::lock_guard lock(mMutex);
    if (mDown) {
        mDown = false;
        ++mEpoch;
        const auto seconds = std::chrono::duration<double>(mNow() - mDownSince).count();
        mLog("the database is reached again after " + std::to_string(static_cast<long long>(seconds + 0.5)) + " s");
    }
    mDelay = mFirstDelay;
    return mEpoch;
}

void DatabaseHealth::lost(const std::string& cause, std::uint64_t epoch) {
    std::lock_guard lock(mMutex);
    if (mDown || epoch < mEpoch) return;
    mDown = true;
    mDownSince = mNow();
    mNextTry = mDownSince + mDelay;
    mLog("the database cannot be reached (answering 503 until it can): " + cause);
}

bool DatabaseHealth::down() const {
    std::lock_guard lock(mMutex);
    return mDown;
}

}  // namespace cloudbridge::service
