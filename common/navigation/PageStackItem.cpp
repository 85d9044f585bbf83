/*
 * Decides when two history pages count as the same.
 */
#include "common/navigation/PageStackItem.h"

#include "common/text/StringUtils.h"

namespace common {

bool PageStackItem::hasPageInfo() const noexcept {
    return StringUtils::isNotBlank(mPageInfo);
}

bool PageStackItem::isEqual(const PageStackItem* other) const noexcept {
    if (other == nullptr || mPageMode != other->mPageMode) return false;
    if (hasPageInfo() != other->hasPageInfo()) return false;
    // Here both pages have info or neither does, so testing one side is enough.
    return !hasPageInfo() || mPageInfo == other->mPageInfo;
}

} // namespace common
