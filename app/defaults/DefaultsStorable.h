#pragma once

#include "platform/core/Value.h"

#include <optional>

namespace app {

/// A key-value store as the typed defaults wrapper sees it: texts read by key, values of any
/// kind written by key. Tests put an in-memory store behind it.
class DefaultsStorable {
public:
    virtual ~DefaultsStorable() = default;

    /// The text stored under the key; none when the key is absent or holds another kind.
    virtual std::optional<common::String> string(const common::String& key) const = 0;
    /// Stores the value under the key; no value removes the key.
    virtual void set(std::optional<platform::Value> value, const common::String& key) = 0;
};

}  // namespace app
