#pragma once

#include "common/xml/XmlParser.h"
#include "rizezivor/parser/codexa/settings/CodexaProjectSettings.h"

#include <memory>

namespace rizezivor {

/// Reader of a Codexa project settings file into a settings object that the caller keeps.
/// Give it the object with setProjectSettings, then parse with the base's operations; values
/// read before a failure stay in the object. A parse without a settings object fails.
class CodexaProjectSettingsParser : public common::XmlParser {
public:
    CodexaProjectSettingsParser() = default;

    const std::shared_ptr<CodexaProjectSettings>& getProjectSettings() const noexcept { return mProjSettings; }
    void setProjectSettings(std::shared_ptr<CodexaProjectSettings> projSettings) {
        mProjSettings = std::move(projSettings);
    }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<CodexaProjectSettings> mProjSettings;
};

} // namespace rizezivor
