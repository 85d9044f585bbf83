#pragma once

#include "common/ai/Messages.h"
#include "common/text/String.h"

#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace common {

/// The conversation histories of an AI chat, each named by a conversation id: the messages sent
/// so far (opened by at most one system message) and the answer streaming in. A finished answer
/// joins its history, which is then cut back to a maximum length, the system message kept.
///
/// One lock guards everything; any thread may call any operation. The two owners trim the
/// finished answer differently (the library at U+0000 to U+0020, the app at all Unicode white
/// space), chosen at construction.
class ChatHistories {
public:
    enum class Trim { Ascii, Unicode };

    explicit ChatHistories(Trim trim = Trim::Ascii) : mTrim(trim) {}
    ChatHistories(const ChatHistories&) = delete;
    ChatHistories& operator=(const ChatHistories&) = delete;

    /// Adds the user's message (the history is opened with the role text as system message
    /// when it is new and the text is not blank), empties the pending answer, returns a copy.
    Messages addUserMessageToHistory(const String& conversationId, const String& userMessage,
                                     const String& systemRole);
    /// Adds an assistant message at once (an answer that did not stream), then trims.
    void addAssistantMessageToHistory(const String& conversationId, const String& answer, std::size_t maxMessages);
    /// Replaces the history with a copy of the list; any "system" message in it marks it.
    void setChatHistory(const String& conversationId, const Messages& messages);
    void appendAssistantResponse(const String& conversationId, const String& piece);
    /// The pending answer, trimmed, joins the history when not blank; the history is trimmed
    /// to maxMessages besides its system message; the pending answer is emptied in every case.
    void finalizeAssistantResponse(const String& conversationId, std::size_t maxMessages);
    void resetPendingAssistantResponse(const String& conversationId);
    /// After an answer that failed or was stopped: the pending answer is emptied and the user's
    /// message it answered leaves the history, so that later questions do not carry it.
    void dropUnansweredUserMessage(const String& conversationId);
    void trimChatHistory(const String& conversationId, std::size_t maxMessages);
    void clearChatHistory(const String& conversationId);

    /// A copy of the history (empty when none).
    Messages getChatHistory(const String& conversationId) const;
    String getPendingAssistantResponse(const String& conversationId) const;

    static Messages copyChatHistory(const Messages& messages);
    static bool hasSystemMessage(const Messages& messages);

private:
    struct Conversation {
        Messages history;
        bool hasHistory = false;
        bool hasSystem = false;
        std::u16string pending;
    };

    Conversation& ensureLocked(const String& conversationId, const String& systemRole);
    void trimLocked(Conversation& conversation, std::size_t maxMessages);
    String trimAnswer(const std::u16string& text) const;

    const Trim mTrim;
    mutable std::mutex mMutex;
    std::map<std::u16string, Conversation> mConversations;
};

} // namespace common
