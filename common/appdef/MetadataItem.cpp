#include "common/appdef/MetadataItem.h"

#include "common/text/StringUtils.h"

namespace common {

bool MetadataItem::hasLanguage() const {
    return StringUtils::isNotBlank(mLanguage);
}

bool MetadataItem::hasContent() const {
    return StringUtils::isNotBlank(mContent);
}

} // namespace common
