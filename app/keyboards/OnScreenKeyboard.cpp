#include "keyboards/Keyboard.h"

#include "common/config/keyboard/Keyboard.h"

#include <stdexcept>

namespace app {

Keyboard::Keyboard(std::shared_ptr<common::Keyboard> definition) : mDefinition(std::move(definition)) {
    if (!mDefinition) throw std::invalid_argument("Keyboard: no keyboard definition");
}

common::String Keyboard::getId() const { return mDefinition->getKeyboardId(); }

common::String Keyboard::getName() const { return mDefinition->getValue(common::Keyboard::KEYBOARD_NAME); }

}  // namespace app
