#pragma once

#include "common/config/keyboard/LexicalModel.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// The lexical models of an app, in the order of the app definition.
class LexicalModels : public ObjectList<LexicalModel> {
public:
    using ObjectList<LexicalModel>::add;

    LexicalModels() = default;

    /// Appends a new lexical model with the package file name and returns it.
    std::shared_ptr<LexicalModel> add(const String& packageFilename);
    /// The first model whose model id equals the id exactly; null when none does.
    std::shared_ptr<LexicalModel> getFromId(const String& id) const;
    /// True when some model's language id is given and equals the text exactly.
    bool hasLanguage(const String& languageId) const;
};

} // namespace common
