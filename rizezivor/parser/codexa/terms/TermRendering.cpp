/*
 * The guess flag plays no part here: a guessed rendering with text counts as present.
 */
#include "rizezivor/parser/codexa/terms/TermRendering.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool TermRendering::hasRendering() const noexcept {
    return common::StringUtils::isNotBlank(mRenderings);
}

} // namespace rizezivor
