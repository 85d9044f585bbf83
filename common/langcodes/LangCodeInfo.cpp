/*
 * Tests for a usable two-letter code; the blank check refuses two spaces, which the length check
 * would accept.
 */
#include "common/langcodes/LangCodeInfo.h"

#include "common/text/StringUtils.h"

namespace common {

bool LangCodeInfo::hasLangCode2Letter() const {
    return StringUtils::isNotBlank(mLangCode2Letter) && mLangCode2Letter.length() == 2;
}

} // namespace common
