/*
 * Tests for a category; null or only spaces count as none.
 */
#include "rizezivor/library/Note.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool Note::hasCategory() const noexcept { return common::StringUtils::isNotBlank(mCategory); }

} // namespace rizezivor
