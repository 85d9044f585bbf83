// Feeds arbitrary bytes to the reading of a Gloo sign-in answer and, cut into stream parts, to
// its chat events. Nothing may fail: an answer gives either a token or an error with a
// description, never both, and every chat piece is a text.
#include "assistant/GlooChatProvider.h"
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 64 * 1024) return 0;
    const std::string body(reinterpret_cast<const char*>(data), size);
    const auto answer = app::GlooChatProvider::readTokenAnswer(body);
    require(answer.error ? answer.token.isNull() && !answer.error->description.isNull() : !answer.token.isNull());
    static const app::GlooChatProvider chat(std::make_shared<common::AIProvider>(common::AIProviderService::GLOO),
                                            std::make_shared<common::Messages>());
    common::StreamLineSplitter splitter;
    for (const auto& part : splitter.feed(body)) {
        for (const auto& piece : chat.parseStreamingResponse(part)) require(!piece.isNull());
    }
    return 0;
}
