#include "common/ai/BaseAIManager.h"

namespace common {

BaseAIManager::BaseAIManager(std::shared_ptr<AIProvider> provider) : mProvider(std::move(provider)) {}

String BaseAIManager::getTextModel() const { return mProvider ? mProvider->getModel() : String(); }

void BaseAIManager::sendMessages(const Messages& /*messages*/, ResponseListener& /*listener*/,
                                 float /*temperature*/) {}

void BaseAIManager::processAsynchronousResponse(std::istream& /*input*/, ResponseListener& /*listener*/) {}

} // namespace common
