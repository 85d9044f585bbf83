#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace app {

/// One process-wide, replaceable instance of T. Readers get their own copy of the pointer, so
/// a replacement never pulls an object from under a holder; the old object, when the slot was
/// its last holder, is destroyed outside the lock. The app uses these on the main thread; the
/// lock only keeps a stray call from another thread from tearing the pointer.
template <typename T>
class SharedInstanceSlot {
public:
    std::shared_ptr<T> get() const {
        std::lock_guard lock(mMutex);
        return mInstance;
    }

    /// The instance; a default-made one on the first request.
    std::shared_ptr<T> getOrMake() {
        std::lock_guard lock(mMutex);
        if (!mInstance) mInstance = std::make_shared<T>();
        return mInstance;
    }

    void set(std::shared_ptr<T> instance) {
        std::shared_ptr<T> old;
        {
            std::lock_guard lock(mMutex);
            old = std::exchange(mInstance, std::move(instance));
        }
    }

private:
    mutable std::mutex mMutex;
    std::shared_ptr<T> mInstance;
};

}  // namespace app
