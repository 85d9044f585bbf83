#include "app/defaults/UserDefaultsWrapper.h"

#include "app/defaults/UserDefaultsStorable.h"

namespace app {

UserDefaultsWrapper::UserDefaultsWrapper() : defaults(std::make_shared<UserDefaultsStorable>()) {}

UserDefaultsWrapper::UserDefaultsWrapper(std::shared_ptr<DefaultsStorable> store)
    : defaults(store ? std::move(store) : std::make_shared<UserDefaultsStorable>()) {}

std::optional<common::String> UserDefaultsWrapper::value(DefaultsKey key) const {
    return defaults->string(key.getText());
}

void UserDefaultsWrapper::set(const std::optional<common::String>& newValue, DefaultsKey key) {
    if (newValue) {
        defaults->set(platform::Value(*newValue), key.getText());
    } else {
        defaults->set(std::nullopt, key.getText());
    }
}

}  // namespace app
