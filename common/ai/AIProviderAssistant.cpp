// The assistant id of an AI provider, kept among its features.
#include "common/ai/AIProvider.h"

#include "common/text/StringUtils.h"

namespace common {

const String AIProvider::FEATURE_ASSISTANT_ID(u"assistant-id");

String AIProvider::getAssistantId() const {
    return mFeatures.getValueOrDefault(FEATURE_ASSISTANT_ID, String(u""));
}

bool AIProvider::hasAssistantId() const { return StringUtils::isNotBlank(getAssistantId()); }

} // namespace common
