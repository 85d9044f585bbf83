#include "rizezivor/parser/codexa/terms/BiblicalTerm.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool BiblicalTerm::hasTransliteration() const noexcept {
    return common::StringUtils::isNotBlank(mTransliteration);
}

const std::shared_ptr<common::Translations>& BiblicalTerm::getGloss() {
    if (!mGloss) mGloss = std::make_shared<common::Translations>();
    return mGloss;
}

const std::shared_ptr<common::Translations>& BiblicalTerm::getDefinition() {
    if (!mDefinition) mDefinition = std::make_shared<common::Translations>();
    return mDefinition;
}

common::StringList& BiblicalTerm::getReferences() {
    if (!mReferences) mReferences = std::make_unique<common::StringList>();
    return *mReferences;
}

} // namespace rizezivor
