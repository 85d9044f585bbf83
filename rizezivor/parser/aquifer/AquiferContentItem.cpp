/*
 * Tests an article's content for blankness through the shared string helper.
 */
#include "rizezivor/parser/aquifer/AquiferContentItem.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

bool AquiferContentItem::hasContent() const { return common::StringUtils::isNotBlank(mContent); }

} // namespace rizezivor
