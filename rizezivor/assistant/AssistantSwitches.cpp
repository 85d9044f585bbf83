// The assistant's switches, kept among its features, and its chat texts.
#include "rizezivor/assistant/Assistant.h"

namespace rizezivor {

using common::String;

bool Assistant::isChatTaskEnabled() const { return mFeatures.getBooleanValue(String(u"chat-task")); }

bool Assistant::isChatFooterEnabled() const { return mFeatures.getBooleanValue(String(u"chat-footer")); }

bool Assistant::isTaskResponseDisclaimerEnabled() const {
    const String value = mFeatures.getValueOrDefault(String(u"task-response-disclaimer"), String());
    return value.isNull() || !value.equalsIgnoreCase(String(u"false"));
}

bool Assistant::isTaskFollowUpChatEnabled() const {
    return mFeatures.getBooleanValue(String(u"task-follow-up-chat"));
}

String Assistant::getChatText(const String& key, const String& languageCode) const {
    auto translations = mChatTranslationMappings.getTranslations(key);
    return translations ? translations->getStringForLanguageOrDefaultOrFirst(languageCode) : String(u"");
}

} // namespace rizezivor
