#pragma once

#include "common/text/String.h"

#include <memory>

namespace common {
class Keyboard;
}

namespace app {

/// The app's on-screen keyboard for one keyboard of the app definition.
class Keyboard {
public:
    explicit Keyboard(std::shared_ptr<common::Keyboard> definition);

    const std::shared_ptr<common::Keyboard>& getDefinition() const { return mDefinition; }
    /// The keyboard id of the definition; the empty text when it names none.
    common::String getId() const;
    common::String getName() const;

private:
    std::shared_ptr<common::Keyboard> mDefinition;
};

}  // namespace app
