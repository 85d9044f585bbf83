#pragma once

#include "app/defaults/DefaultsKey.h"

#include "common/text/String.h"

#include <optional>

namespace app {

/// Typed access to user defaults: texts read and written under the keys of DefaultsKey.
class DefaultsWrapper {
public:
    virtual ~DefaultsWrapper() = default;

    /// The text stored under the key, or none.
    virtual std::optional<common::String> value(DefaultsKey key) const = 0;
    /// Stores the text under the key; none removes the key.
    virtual void set(const std::optional<common::String>& newValue, DefaultsKey key) = 0;
};

}  // namespace app
