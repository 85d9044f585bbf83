#pragma once

#include "platform/core/Value.h"

#include <optional>
#include <vector>

namespace platform {

/// The reader's key-value store of choices and small state ("user defaults"). Values keep
/// their kind (platform::Value). The file-backed store writes atomically; a write that fails
/// is logged and reported by synchronize(). Main thread only, but for the file-backed store
/// (KeyFileUserDefaults), which any thread may use.
class UserDefaults {
public:
    virtual ~UserDefaults() = default;

    /// The value stored under the key, or none.
    virtual std::optional<Value> get(const common::String& key) const = 0;
    virtual void set(const common::String& key, Value value) = 0;
    virtual void remove(const common::String& key) = 0;
    virtual std::vector<common::String> keys() const = 0;
    /// Removes every key of the app's domain.
    virtual void removeAll() = 0;
    /// Writes pending changes to storage; false when that failed.
    virtual bool synchronize() = 0;

    /// Shorthands: the value of that kind, none when absent or of another kind.
    std::optional<common::String> getText(const common::String& key) const;
    std::optional<std::int64_t> getInteger(const common::String& key) const;
    std::optional<double> getReal(const common::String& key) const;
    std::optional<bool> getBoolean(const common::String& key) const;
};

/// The process-wide standard store. Until one is installed, an in-memory store stands in.
UserDefaults& standardUserDefaults();
/// Installs the standard store (the caller keeps it alive); nullptr puts the stand-in back.
void setStandardUserDefaults(UserDefaults* defaults);

}  // namespace platform
