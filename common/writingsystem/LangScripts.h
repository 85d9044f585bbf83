#pragma once

#include "common/lang/ObjectList.h"
#include "common/writingsystem/LangScript.h"

#include <memory>

namespace common {

/// The ISO 15924 script codes, in the order added.
class LangScripts : public ObjectList<LangScript> {
public:
    using ObjectList<LangScript>::add;

    LangScripts() = default;

    /// Appends a new script with the code and number and returns it; no check for an existing one.
    std::shared_ptr<LangScript> add(const String& code, int number);
    /// The first script whose code equals the code ignoring case; null when none does.
    std::shared_ptr<LangScript> getScriptFromCode(const String& code) const;
    bool hasScript(const String& code) const { return getScriptFromCode(code) != nullptr; }
};

} // namespace common
