#include "common/ai/AIProvider.h"

#include "common/text/StringUtils.h"

namespace common {

AIProvider::AIProvider(const std::optional<AIProviderService>& service) : mProviderService(service) {
    // These two services need a limit on the answer's length.
    if (service == AIProviderService::CHIPP || service == AIProviderService::OPENAI) mMaxTokens = DEFAULT_MAX_TOKENS;
}

bool AIProvider::hasId() const { return StringUtils::isNotBlank(mId); }
bool AIProvider::hasCustomBaseUrl() const { return StringUtils::isNotBlank(mCustomBaseUrl); }
bool AIProvider::hasModel() const { return StringUtils::isNotBlank(mModel); }
bool AIProvider::hasApiKey() const { return StringUtils::isNotBlank(mApiKey); }
bool AIProvider::hasClientId() const { return StringUtils::isNotBlank(mClientId); }
bool AIProvider::hasClientSecret() const { return StringUtils::isNotBlank(mClientSecret); }

} // namespace common
