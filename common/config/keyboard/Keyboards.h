#pragma once

#include "common/config/keyboard/Keyboard.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// The on-screen keyboards of an app, in the order of the app definition.
class Keyboards : public ObjectList<Keyboard> {
public:
    using ObjectList<Keyboard>::add;

    Keyboards() = default;

    /// Appends a new keyboard with the package file name and returns it.
    std::shared_ptr<Keyboard> add(const String& packageFilename);
    /// The first keyboard whose keyboard id equals the id exactly; null when none does. A
    /// keyboard without an id has the id "".
    std::shared_ptr<Keyboard> getFromKeyboardId(const String& id) const;
    bool hasEnabledKeyboard() const;
};

} // namespace common
