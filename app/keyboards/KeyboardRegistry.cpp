#include "keyboards/Keyboards.h"

#include "common/appdef/AppConfig.h"
#include "keyboards/Keyboard.h"

namespace app {

void Keyboards::initialize_config(const common::AppConfig& config) {
    mKeyboards.clear();
    mLexicalModels.clear();
    if (!config.hasKeyboard() && !config.hasLexicalModel()) return;
    for (const auto& definition : config.getKeyboards()) {
        if (definition) mKeyboards.push_back(std::make_shared<Keyboard>(definition));
    }
    for (const auto& model : config.getLexicalModels()) {
        if (model) mLexicalModels.push_back(model);
    }
}

std::shared_ptr<Keyboard> Keyboards::getKeyboardById_id(const common::String& id) const {
    for (const auto& keyboard : mKeyboards) {
        if (keyboard->getId() == id) return keyboard;
    }
    return nullptr;
}

}  // namespace app
