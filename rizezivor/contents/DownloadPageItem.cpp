/*
 * Reads a chapter id as a number, accepting digits 0 to 9 alone: "12" gives 12, while "12a" and
 * "-3" give 0.
 */
#include "rizezivor/contents/DownloadPageItem.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

std::int32_t DownloadPageItem::getIdAsInt() const {
    if (mId.isEmpty()) return 0;
    for (char16_t c : mId.view()) {
        if (c < u'0' || c > u'9') return 0;
    }
    return common::StringUtils::getFirstDigitsAsInt(mId);
}

}  // namespace rizezivor
