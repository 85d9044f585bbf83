#pragma once

#include "analytics/AnalyticsEvent.h"

#include <cstddef>
#include <cstdint>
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

    /// The first count entries: their events (as peekFirst gives them) and the key of the last
    /// of them (0 for none), which removeThrough takes.
    struct Head {
        std::vector<AnalyticsEvent> events;
        std::int64_t last = 0;
    };
    virtual Head peekHead(std::size_t count) = 0;
    /// Takes off the entries up to and including the one of key last: those added after it
    /// stay, whatever else left the head meanwhile (the cap, another program).
    virtual void removeThrough(std::int64_t last) = 0;
    /// Whether this queue may send its head now: true until releaseHead() or the process's end,
    /// and meanwhile false for every other holder of the file, so that two programs over one
    /// data folder never send the same entries. A queue without a file is nobody else's: true.
    virtual bool claimHead() = 0;
    virtual void releaseHead() = 0;
};

}  // namespace app
