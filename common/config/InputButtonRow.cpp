#include "common/config/InputButtonRow.h"

namespace common {

std::shared_ptr<InputButton> InputButtonRow::addButton(const String& definition) {
    auto button = std::make_shared<InputButton>(definition);
    mButtons.add(button);
    return button;
}

} // namespace common
