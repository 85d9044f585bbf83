#pragma once

namespace common {

/// The API form in which a provider's requests go to its service, in ordinal order.
enum class AIApiType {
    CHAT_COMPLETIONS_API,  // chat-completion requests, the default of every provider
    RESPONSES_API,         // the responses form
    ASSISTANTS_API,        // assistant threads with runs
};

} // namespace common
