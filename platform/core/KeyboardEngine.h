#pragma once

#include "common/text/String.h"

#include <optional>
#include <string>

namespace platform {

/// One keyboard for one language, as the on-screen keyboard engine knows it.
struct FullKeyboardID {
    common::String keyboardID;
    common::String languageID;
    bool operator==(const FullKeyboardID&) const = default;
};

/// The on-screen keyboard engine that types with a publication's own keyboards and predicts
/// words with its lexical models: packages are installed into it and one keyboard is made
/// active. Failures come back as the error's description. Main thread only.
class KeyboardEngine {
public:
    virtual ~KeyboardEngine() = default;

    /// Opens the keyboard package file and installs that keyboard from it; the error, or none.
    virtual std::optional<std::string> installKeyboard(const FullKeyboardID& id, const std::string& packagePath) = 0;
    /// Opens and installs a lexical-model package; the error, or none with `modelId` set to
    /// the model it holds (left empty when the package is no lexical-model package or holds
    /// none).
    virtual std::optional<std::string> installLexicalModel(const std::string& packagePath,
                                                           std::optional<common::String>& modelId,
                                                           std::string& sourceFolder) = 0;
    virtual bool registerLexicalModel(const common::String& modelId) = 0;
    virtual bool setKeyboard(const FullKeyboardID& id) = 0;

    /// The process's engine: the desktop's until another is installed (tests: a fake).
    static KeyboardEngine& shared();
    /// Installs the engine (the caller keeps it alive); nullptr puts the desktop's back.
    static void setShared(KeyboardEngine* engine);
};

/// The desktop's answer: it has no on-screen keyboard engine of its own (the desktop's input
/// methods are the reader's keyboards), so no package installs and no keyboard becomes active.
class DesktopKeyboardEngine : public KeyboardEngine {
public:
    std::optional<std::string> installKeyboard(const FullKeyboardID& id, const std::string& packagePath) override;
    std::optional<std::string> installLexicalModel(const std::string& packagePath,
                                                   std::optional<common::String>& modelId,
                                                   std::string& sourceFolder) override;
    bool registerLexicalModel(const common::String& modelId) override;
    bool setKeyboard(const FullKeyboardID& id) override;
};

}  // namespace platform
