#include "rizezivor/parser/codexa/settings/CodexaProjectSettingsHandler.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;

const String CodexaProjectSettingsHandler::ROOT_ELEMENT = u"RizezivorText";

CodexaProjectSettingsHandler::CodexaProjectSettingsHandler(std::shared_ptr<CodexaProjectSettings> projSettings)
    : mProjSettings(std::move(projSettings)) {}

void CodexaProjectSettingsHandler::onStartElement(const String&, const common::XmlAttributes&) {}

void CodexaProjectSettingsHandler::onEndElement(const String& tag, const String& text) {
    if (tag == ROOT_ELEMENT) return;
    // An element with only attributes (or none) has no text: stored as empty, not null.
    mProjSettings->setValue(tag, common::StringUtils::nullToEmpty(text));
}

} // namespace rizezivor
