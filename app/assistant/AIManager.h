#pragma once

#include "assistant/AIChatProvider.h"
#include "assistant/AIRequest.h"
#include "common/ai/AIProvider.h"
#include "common/ai/ChatHistories.h"
#include "common/ai/Messages.h"
#include "common/ai/StreamedAnswerHtml.h"
#include "common/text/String.h"
#include "ios/IOSAIManager.h"

#include <chrono>
#include <memory>
#include <optional>

namespace rizezivor {
class Assistant;
}

namespace app {

/// The app's one object that talks to AI services. The assistant screens hand it a chat
/// provider; it sends the request in the provider's form (an assistant thread polled until its
/// run ends, or a streamed chat, or a whole-answer chat) and ends every request exactly once
/// through its completion, on the main thread. Streamed pieces are posted as the notification
/// "didReceiveChatData" (user information "responseData") of the default centre, each on the
/// main thread, only while their request is current. It keeps the conversation histories and
/// turns pieces into page calls through the platform AI manager. Main thread only (the
/// histories excepted).
class AIManager {
public:
    static const common::String DID_RECEIVE_CHAT_DATA;
    static const common::String RESPONSE_DATA;
    /// The wait between two status polls of an assistant run, and how many polls a run gets.
    static constexpr std::chrono::milliseconds kPollInterval{2000};
    static constexpr int kMaxPolls = 90;
    /// The longest a streamed answer may take, from its request to its end: a service that keeps
    /// the stream open with a trickle (comments, empty events) would hold it for good, as the
    /// transfer's own limits count only a silent connection. At the deadline the request ends
    /// with an error the reader is told, the pieces shown so far kept.
    static constexpr std::chrono::seconds kMaxStreamTime{300};
    /// The longest question sent; a longer one is cut there.
    static constexpr int kMaxQuestionLength = 4096;

    static AIManager& shared();

    /// The chat provider of the class that suits the provider's service.
    std::shared_ptr<AIChatProvider> getProvider(std::shared_ptr<common::AIProvider> provider,
                                                std::shared_ptr<common::Messages> messages);
    /// The provider for a free question, with the question (and its reference, when the text
    /// is not empty) added to the assistant-chat history; null without an enabled provider.
    std::shared_ptr<AIChatProvider> getProviderForQuestion(const rizezivor::Assistant& assistant,
                                                           const common::String& question,
                                                           const common::String& referenceText,
                                                           const common::String& languageCode);
    /// The prompt of a free question: the assistant's prompt, then " Reference: " and the
    /// reference's text and "." when that text is not empty.
    static common::String buildAssistantChatPrompt(const common::String& question, const rizezivor::Assistant& assistant,
                                                   const common::String& referenceText,
                                                   const common::String& languageCode);

    /// Starts the request; a request still running is stopped first (its completion reports
    /// the cancellation). The completion is called once, never before this returns.
    std::shared_ptr<AIRequest> sendMessage(std::shared_ptr<AIChatProvider> provider, AIRequest::Completion completion);
    /// Stops the current request at once.
    void stopChatMessage();
    const std::shared_ptr<AIRequest>& currentRequest() const noexcept { return mCurrent; }

    /// The page call for a streamed piece (the answer so far as HTML, or "showFooter();" for
    /// "[DONE]"); "" before the first request.
    common::String getJavaScriptToRunInViewer(const common::String& piece);
    /// Adds a streamed piece to the answer being shown; "[DONE]" adds nothing.
    void appendAnswerPiece(const common::String& piece);
    /// The answer shown so far as the answer area's HTML ("" before the first request).
    common::String answerHtml() const;
    /// The same answer as formatted piece by piece: its settled blocks and its open end.
    const common::StreamedAnswerHtml& answer() const noexcept { return mAnswer; }
    common::ChatHistories& histories() noexcept { return mHistories; }

    /// Before a question or task of the reader signed in as `accountNow` ("" signed out) joins
    /// the conversation: the conversation is the account's it was typed under, so one typed under
    /// another account, or under one that has signed out since, starts anew (no question one
    /// reader typed goes to the service with another's); one typed signed out goes on with the
    /// account that signs in, as notes written signed out do.
    void askUnder(const common::String& accountNow);
    /// The conversation starts anew, of no account yet: its histories and the answer shown are
    /// forgotten and a running request is stopped (another publication's assistant comes next).
    void startNewConversation();

    /// True for a JSON body whose "error" object has a text "message".
    static bool isErrorMessage(const std::string& bytes);

private:
    void setIOSAiManager(const std::shared_ptr<common::AIProvider>& provider);
    void sendChatMessageStreaming(const std::shared_ptr<AIRequest>& request);
    void sendChatMessageStreamingAfterAuth(const std::shared_ptr<AIRequest>& request);
    void onStreamData(const std::shared_ptr<AIRequest>& request, std::string_view bytes);
    void handLines(const std::shared_ptr<AIRequest>& request, const std::vector<common::String>& lines);
    void onStreamEnd(const std::shared_ptr<AIRequest>& request, const platform::HttpResult& result);
    void sendChatMessage(const std::shared_ptr<AIRequest>& request);
    void sendMessageToAssistant(const std::shared_ptr<AIRequest>& request);
    void checkRunStatus(const std::shared_ptr<AIRequest>& request, const common::String& threadId,
                        const common::String& runId);
    void retrieveMessages(const std::shared_ptr<AIRequest>& request, const common::String& threadId);
    /// Sends a request of the thread flow; the handler gets only 2xx bodies, other ends complete.
    void sendThreadRequest(const std::shared_ptr<AIRequest>& request, platform::HttpRequest http,
                           std::function<void(const std::string&)> handler);

    std::shared_ptr<AIRequest> mCurrent;
    std::unique_ptr<ios::IOSAIManager> mIosAiManager;
    common::ChatHistories mHistories{common::ChatHistories::Trim::Unicode};
    common::StreamedAnswerHtml mAnswer;
    /// The account the conversation is typed under ("" signed out); none before its first question.
    std::optional<common::String> mConversationAccount;
};

} // namespace app
