#pragma once

#include "common/ai/AIProvider.h"
#include "common/ai/Messages.h"
#include "common/ai/ResponseListener.h"
#include "common/ai/ResponseState.h"
#include "common/text/String.h"

#include <istream>
#include <memory>

namespace common {

/// The platform-independent base of the AI chat manager: the provider it serves and the
/// response state of the answer being shown. A platform subclass supplies the sending
/// hooks; the base's do nothing. (Conversation histories are not held here yet.)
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

    /// Hook for a platform that sends requests from the library; does nothing here.
    virtual void sendMessages(const Messages& messages, ResponseListener& listener, float temperature);
    /// Hook for a platform that reads streamed answers in the library; does nothing here.
    virtual void processAsynchronousResponse(std::istream& input, ResponseListener& listener);

private:
    ResponseState mResponseState;
    std::shared_ptr<AIProvider> mProvider;
};

} // namespace common
