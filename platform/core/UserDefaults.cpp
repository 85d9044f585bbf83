#include "platform/core/UserDefaults.h"

#include "platform/core/MemoryUserDefaults.h"

#include <atomic>

namespace platform {

std::optional<common::String> UserDefaults::getText(const common::String& key) const {
    const auto value = get(key);
    return value ? value->text() : std::nullopt;
}

std::optional<std::int64_t> UserDefaults::getInteger(const common::String& key) const {
    const auto value = get(key);
    return value ? value->integer() : std::nullopt;
}

std::optional<double> UserDefaults::getReal(const common::String& key) const {
    const auto value = get(key);
    return value ? value->real() : std::nullopt;
}

std::optional<bool> UserDefaults::getBoolean(const common::String& key) const {
    const auto value = get(key);
    return value ? value->boolean() : std::nullopt;
}

namespace {

std::atomic<UserDefaults*> gInstalledDefaults{nullptr};

// Built on the first call and then kept, so what was written to it is found again when nullptr is
// installed later.
MemoryUserDefaults& standInDefaults() {
    static MemoryUserDefaults* defaults = new MemoryUserDefaults;  // never destroyed, as the queue's
    return *defaults;
}

}  // namespace

// The acquire load pairs with the release store below: a thread that sees a new pointer also sees
// the store behind it fully built.
UserDefaults& standardUserDefaults() {
    UserDefaults* installed = gInstalledDefaults.load(std::memory_order_acquire);
    return installed ? *installed : standInDefaults();
}

void setStandardUserDefaults(UserDefaults* defaults) { gInstalledDefaults.store(defaults, std::memory_order_release); }

}  // namespace platform
