#pragma once

#include "common/text/String.h"
#include "platform/core/KeyboardEngine.h"

#include <memory>
#include <optional>

namespace common {
class Keyboard;
}

namespace app {

/// The app's on-screen keyboard for one keyboard of the app definition: the id under which
/// the keyboard engine knows it, its package's installation and its activation.
class OnScreenKeyboard {
public:
    explicit OnScreenKeyboard(std::shared_ptr<common::Keyboard> definition);

    const std::shared_ptr<common::Keyboard>& getDefinition() const { return mDefinition; }
    /// The definition's keyboard id ("kbId"); the empty text when it names none.
    common::String getKeyboardId() const;
    common::String getName() const;
    /// The keyboard id and the language id in lower case; none without both.
    const std::optional<platform::FullKeyboardID>& getFullKeyboardId() const { return keyboardId; }

    /// Installs the keyboard's package (the folder "cloud" of the assets folder) into the
    /// engine. Writes "Error preloading: " and the error when that fails, then "Added keyboard".
    void registerKeyboard(const common::String& assetsFolder);
    /// Makes the keyboard the engine's active one; false without an id or when the engine says no.
    bool setActive();

private:
    std::shared_ptr<common::Keyboard> mDefinition;
    std::optional<platform::FullKeyboardID> keyboardId;
};

}  // namespace app
