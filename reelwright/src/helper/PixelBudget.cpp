/*
 * Limits the pixels held at once with a counter, a mutex and a condition variable. Workers go
 * through Hold, whose resize calls acquire and release and whose destructor returns the rest.
 */
#include "reelwright/src/helper/PixelBudget.h"

#include "reelwright/src/helper/RunStop.h"

#include <algorithm>
#include <cstdlib>

namespace reelwright::helper {

namespace {

/// The variable's value when it is a whole number from 1 up, else `fallback`.
std::uint64_t fromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    // strtoull would skip leading spaces and take a minus sign, turning "-1" into a huge value, so
    // the first character must be a digit.
    if (text == nullptr || *text < '0' || *text > '9') {
        return fallback;
    }
    char* end = nullptr;
    unsigned long long value = std::strtoull(text, &end, 10);
    return *end == '\0' && value >= 1 ? value : fallback;
}

} // namespace

PixelBudget::Bounds PixelBudget::defaultBounds() {
    Bounds bounds;
    bounds.perPicture = fromEnvironment("REELWRIGHT_PICTURE_PIXELS", bounds.perPicture);
    bounds.total = fromEnvironment("REELWRIGHT_PIXEL_BUDGET", bounds.total);
    return bounds;
}

PixelBudget::PixelBudget(Bounds bounds) : mBounds(bounds) {
    // Without this, a request within the per-picture bound but above the total would wait forever.
    mBounds.total = std::max(mBounds.total, mBounds.perPicture);
}

std::uint64_t PixelBudget::held() const {
    std::lock_guard lock(mMutex);
    return mHeld;
}

std::uint64_t PixelBudget::peak() const {
    std::lock_guard lock(mMutex);
    return mPeak;
}

std::size_t PixelBudget::waiting() const {
    std::lock_guard lock(mMutex);
    return mWaiting;
}

void PixelBudget::acquire(std::uint64_t pixels) {
    std::unique_lock lock(mMutex);
    ++mWaiting;
    // The wait gives up the mutex, so release can lower mHeld meanwhile; the condition is tested
    // again under the lock.
    mRoom.wait(lock, [&] { return mHeld + pixels <= mBounds.total; });
    --mWaiting;
    mHeld += pixels;
    mPeak = std::max(mPeak, mHeld);
}

void PixelBudget::release(std::uint64_t pixels) {
    if (pixels == 0) {
        return;
    }
    {
        std::lock_guard lock(mMutex);
        mHeld -= pixels;
    }
    // Wakes all waiters because they ask for different amounts: the first may still not fit where
    // another does.
    mRoom.notify_all();
}

void PixelBudget::Hold::resize(std::uint64_t pixels, const common::String& what) {
    if (pixels > mBudget.mBounds.perPicture) {
        check(what + u" would hold " + common::String::number(static_cast<long long>(pixels)) +
              u" decoded pixels, past the bound of " +
              common::String::number(static_cast<long long>(mBudget.mBounds.perPicture)) + u" for one picture");
    }
    if (pixels <= mPixels) {
        mBudget.release(mPixels - pixels);
        mPixels = pixels;
        return;
    }
    // Nothing is held while waiting, so that two growing holders never wait for each other.
    mBudget.release(mPixels);
    // Zeroed so that the destructor cannot give the same pixels back twice. With a total of 400
    // million, three holders of 120 million each growing to 200 million would block one another if
    // they kept their shares.
    mPixels = 0;
    mBudget.acquire(pixels);
    mPixels = pixels;
}

} // namespace reelwright::helper
