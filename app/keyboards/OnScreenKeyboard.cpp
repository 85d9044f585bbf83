#include "keyboards/OnScreenKeyboard.h"

#include "keyboards/KeyboardRegistry.h"
#include "common/config/keyboard/Keyboard.h"
#include "common/text/StringUtils.h"

#include <iostream>
#include <stdexcept>

namespace app {

OnScreenKeyboard::OnScreenKeyboard(std::shared_ptr<common::Keyboard> definition) : mDefinition(std::move(definition)) {
    if (!mDefinition) throw std::invalid_argument("OnScreenKeyboard: no keyboard definition");
    const common::String id = mDefinition->getKeyboardId();
    const common::String language = mDefinition->getLanguageId();
    if (common::StringUtils::isNotBlank(id) && common::StringUtils::isNotBlank(language)) {
        keyboardId = platform::FullKeyboardID{id, language.toLowerCase()};
    }
}

common::String OnScreenKeyboard::getKeyboardId() const { return mDefinition->getKeyboardId(); }

common::String OnScreenKeyboard::getName() const { return mDefinition->getValue(common::Keyboard::KEYBOARD_NAME); }

void OnScreenKeyboard::registerKeyboard(const common::String& assetsFolder) {
    const auto path = KeyboardRegistry::packagePath(assetsFolder, u"cloud", mDefinition->getPackageFilename());
    if (keyboardId) {
        const std::optional<std::string> error =
            path ? platform::KeyboardEngine::shared().installKeyboard(*keyboardId, *path)
                 : std::optional<std::string>("the package is not a plain file name of the assets folder");
        if (error) std::cout << "Error preloading: " << *error << std::endl;
    }
    std::cout << "Added keyboard" << std::endl;
}

bool OnScreenKeyboard::setActive() {
    if (!keyboardId) return false;
    return platform::KeyboardEngine::shared().setKeyboard(*keyboardId);
}

}  // namespace app
