/*
 * Stores the two key forms independently, turning null into empty text, and answers questions
 * about the settings.
 */
#include "rizezivor/config/YouVersionConfig.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

const common::String YouVersionConfig::FEATURE_ADD_BIBLES_IN_APP(u"add-bibles-in-app");

YouVersionConfig::YouVersionConfig() : mAppKey(u""), mAppKeyEncrypted(u"") {}

void YouVersionConfig::setAppKey(const common::String& appKey) {
    mAppKey = common::StringUtils::nullToEmpty(appKey);
}

// Looks at the clear form only; a record holding just the enciphered key gives false, as does a
// whitespace-only key.
bool YouVersionConfig::hasAppKey() const noexcept { return common::StringUtils::isNotBlank(mAppKey); }

void YouVersionConfig::setAppKeyEncrypted(const common::String& appKeyEncrypted) {
    mAppKeyEncrypted = common::StringUtils::nullToEmpty(appKeyEncrypted);
}

bool YouVersionConfig::isAddBiblesInAppEnabled() const { return mFeatures.hasFeature(FEATURE_ADD_BIBLES_IN_APP); }

} // namespace rizezivor
