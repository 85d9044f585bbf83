// What an AI provider puts into its requests: the header that carries the key, whether a
// temperature may be sent.
#include "common/ai/AIProvider.h"

namespace common {

const String AIProvider::FEATURE_AUTH_HEADER_TYPE(u"auth-header-type");

std::vector<std::pair<String, String>> AIProvider::getAuthHeaders(const String& key) const {
    const String type = mFeatures.getValueOrDefault(FEATURE_AUTH_HEADER_TYPE, String());
    if (type.isNull() || type == u"authorization-bearer") return {{String(u"Authorization"), String(u"Bearer ") + key}};
    if (type == u"api-key") return {{String(u"api-key"), key}};
    if (type == u"x-api-key") return {{String(u"x-api-key"), key}};
    // "none", and a text that names no header type.
    return {};
}

bool AIProvider::isTemperatureSupported() const {
    if (!mProviderService) return true;
    if (*mProviderService == AIProviderService::CHIPP) return false;
    if (*mProviderService == AIProviderService::OPENAI && hasModel()) {
        return mModel.startsWith(u"gpt-4") || mModel.startsWith(u"gpt-3");
    }
    return true;
}

} // namespace common
