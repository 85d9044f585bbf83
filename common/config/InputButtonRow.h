#pragma once

#include "common/config/InputButton.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// One row of input buttons, in the order given.
class InputButtonRow {
public:
    InputButtonRow() = default;

    /// Appends a button parsed from the definition and returns it.
    std::shared_ptr<InputButton> addButton(const String& definition);
    /// The row's own list, not a copy.
    ObjectList<InputButton>& getButtons() { return mButtons; }
    const ObjectList<InputButton>& getButtons() const { return mButtons; }

private:
    ObjectList<InputButton> mButtons;
};

} // namespace common
