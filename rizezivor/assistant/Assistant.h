#pragma once

#include "common/ai/AIProviders.h"
#include "common/config/TranslationMappings.h"
#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/assistant/AssistantTasks.h"

#include <array>

namespace rizezivor {

/// The AI assistant of a scripture app: whether it is on, the AI services it may call, the
/// texts it shows (each per language), the role it is given, its features and its tasks.
class Assistant {
public:
    /// Keys of the chat texts in the chat translation mappings.
    static const common::String CHAT_STANDALONE_APP_BAR_TITLE;
    static const common::String CHAT_STANDALONE_HEADING;
    static const common::String CHAT_HINT;
    static const common::String CHAT_TASK_TITLE;
    /// The languages whose interface strings complete the default page texts, in order.
    static const std::array<const char16_t*, 8> DEFAULT_TRANSLATION_LANGUAGES;

    /// Appends to the translations the text of the interface string id in each of the default
    /// languages, skipping a language whose lookup is blank or the id itself.
    static void addDefaultTranslations(common::Translations& translations, const common::String& stringId);

    Assistant();
    Assistant(const Assistant&) = delete;
    Assistant& operator=(const Assistant&) = delete;

    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) noexcept { mEnabled = enabled; }
    common::AIProviders& getProviders() noexcept { return mProviders; }
    const common::AIProviders& getProviders() const noexcept { return mProviders; }

    common::Translations& getHeading() noexcept { return mHeading; }
    const common::Translations& getHeading() const noexcept { return mHeading; }
    /// The footer under a task's answer.
    common::Translations& getFooter() noexcept { return mFooter; }
    const common::Translations& getFooter() const noexcept { return mFooter; }
    common::Translations& getChatFooter() noexcept { return mChatFooter; }
    const common::Translations& getChatFooter() const noexcept { return mChatFooter; }
    common::TranslationMappings& getChatTranslationMappings() noexcept { return mChatTranslationMappings; }
    const common::TranslationMappings& getChatTranslationMappings() const noexcept {
        return mChatTranslationMappings;
    }

    /// Whether the built-in role instructions are used.
    bool isDefaultRole() const noexcept { return mDefaultRole; }
    void setDefaultRole(bool defaultRole) noexcept { mDefaultRole = defaultRole; }
    /// The instructions sent as the system message: the built-in ones while the default role
    /// is chosen, else the publication's (null when it has none).
    const common::String& getRoleInstructions() const noexcept {
        return mDefaultRole ? DEFAULT_ROLE_INSTRUCTIONS : mRoleInstructions;
    }
    void setRoleInstructions(const common::String& instructions) { mRoleInstructions = instructions; }
    /// True when the default role is chosen or instructions are set.
    bool hasRoleInstructions() const;

    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }
    /// The feature "tab-type": the id of the tab type of the assistant's tab.
    common::String getTabTypeId() const;
    /// The switches among the features: the chat task item, the chat page's footer, the task
    /// answer's disclaimer (on unless switched off) and the follow-up chat of a task's answer.
    bool isChatTaskEnabled() const;
    bool isChatFooterEnabled() const;
    bool isTaskResponseDisclaimerEnabled() const;
    bool isTaskFollowUpChatEnabled() const;
    /// The chat text of the key in the language (else the default, else the first text).
    common::String getChatText(const common::String& key, const common::String& languageCode) const;
    /// The translations of one chat text key; the mapping is added, empty, when the key has none.
    common::Translations& getChatTranslations(const common::String& key) {
        return mChatTranslationMappings.getOrAdd(key)->getTranslations();
    }
    common::Translations& getChatStandaloneAppBarTitle() { return getChatTranslations(CHAT_STANDALONE_APP_BAR_TITLE); }
    common::Translations& getChatStandaloneHeading() { return getChatTranslations(CHAT_STANDALONE_HEADING); }
    common::Translations& getChatHint() { return getChatTranslations(CHAT_HINT); }
    common::Translations& getChatTaskTitle() { return getChatTranslations(CHAT_TASK_TITLE); }

    AssistantTasks& getTasks() noexcept { return mTasks; }
    const AssistantTasks& getTasks() const noexcept { return mTasks; }
    bool hasTask() const noexcept { return !mTasks.isEmpty(); }
    /// A new list of the enabled tasks (the tasks themselves), in order.
    AssistantTasks getEnabledTasks() const;
    /// The first enabled provider; null when none is.
    std::shared_ptr<common::AIProvider> getFirstEnabledProvider() const { return mProviders.getFirstEnabledProvider(); }

    /// The built-in role instructions, used while the default role is chosen.
    static const common::String DEFAULT_ROLE_INSTRUCTIONS;
    /// Instructions on the form of every answer, added to every prompt.
    static const common::String FORMAT_INSTRUCTIONS;
    static const common::String& getDefaultRoleInstructions() noexcept { return DEFAULT_ROLE_INSTRUCTIONS; }
    /// The task's prompt, the format instructions and, for a language other than English, a
    /// request to answer in that language (its English name), joined by single spaces.
    common::String getTaskPrompt(const AssistantTask& task, const common::String& languageCode) const;
    /// The same for a free question, which is trimmed first.
    common::String getPromptForUserQuery(const common::String& question, const common::String& languageCode) const;

    /// True when the heading, tasks, features, chat footer and chat texts are all empty.
    bool isEmpty() const;

private:
    bool mEnabled = false;
    common::AIProviders mProviders;
    common::Translations mHeading;
    common::Translations mFooter;
    common::Translations mChatFooter;
    common::TranslationMappings mChatTranslationMappings;
    bool mDefaultRole = true;
    common::String mRoleInstructions;
    common::Features mFeatures;
    AssistantTasks mTasks;
};

} // namespace rizezivor
