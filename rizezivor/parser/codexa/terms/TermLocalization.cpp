/*
 * Presence tests that tell a gloss or definition with real text from a blank one, for callers
 * choosing what to show.
 */
#include "rizezivor/parser/codexa/terms/TermLocalization.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool TermLocalization::hasGloss() const noexcept {
    return common::StringUtils::isNotBlank(mGloss);
}

bool TermLocalization::hasDefinition() const noexcept {
    return common::StringUtils::isNotBlank(mDefinition);
}

} // namespace rizezivor
