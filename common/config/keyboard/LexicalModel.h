#pragma once

#include "common/config/keyboard/Keyboard.h"

namespace common {

/// What an app definition says about one lexical model package (word prediction for a
/// language). Its language is the inherited language id.
class LexicalModel : public Keyboard {
public:
    static const String LEXICAL_MODEL_ID;
    static const String LEXICAL_MODEL_NAME;
    static const String LEXICAL_MODEL_VERSION;
    /// The asset folder under which the model packages lie, in its "cloud" subfolder.
    static const String PACKAGE_MODELS;

    LexicalModel() = default;

    String getLexicalModelId() const { return getValue(LEXICAL_MODEL_ID); }
    bool hasLexicalModelId() const { return hasValue(LEXICAL_MODEL_ID); }
    String getLexicalModelName() const { return getValue(LEXICAL_MODEL_NAME); }
    bool hasLexicalModelName() const { return hasValue(LEXICAL_MODEL_NAME); }
    String getLexicalModelVersion() const { return getValue(LEXICAL_MODEL_VERSION); }

    /// True when the model id and the language id are both given.
    bool hasRequiredParameters() const override { return hasLexicalModelId() && hasLanguageId(); }
};

} // namespace common
