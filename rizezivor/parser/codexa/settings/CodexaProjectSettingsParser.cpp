#include "rizezivor/parser/codexa/settings/CodexaProjectSettingsParser.h"

#include "common/text/Exceptions.h"
#include "rizezivor/parser/codexa/settings/CodexaProjectSettingsHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> CodexaProjectSettingsParser::createHandler() {
    if (!mProjSettings) throw common::NullPointerException("no project settings to read into");
    return std::make_shared<CodexaProjectSettingsHandler>(mProjSettings);
}

} // namespace rizezivor
