#include "rizezivor/misc/SelectedTextItem.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool SelectedTextItem::hasText() const noexcept { return common::StringUtils::isNotBlank(mText); }

} // namespace rizezivor
