/*
 * Adds keyboards to the list by package file name and searches it in list order.
 */
#include "common/config/keyboard/Keyboards.h"

namespace common {

std::shared_ptr<Keyboard> Keyboards::add(const String& packageFilename) {
    auto keyboard = std::make_shared<Keyboard>();
    keyboard->setPackageFilename(packageFilename);
    add(keyboard);
    return keyboard;
}

std::shared_ptr<Keyboard> Keyboards::getFromKeyboardId(const String& id) const {
    // A keyboard without an id reads as the empty text, so an empty id would find the first such
    // keyboard, while null finds none.
    if (id.isNull()) return nullptr;
    for (const auto& keyboard : mItems) {
        if (keyboard->getKeyboardId() == id) return keyboard;
    }
    return nullptr;
}

bool Keyboards::hasEnabledKeyboard() const {
    for (const auto& keyboard : mItems) {
        if (keyboard->isEnabled()) return true;
    }
    return false;
}

} // namespace common
