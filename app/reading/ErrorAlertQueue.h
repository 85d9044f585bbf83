#pragma once

#include "reading/ErrorAlert.h"

#include "common/text/String.h"

#include <deque>
#include <memory>
#include <optional>

namespace app {

/// The failures the reading screen tells in its alerts, one alert at a time: a failure that
/// comes while one of its alerts is shown waits until the reader has closed it, and the
/// failures waiting under one title are told together in the next alert, each message once
/// (the failures of a download queue in one list). None is replaced or dropped unseen. Main
/// thread only.
class ErrorAlertQueue {
public:
    struct Failure {
        common::String title;
        common::String message;
    };

    /// Keeps the failure for an alert.
    void add(Failure failure);
    /// Whether an alert of the queue is up: made for a failure and not gone yet.
    bool showing() const;
    /// The failure the next alert tells, now marked as shown by that alert: the first one
    /// waiting, with the messages of every later one of its title after its own, a blank line
    /// between; none while an alert is up or when nothing waits. A failure without a title
    /// (its message is the alert's title) is told alone.
    std::optional<Failure> takeNext(const std::shared_ptr<ErrorAlert>& alert);
    bool hasWaiting() const noexcept { return !mWaiting.empty(); }

private:
    std::deque<Failure> mWaiting;
    std::weak_ptr<ErrorAlert> mShown;
};

}  // namespace app
