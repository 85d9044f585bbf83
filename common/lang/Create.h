#pragma once

#include <memory>
#include <utility>

namespace common {

/// Two-phase construction. A C++ base constructor cannot reach a subclass override, so
/// classes whose construction must call overridable functions (initConfig, setVersionName,
/// ...) do that work in a virtual init() instead, and are made through create(), which
/// runs init() once the whole object exists.
template <typename T, typename... Args>
std::shared_ptr<T> create(Args&&... args) {
    auto object = std::make_shared<T>(std::forward<Args>(args)...);
    object->init();
    return object;
}

} // namespace common
