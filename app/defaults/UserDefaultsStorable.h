#pragma once

#include "app/defaults/DefaultsStorable.h"

#include "platform/core/UserDefaults.h"

namespace app {

/// The platform's user-defaults store seen as a DefaultsStorable: `string` reads a text,
/// `set` writes a value or removes the key.
class UserDefaultsStorable : public DefaultsStorable {
public:
    /// Over the process's standard store, looked up at each call (so a store installed later
    /// is the one used).
    UserDefaultsStorable() = default;
    /// Over the given store, which the caller keeps alive.
    explicit UserDefaultsStorable(platform::UserDefaults& defaults) : mDefaults(&defaults) {}

    std::optional<common::String> string(const common::String& key) const override;
    void set(std::optional<platform::Value> value, const common::String& key) override;

private:
    platform::UserDefaults& store() const;

    platform::UserDefaults* mDefaults = nullptr;
};

}  // namespace app
