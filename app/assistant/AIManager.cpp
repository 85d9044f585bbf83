#include "assistant/AIManager.h"

#include "assistant/AnthropicChatProvider.h"
#include "assistant/BaseAIChatProvider.h"
#include "assistant/GlooChatProvider.h"
#include "common/ai/AnswerFormatter.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/StringUtils.h"
#include "rizezivor/assistant/Assistant.h"

namespace app {

using common::String;

const String AIManager::DID_RECEIVE_CHAT_DATA(u"didReceiveChatData");
const String AIManager::RESPONSE_DATA(u"responseData");

namespace {

const String kAssistantChat(u"assistant-chat");

} // namespace

AIManager& AIManager::shared() {
    static AIManager manager;
    return manager;
}

std::shared_ptr<AIChatProvider> AIManager::getProvider(std::shared_ptr<common::AIProvider> provider,
                                                       std::shared_ptr<common::Messages> messages) {
    const auto& service = provider->getProviderService();
    if (service && service->getText() == u"anthropic") {
        return std::make_shared<AnthropicChatProvider>(std::move(provider), std::move(messages),
                                                       BaseAIChatProvider::kDefaultTemperature);
    }
    if (service && service->getText() == u"gloo") {
        return std::make_shared<GlooChatProvider>(std::move(provider), std::move(messages),
                                                  BaseAIChatProvider::kDefaultTemperature);
    }
    return std::make_shared<BaseAIChatProvider>(std::move(provider), std::move(messages),
                                                BaseAIChatProvider::kDefaultTemperature);
}

String AIManager::buildAssistantChatPrompt(const String& question, const rizezivor::Assistant& assistant,
                                           const String& referenceText, const String& languageCode) {
    const String code = common::StringUtils::isBlank(languageCode) ? String(u"en") : languageCode;
    const String limited = question.length() > kMaxQuestionLength ? question.substring(0, kMaxQuestionLength) : question;
    String prompt = common::StringUtils::nullToEmpty(assistant.getPromptForUserQuery(limited, code));
    if (!referenceText.isNull() && !referenceText.isEmpty()) prompt += String(u" Reference: ") + referenceText + u".";
    return prompt;
}

std::shared_ptr<AIChatProvider> AIManager::getProviderForQuestion(const rizezivor::Assistant& assistant,
                                                                  const String& question, const String& referenceText,
                                                                  const String& languageCode) {
    auto provider = assistant.getFirstEnabledProvider();
    if (!provider) return nullptr;
    const String prompt = buildAssistantChatPrompt(question, assistant, referenceText, languageCode);
    const String role = provider->hasAssistantId() ? String(u"")
                                                   : common::StringUtils::nullToEmpty(assistant.getRoleInstructions());
    auto messages = std::make_shared<common::Messages>(mHistories.addUserMessageToHistory(kAssistantChat, prompt, role));
    return getProvider(provider, messages);
}

void AIManager::askUnder(const String& accountNow) {
    if (mConversationAccount && !mConversationAccount->isEmpty() && *mConversationAccount != accountNow) {
        startNewConversation();
    }
    mConversationAccount = accountNow;
}

void AIManager::startNewConversation() {
    stopChatMessage();
    mHistories.clearChatHistory(kAssistantChat);
    mAnswer.clear();
    // Made again from the next request's provider, which may be another service's.
    mIosAiManager.reset();
    mConversationAccount.reset();
}

void AIManager::setIOSAiManager(const std::shared_ptr<common::AIProvider>& provider) {
    if (!mIosAiManager) mIosAiManager = std::make_unique<ios::IOSAIManager>(provider);
    mIosAiManager->getResponseState().clear();
    mAnswer.clear();
}

std::shared_ptr<AIRequest> AIManager::sendMessage(std::shared_ptr<AIChatProvider> provider,
                                                  AIRequest::Completion completion) {
    stopChatMessage();
    auto request = std::make_shared<AIRequest>(provider, std::move(completion));
    mCurrent = request;
    setIOSAiManager(provider->getLibraryProvider());
    // Every path ends on the main queue, after the caller has its request.
    platform::mainQueue().post([this, request] {
        if (request->isCompleted()) return;
        auto chat = request->provider();
        if (!chat->assistantID().isEmpty()) sendMessageToAssistant(request);
        else if (chat->stream()) sendChatMessageStreaming(request);
        else sendChatMessage(request);
    });
    return request;
}

void AIManager::stopChatMessage() {
    if (!mCurrent) return;
    auto request = std::move(mCurrent);
    mCurrent.reset();
    request->cancel();
}

String AIManager::getJavaScriptToRunInViewer(const String& piece) {
    if (!mIosAiManager) return String(u"");
    const String script = mIosAiManager->getJavaScriptToRunInViewer(piece);
    return script.isNull() ? String(u"") : script;
}

void AIManager::appendAnswerPiece(const String& piece) {
    if (!mIosAiManager || piece == common::AnswerFormatter::DONE) return;
    mIosAiManager->getResponseState().appendMarkdown(piece);
    mAnswer.append(piece);
}

String AIManager::answerHtml() const {
    if (!mIosAiManager) return String(u"");
    return mAnswer.html();
}

bool AIManager::isErrorMessage(const std::string& bytes) {
    if (bytes.find("\"error\"") == std::string::npos) return false;
    common::JsonParser parser;
    auto root = parser.parse(String::fromUtf8(bytes));
    auto error = root ? root->getValueAsObject(String(u"error")) : nullptr;
    return error && !error->getValueAsString(String(u"message")).isNull();
}

} // namespace app
