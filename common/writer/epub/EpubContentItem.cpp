/*
 * Presence tests that count a blank text as absent, so a value of spaces alone reads as not set.
 */
#include "common/writer/epub/EpubContentItem.h"

#include "common/text/StringUtils.h"

namespace common {

bool EpubContentItem::hasMediaOverlay() const { return StringUtils::isNotBlank(mMediaOverlay); }

bool EpubContentItem::hasContent() const { return StringUtils::isNotBlank(mContent); }

bool EpubContentItem::hasFileToCopy() const { return StringUtils::isNotBlank(mFileToCopy); }

} // namespace common
