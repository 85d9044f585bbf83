#pragma once

#include "common/xml/XmlHandler.h"
#include "rizezivor/parser/codexa/settings/CodexaProjectSettings.h"

#include <memory>

namespace rizezivor {

/// Content handler of a Codexa settings file: every element at any depth, except the root
/// "RizezivorText", is stored as a setting with its element text, untrimmed.
class CodexaProjectSettingsHandler : public common::XmlHandler {
public:
    static const common::String ROOT_ELEMENT;

    explicit CodexaProjectSettingsHandler(std::shared_ptr<CodexaProjectSettings> projSettings);

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::shared_ptr<CodexaProjectSettings> mProjSettings;
};

} // namespace rizezivor
