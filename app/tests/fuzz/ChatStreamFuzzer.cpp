// Feeds arbitrary bytes to the reading of an AI service's answer: cut into stream lines (at a
// place the first byte chooses), each line read by the common chat provider, and the whole as an
// error body and a whole answer. Nothing may fail: every piece is a text, an end event is a whole
// event, an error body always has a message, and a whole answer is either its text or an error
// with a description.
#include "assistant/BaseAIChatProvider.h"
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

const app::BaseAIChatProvider& provider() {
    static const app::BaseAIChatProvider chat(
        std::make_shared<common::AIProvider>(common::AIProviderService::CUSTOM), std::make_shared<common::Messages>());
    return chat;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 64 * 1024) return 0;
    const std::size_t step = 1 + data[0] % 31;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    common::StreamLineSplitter splitter;
    std::size_t answer = 0;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        for (const auto& line : splitter.feed(bytes.substr(at, step))) {
            // An end event is always a whole one.
            require(!provider().isStreamEnd(line) || app::ProviderJson::read(line).ok);
            for (const auto& piece : provider().parseStreamingResponse(line)) {
                require(!piece.isNull());
                answer += static_cast<std::size_t>(piece.length());
            }
        }
    }
    require(answer <= bytes.size());
    require(!provider().handleErrorMessage(std::string(bytes)).isNull());
    const app::AIResult whole = provider().parseResponse(std::string(bytes));
    require(whole.success ? !whole.text.isNull() : !whole.error.description.isNull());
    return 0;
}
