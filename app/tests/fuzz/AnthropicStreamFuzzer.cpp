// Feeds arbitrary bytes to the reading of an Anthropic answer: cut into stream parts (at a place
// the first byte chooses), each part read as an event, and the whole as a whole answer. Nothing
// may fail: every piece is a text no longer than its part, and a whole answer is either its text
// or an error with a description.
#include "assistant/AnthropicChatProvider.h"
#include "assistant/ProviderJson.h"
#include "common/ai/AIProvider.h"
#include "common/ai/StreamLineSplitter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

const app::AnthropicChatProvider& provider() {
    static const app::AnthropicChatProvider chat(
        std::make_shared<common::AIProvider>(common::AIProviderService::ANTHROPIC), std::make_shared<common::Messages>());
    return chat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 64 * 1024) return 0;
    const std::size_t step = 1 + data[0] % 31;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    common::StreamLineSplitter splitter;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        for (const auto& part : splitter.feed(bytes.substr(at, step))) {
            // An end event is always a whole one: its JSON reads up to its last "}".
            require(!provider().isStreamEnd(part) ||
                    app::ProviderJson::read(part.substring(0, part.lastIndexOf(u'}') + 1)).ok);
            for (const auto& piece : provider().parseStreamingResponse(part)) {
                require(!piece.isNull() && piece.length() <= part.length());
            }
        }
    }
    const app::AIResult whole = provider().parseResponse(std::string(bytes));
    require(whole.success ? !whole.text.isNull() : !whole.error.description.isNull());
    return 0;
}
