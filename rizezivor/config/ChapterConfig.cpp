/*
 * Counts a blank published character as none, so spaces alone give false.
 */
#include "rizezivor/config/ChapterConfig.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool ChapterConfig::hasPublishedCharacter() const noexcept {
    return common::StringUtils::isNotBlank(mPublishedCharacter);
}

} // namespace rizezivor
