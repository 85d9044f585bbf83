#pragma once

#include "platform/core/NotificationCenter.h"

#include <utility>

namespace platform {

/// One observer registration that removes itself from its centre when it goes, so that an
/// object holding it is never called after its end. Move-only; an empty one observes nothing.
class NotificationObservation {
public:
    NotificationObservation() = default;
    NotificationObservation(NotificationCenter& center, const common::String& name,
                            NotificationCenter::Observer observer)
        : mCenter(&center), mToken(center.addObserver(name, std::move(observer))) {}
    ~NotificationObservation() { reset(); }

    NotificationObservation(NotificationObservation&& other) noexcept
        : mCenter(std::exchange(other.mCenter, nullptr)), mToken(other.mToken) {}
    NotificationObservation& operator=(NotificationObservation&& other) noexcept {
        if (this != &other) {
            reset();
            mCenter = std::exchange(other.mCenter, nullptr);
            mToken = other.mToken;
        }
        return *this;
    }
    NotificationObservation(const NotificationObservation&) = delete;
    NotificationObservation& operator=(const NotificationObservation&) = delete;

    /// Removes the observer (waiting for calls running on other threads); nothing when empty.
    void reset() {
        if (auto* center = std::exchange(mCenter, nullptr)) center->removeObserver(mToken);
    }
    bool isActive() const noexcept { return mCenter != nullptr; }

private:
    NotificationCenter* mCenter = nullptr;
    NotificationCenter::Token mToken = 0;
};

}  // namespace platform
