#pragma once

#include "platform/core/Value.h"

#include <cstdint>
#include <functional>
#include <mutex>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

/// One posted notification: its name, the object it carries and its user information.
struct Notification {
    common::String name;
    std::optional<Value> object;
    ValueDictionary userInfo;
};

/// Named notifications delivered synchronously on the posting thread, to every observer of
/// that name in the order they were added. Thread-safe: an observer may be added, removed
/// or posted to from any thread, and may remove itself while it runs.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;
    using Token = std::uint64_t;

    /// The process's default centre.
    static NotificationCenter& defaultCenter();

    /// Adds an observer of the name; the token removes it again.
    Token addObserver(const common::String& name, Observer observer);
    void removeObserver(Token token);
    void post(const Notification& notification);
    void post(const common::String& name, std::optional<Value> object = std::nullopt,
              ValueDictionary userInfo = {});

private:
    struct Entry;
    std::mutex mMutex;
    Token mLastToken = 0;
    std::vector<std::shared_ptr<Entry>> mEntries;
};

}  // namespace platform
