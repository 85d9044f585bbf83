/*
 * Creates and appends scripts, and finds them by code with a walk from the front, so among equal
 * codes the earliest in the list wins.
 */
#include "common/writingsystem/LangScripts.h"

namespace common {

std::shared_ptr<LangScript> LangScripts::add(const String& code, int number) {
    auto script = std::make_shared<LangScript>(code);
    script->setNumber(number);
    add(script);
    return script;
}

std::shared_ptr<LangScript> LangScripts::getScriptFromCode(const String& code) const {
    for (const auto& script : mItems) {
        if (script->getCode().equalsIgnoreCase(code)) return script;
    }
    return nullptr;
}

} // namespace common
