#include "common/ai/ChatHistories.h"

#include "common/text/StringUtils.h"

#include <unicode/uchar.h>

namespace common {

namespace {

bool isUnicodeSpace(char16_t c) { return c <= u' ' || u_isUWhiteSpace(c); }

} // namespace

ChatHistories::Conversation& ChatHistories::ensureLocked(const String& conversationId, const String& systemRole) {
    Conversation& conversation = mConversations[std::u16string(conversationId.view())];
    if (!conversation.hasHistory) {
        conversation.hasHistory = true;
        conversation.hasSystem = StringUtils::isNotBlank(systemRole);
        if (conversation.hasSystem) conversation.history.add(Message::ROLE_SYSTEM, systemRole);
    }
    return conversation;
}

Messages ChatHistories::addUserMessageToHistory(const String& conversationId, const String& userMessage,
                                                const String& systemRole) {
    std::lock_guard lock(mMutex);
    Conversation& conversation = ensureLocked(conversationId, systemRole);
    conversation.history.add(Message::ROLE_USER, userMessage);
    conversation.pending.clear();
    return copyChatHistory(conversation.history);
}

void ChatHistories::addAssistantMessageToHistory(const String& conversationId, const String& answer,
                                                 std::size_t maxMessages) {
    std::lock_guard lock(mMutex);
    const String text = trimAnswer(std::u16string(answer.view()));
    if (StringUtils::isBlank(text)) return;
    Conversation& conversation = ensureLocked(conversationId, String(u""));
    conversation.history.add(Message::ROLE_ASSISTANT, text);
    trimLocked(conversation, maxMessages);
}

void ChatHistories::setChatHistory(const String& conversationId, const Messages& messages) {
    std::lock_guard lock(mMutex);
    Conversation& conversation = mConversations[std::u16string(conversationId.view())];
    conversation.history = copyChatHistory(messages);
    conversation.hasHistory = true;
    conversation.hasSystem = hasSystemMessage(messages);
    conversation.pending.clear();
}

void ChatHistories::appendAssistantResponse(const String& conversationId, const String& piece) {
    std::lock_guard lock(mMutex);
    mConversations[std::u16string(conversationId.view())].pending += piece.view();
}

void ChatHistories::finalizeAssistantResponse(const String& conversationId, std::size_t maxMessages) {
    std::lock_guard lock(mMutex);
    Conversation& conversation = mConversations[std::u16string(conversationId.view())];
    const String text = trimAnswer(conversation.pending);
    conversation.pending.clear();
    if (StringUtils::isBlank(text)) return;
    ensureLocked(conversationId, String(u"")).history.add(Message::ROLE_ASSISTANT, text);
    trimLocked(conversation, maxMessages);
}

void ChatHistories::resetPendingAssistantResponse(const String& conversationId) {
    std::lock_guard lock(mMutex);
    mConversations[std::u16string(conversationId.view())].pending.clear();
}

void ChatHistories::dropUnansweredUserMessage(const String& conversationId) {
    std::lock_guard lock(mMutex);
    auto found = mConversations.find(std::u16string(conversationId.view()));
    if (found == mConversations.end()) return;
    Conversation& conversation = found->second;
    conversation.pending.clear();
    Messages& history = conversation.history;
    if (history.size() > 0 && history.get(history.size() - 1)->getRole() == Message::ROLE_USER) {
        history.removeAt(history.size() - 1);
    }
}

void ChatHistories::trimChatHistory(const String& conversationId, std::size_t maxMessages) {
    std::lock_guard lock(mMutex);
    auto found = mConversations.find(std::u16string(conversationId.view()));
    if (found != mConversations.end() && found->second.hasHistory) trimLocked(found->second, maxMessages);
}

void ChatHistories::trimLocked(Conversation& conversation, std::size_t maxMessages) {
    const std::size_t offset = conversation.hasSystem ? 1 : 0;
    const std::size_t limit = maxMessages + offset;
    Messages& history = conversation.history;
    while (static_cast<std::size_t>(history.size()) > limit) history.removeAt(static_cast<int>(offset));
}

void ChatHistories::clearChatHistory(const String& conversationId) {
    std::lock_guard lock(mMutex);
    mConversations.erase(std::u16string(conversationId.view()));
}

Messages ChatHistories::getChatHistory(const String& conversationId) const {
    std::lock_guard lock(mMutex);
    auto found = mConversations.find(std::u16string(conversationId.view()));
    return found == mConversations.end() ? Messages() : copyChatHistory(found->second.history);
}

String ChatHistories::getPendingAssistantResponse(const String& conversationId) const {
    std::lock_guard lock(mMutex);
    auto found = mConversations.find(std::u16string(conversationId.view()));
    return String(found == mConversations.end() ? std::u16string() : found->second.pending);
}

String ChatHistories::trimAnswer(const std::u16string& text) const {
    if (mTrim == Trim::Ascii) return String(text).trim();
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && isUnicodeSpace(text[start])) ++start;
    while (end > start && isUnicodeSpace(text[end - 1])) --end;
    return String(text.substr(start, end - start));
}

Messages ChatHistories::copyChatHistory(const Messages& messages) {
    Messages copy;
    for (const auto& message : messages) copy.add(message->getRole(), message->getContent());
    return copy;
}

bool ChatHistories::hasSystemMessage(const Messages& messages) {
    for (const auto& message : messages) {
        if (message->getRole() == Message::ROLE_SYSTEM) return true;
    }
    return false;
}

} // namespace common
