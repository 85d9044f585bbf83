#pragma once

#include "app/defaults/DefaultsStorable.h"
#include "app/defaults/DefaultsWrapper.h"

#include <memory>

namespace app {

/// DefaultsWrapper over a DefaultsStorable. It keeps no copy of any value: every read goes to
/// the store and every write reaches it at once. Copies share the same store. Adds no locking:
/// as thread-safe as its store.
class UserDefaultsWrapper : public DefaultsWrapper {
public:
    /// Over the standard user-defaults store.
    UserDefaultsWrapper();
    /// Over the given store; a null store means the standard one.
    explicit UserDefaultsWrapper(std::shared_ptr<DefaultsStorable> defaults);

    std::optional<common::String> value(DefaultsKey key) const override;
    void set(const std::optional<common::String>& newValue, DefaultsKey key) override;

private:
    std::shared_ptr<DefaultsStorable> defaults;
};

}  // namespace app
