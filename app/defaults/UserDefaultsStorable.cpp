#include "app/defaults/UserDefaultsStorable.h"

namespace app {

platform::UserDefaults& UserDefaultsStorable::store() const {
    return mDefaults ? *mDefaults : platform::standardUserDefaults();
}

std::optional<common::String> UserDefaultsStorable::string(const common::String& key) const {
    return store().getText(key);
}

void UserDefaultsStorable::set(std::optional<platform::Value> value, const common::String& key) {
    if (value) {
        store().set(key, std::move(*value));
    } else {
        store().remove(key);
    }
}

}  // namespace app
