#pragma once

#include "common/ai/AIProvider.h"
#include "common/ai/ChatHistories.h"
#include "common/ai/Messages.h"
#include "common/ai/ResponseListener.h"
#include "common/ai/ResponseState.h"
#include "common/text/String.h"

#include <istream>
#include <memory>

namespace common {

/// The platform-independent base of the AI chat manager: the provider it serves, the
/// conversation histories and the response state of the answer being shown, which each
/// streamed piece turns into the page call of the whole answer so far. A platform subclass
/// supplies the sending hooks; the base's do nothing.
class BaseAIManager {
public:
    /// A manager with an empty response state for the provider.
    explicit BaseAIManager(std::shared_ptr<AIProvider> provider);
    virtual ~BaseAIManager() = default;
    BaseAIManager(const BaseAIManager&) = delete;
    BaseAIManager& operator=(const BaseAIManager&) = delete;

    ResponseState& getResponseState() noexcept { return mResponseState; }
    const std::shared_ptr<AIProvider>& getProvider() const noexcept { return mProvider; }
    void setProvider(std::shared_ptr<AIProvider> provider) { mProvider = std::move(provider); }
    /// The provider's model name; null without a provider.
    String getTextModel() const;
    ChatHistories& getChatHistories() noexcept { return mChatHistories; }

    /// The page call for a streamed piece: "showFooter();" for "[DONE]" (the state unchanged),
    /// else the piece is added to the response state and the whole answer so far is set as
    /// the answer area's HTML. Call once per piece: the state grows with every call.
    String getJavaScriptToRunInViewer(const String& piece);

    /// Hook for a platform that sends requests from the library; does nothing here.
    virtual void sendMessages(const Messages& messages, ResponseListener& listener, float temperature);
    /// Hook for a platform that reads streamed answers in the library; does nothing here.
    virtual void processAsynchronousResponse(std::istream& input, ResponseListener& listener);

private:
    ResponseState mResponseState;
    std::shared_ptr<AIProvider> mProvider;
    ChatHistories mChatHistories;
};

} // namespace common
