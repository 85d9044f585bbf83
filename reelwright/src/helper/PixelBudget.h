#pragma once

#include "common/text/String.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

namespace reelwright::helper {

/// The decoded pixels that the workers hold at once, shared by them. A slide asks for the pixels
/// its pictures will take (known from the header, before decoding) and waits until they fit; a
/// slide past the per-picture bound is refused. The whole budget is never below that bound and
/// no holder waits while it holds anything, so every wait ends once the holders before it end.
class PixelBudget {
public:
    struct Bounds {
        /// The most pixels one slide may hold at once (its picture and its crop together).
        std::uint64_t perPicture = 200'000'000;
        /// The most pixels all slides together may hold at once.
        std::uint64_t total = 400'000'000;
    };

    /// The defaults, or the environment variables REELWRIGHT_PICTURE_PIXELS (per picture) and
    /// REELWRIGHT_PIXEL_BUDGET (all together) where they are whole numbers from 1 up.
    static Bounds defaultBounds();

    /// The total is raised to the per-picture bound where it is below it.
    explicit PixelBudget(Bounds bounds);

    /// A slide's share of the budget, given back when it ends.
    class Hold {
    public:
        explicit Hold(PixelBudget& budget) : mBudget(budget) {}
        ~Hold() { mBudget.release(mPixels); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

        /// Holds that many pixels: less is given back at once; more gives back what is held
        /// first and then waits for room. A count past the per-picture bound stops the run as
        /// a checked error naming `what`.
        void resize(std::uint64_t pixels, const common::String& what);
        std::uint64_t pixels() const noexcept { return mPixels; }

    private:
        PixelBudget& mBudget;
        std::uint64_t mPixels = 0;
    };

    const Bounds& bounds() const noexcept { return mBounds; }
    /// The pixels held now, the most ever held at once, and the slides waiting for room.
    std::uint64_t held() const;
    std::uint64_t peak() const;
    std::size_t waiting() const;

private:
    void acquire(std::uint64_t pixels);
    void release(std::uint64_t pixels);

    Bounds mBounds;
    mutable std::mutex mMutex;
    std::condition_variable mRoom;
    std::uint64_t mHeld = 0;
    std::uint64_t mPeak = 0;
    std::size_t mWaiting = 0;
};

} // namespace reelwright::helper
