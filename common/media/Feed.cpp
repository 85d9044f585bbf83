#include "common/media/Feed.h"

#include "common/text/StringUtils.h"

namespace common {

bool Feed::hasTitle() const noexcept { return StringUtils::isNotBlank(mTitle); }
bool Feed::hasFeedUrl() const noexcept { return StringUtils::isNotBlank(mFeedUrl); }
bool Feed::hasAssetsFilename() const noexcept { return StringUtils::isNotBlank(mAssetsFilename); }
bool Feed::hasEtag() const noexcept { return StringUtils::isNotBlank(mEtag); }
bool Feed::hasLastModified() const noexcept { return StringUtils::isNotBlank(mLastModified); }

} // namespace common
