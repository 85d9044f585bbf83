#include "common/publishing/Publishing.h"

#include "common/text/StringUtils.h"

namespace common {

const String& Publishing::getDefaultStoreListingLanguage() {
    if (StringUtils::isBlank(mDefaultStoreListingLanguage) && hasStoreListing()) {
        mDefaultStoreListingLanguage = mStoreListings.get(0)->getLanguage();
    }
    return mDefaultStoreListingLanguage;
}

String Publishing::getCurrentStoreListingLanguage() const {
    if (StringUtils::isNotBlank(mCurrentStoreListingLanguage)) return mCurrentStoreListingLanguage;
    if (StringUtils::isNotBlank(mDefaultStoreListingLanguage)) return mDefaultStoreListingLanguage;
    if (hasStoreListing()) return mStoreListings.get(0)->getLanguage();
    // Blank and no listings: what was taken last, the stored default as it stands.
    return mDefaultStoreListingLanguage;
}

} // namespace common
