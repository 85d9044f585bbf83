/*
 * Picks the keyboard engine the process uses and supplies the fallback, which refuses every
 * request. shared() looks up the installed pointer on each call, so setShared() takes effect at
 * the next call, while references taken earlier still name the previous engine.
 */
#include "platform/core/KeyboardEngine.h"

namespace platform {

namespace {

KeyboardEngine*& installedKeyboardEngine() {
    static KeyboardEngine* engine = nullptr;
    return engine;
}

const std::string kNoEngine = "this desktop has no on-screen keyboard engine";

}  // namespace

KeyboardEngine& KeyboardEngine::shared() {
    static DesktopKeyboardEngine desktop;
    KeyboardEngine* installed = installedKeyboardEngine();
    return installed ? *installed : desktop;
}

void KeyboardEngine::setShared(KeyboardEngine* engine) { installedKeyboardEngine() = engine; }

std::optional<std::string> DesktopKeyboardEngine::installKeyboard(const FullKeyboardID&, const std::string&) {
    return kNoEngine;
}

std::optional<std::string> DesktopKeyboardEngine::installLexicalModel(const std::string&,
                                                                      std::optional<common::String>& modelId,
                                                                      std::string&) {
    // Clears an id left by an earlier call, so a failure never carries a model.
    modelId.reset();
    return kNoEngine;
}

bool DesktopKeyboardEngine::registerLexicalModel(const common::String&) { return false; }

bool DesktopKeyboardEngine::setKeyboard(const FullKeyboardID&) { return false; }

}  // namespace platform
