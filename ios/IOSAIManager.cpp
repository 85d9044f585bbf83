/*
 * Passes the provider to the base class and leaves both hooks empty, so they return at once
 * without calling the listener or reading the stream.
 */
#include "ios/IOSAIManager.h"

namespace ios {

IOSAIManager::IOSAIManager(std::shared_ptr<common::AIProvider> provider)
    : common::BaseAIManager(std::move(provider)) {}

void IOSAIManager::sendMessages(const common::Messages& /*messages*/, common::ResponseListener& /*listener*/,
                                float /*temperature*/, const common::String& /*text*/) {}

void IOSAIManager::processAsynchronousResponse(std::istream& /*input*/, common::ResponseListener& /*listener*/,
                                               std::int32_t /*value*/) {}

} // namespace ios
