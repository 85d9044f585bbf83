#pragma once

#include "common/ai/AIProvider.h"
#include "common/ai/BaseAIManager.h"
#include "common/ai/Messages.h"
#include "common/ai/ResponseListener.h"
#include "common/text/String.h"

#include <cstdint>
#include <istream>
#include <memory>

namespace ios {

/// The platform's AI chat manager. The app sends the requests itself, so the sending hooks
/// do nothing; everything else is the base's.
class IOSAIManager : public common::BaseAIManager {
public:
    explicit IOSAIManager(std::shared_ptr<common::AIProvider> provider);

    using common::BaseAIManager::processAsynchronousResponse;
    using common::BaseAIManager::sendMessages;

    /// Does nothing.
    void sendMessages(const common::Messages& messages, common::ResponseListener& listener, float temperature,
                      const common::String& text);
    /// Does nothing.
    void processAsynchronousResponse(std::istream& input, common::ResponseListener& listener, std::int32_t value);
};

} // namespace ios
