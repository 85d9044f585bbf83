#include "keyboards/KeyboardRegistry.h"

#include "keyboards/OnScreenKeyboard.h"
#include "common/appdef/AppConfig.h"
#include "common/config/keyboard/Keyboards.h"
#include "common/config/keyboard/LexicalModel.h"
#include "common/config/keyboard/LexicalModels.h"
#include "common/text/StringUtils.h"
#include "platform/core/KeyboardEngine.h"

#include <iostream>

namespace app {

void KeyboardRegistry::initialize(const common::AppConfig& config, const common::String& assetsFolder) {
    mKeyboards.clear();
    if (!config.hasKeyboard() && !config.hasLexicalModel()) return;
    if (config.hasKeyboard()) {
        std::cout << "hasKeyboard" << std::endl;
        for (const auto& definition : config.getKeyboards()) {
            if (!definition) continue;
            std::cout << "processing keyboard" << std::endl;
            auto keyboard = std::make_shared<OnScreenKeyboard>(definition);
            keyboard->registerKeyboard(assetsFolder);
            mKeyboards.push_back(keyboard);
        }
    }
    if (config.hasLexicalModel()) {
        std::cout << "has Lexical Model" << std::endl;
        for (const auto& model : config.getLexicalModels()) {
            if (!model) continue;
            std::cout << "processing lexical model" << std::endl;
            const auto path = getLexicalModelFilename(*model, assetsFolder);
            if (!path) continue;
            const auto installed = installLexicalModelPackage(*path);
            if (!installed) continue;
            const bool result = platform::KeyboardEngine::shared().registerLexicalModel(*installed);
            std::cout << "Register results: " << (result ? "true" : "false") << std::endl;
        }
    }
}

std::shared_ptr<OnScreenKeyboard> KeyboardRegistry::getKeyboardById(const common::String& id) const {
    for (const auto& keyboard : mKeyboards) {
        if (keyboard->getKeyboardId() == id) return keyboard;
    }
    return nullptr;
}

std::optional<std::string> KeyboardRegistry::getLexicalModelFilename(const common::LexicalModel& model,
                                                                    const common::String& assetsFolder) {
    return packagePath(assetsFolder, u"models/cloud", model.getPackageFilename());
}

std::optional<common::String> KeyboardRegistry::installLexicalModelPackage(const std::string& packageFile) {
    std::optional<common::String> modelId;
    std::string folder;
    const auto error = platform::KeyboardEngine::shared().installLexicalModel(packageFile, modelId, folder);
    if (error) {
        std::cout << "Error extracting the lexical model from the package: " << *error << std::endl;
        return std::nullopt;
    }
    if (!modelId) return std::nullopt;
    std::cout << " Successfully parsed the lexical model in: " << folder << std::endl;
    return modelId;
}

std::optional<std::string> KeyboardRegistry::packagePath(const common::String& assetsFolder,
                                                         const common::String& subfolder,
                                                         const common::String& filename) {
    if (common::StringUtils::isBlank(filename) || filename == u"." || filename == u".." ||
        filename.contains(u'/') || filename.contains(u'\\')) {
        return std::nullopt;
    }
    std::string folder = common::StringUtils::nullToEmpty(assetsFolder).toUtf8();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder + subfolder.toUtf8() + "/" + filename.toUtf8();
}

}  // namespace app
