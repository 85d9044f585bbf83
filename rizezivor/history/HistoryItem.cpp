/*
 * Tests an item's id, counting one of only spaces as none.
 */
#include "rizezivor/history/HistoryItem.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool HistoryItem::hasId() const noexcept { return common::StringUtils::isNotBlank(mId); }

} // namespace rizezivor
