#pragma once

#include "analytics/AnalyticsEvent.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace app {

/// The digest manager's first-in-first-out queue of events, kept in a file so that they outlive
/// the process. A queue that could not be opened does nothing: size 0, no head.
class AnalyticsQueueFile {
public:
    virtual ~AnalyticsQueueFile() = default;
    /// Places the file in the support folder's "Analytics" folder and opens it; once, first.
    virtual void init_queue(const common::String& fileName) = 0;
    virtual void reset() = 0;
    virtual void add(const AnalyticsEvent& event) = 0;
    virtual std::optional<AnalyticsEvent> peek() = 0;
    virtual void remove() = 0;
    virtual std::size_t size() = 0;
    /// The events of the first count entries, in order, without taking them off (entries that
    /// no longer decode are left out of the answer, not of the count).
    virtual std::vector<AnalyticsEvent> peekFirst(std::size_t count) = 0;
    /// Takes the first count entries off.
    virtual void removeFirst(std::size_t count) = 0;
};

}  // namespace app
