/*
 * Stands in for a keyboard engine in tests: each call is added to one list as a line of text, the
 * method's name and then its arguments separated by spaces, and answered from a public field that
 * the test can set beforehand. Nothing is installed.
 */
#pragma once

#include "platform/core/KeyboardEngine.h"

#include <string>
#include <vector>

namespace platform {

/// An engine for tests: records every call and answers as told.
class FakeKeyboardEngine : public KeyboardEngine {
public:
    std::optional<std::string> installKeyboard(const FullKeyboardID& id, const std::string& packagePath) override {
        calls.push_back("installKeyboard " + id.keyboardID.toUtf8() + " " + id.languageID.toUtf8() + " " + packagePath);
        return keyboardError;
    }
    std::optional<std::string> installLexicalModel(const std::string& packagePath,
                                                   std::optional<common::String>& modelId,
                                                   std::string& sourceFolder) override {
        calls.push_back("installLexicalModel " + packagePath);
        // Both outputs are filled even when lexicalModelError is set, so a test of the failing
        // case still receives a model id and folder.
        modelId = lexicalModelId;
        sourceFolder = "/unpacked";
        return lexicalModelError;
    }
    bool registerLexicalModel(const common::String& modelId) override {
        calls.push_back("registerLexicalModel " + modelId.toUtf8());
        return registerAnswer;
    }
    bool setKeyboard(const FullKeyboardID& id) override {
        calls.push_back("setKeyboard " + id.keyboardID.toUtf8() + " " + id.languageID.toUtf8());
        return setKeyboardAnswer;
    }

    // In call order across all methods, so a test can check the sequence too.
    std::vector<std::string> calls;
    std::optional<std::string> keyboardError;
    std::optional<std::string> lexicalModelError;
    std::optional<common::String> lexicalModelId = common::String(u"model");
    bool registerAnswer = true;
    bool setKeyboardAnswer = true;
};

}  // namespace platform
