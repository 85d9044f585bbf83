#include "assistant/AnthropicChatProvider.h"
#include "assistant/BaseAIChatProvider.h"
#include "common/ai/AIProvider.h"
#include "common/ai/StreamLineSplitter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using common::String;

namespace {

/// The event stream read as the web platform's event-source rules read it, independently of the
/// app's splitter: lines end at CR, LF or CRLF; "data" fields (one leading blank dropped) join
/// with line feeds; a blank line hands on the event's data when there is any.
std::vector<std::string> referenceEvents(std::string_view stream) {
    std::vector<std::string> events;
    std::string data;
    bool hasData = false;
    std::size_t at = 0;
    while (at < stream.size()) {
        std::size_t end = stream.find_first_of("\r\n", at);
        if (end == std::string_view::npos) break; // an unfinished line is not dispatched
        const std::string_view line = stream.substr(at, end - at);
        at = end + (stream[end] == '\r' && end + 1 < stream.size() && stream[end + 1] == '\n' ? 2 : 1);
        if (line.empty()) {
            if (hasData) events.push_back(data);
            data.clear();
            hasData = false;
            continue;
        }
        const auto colon = line.find(':');
        if (line.substr(0, colon) != "data") continue;
        std::string_view value = colon == std::string_view::npos ? std::string_view() : line.substr(colon + 1);
        if (!value.empty() && value[0] == ' ') value.remove_prefix(1);
        if (hasData) data += '\n';
        data += value;
        hasData = true;
    }
    return events;
}

std::string textOf(const app::BaseAIChatProvider& chat, const std::vector<String>& parts) {
    std::string text;
    for (const auto& part : parts) {
        for (const auto& piece : chat.parseStreamingResponse(part)) text += piece.toUtf8() + "|";
    }
    return text;
}

} // namespace

// Recorded streams of both chat-completions forms and the Anthropic form, cut into two chunks at
// every byte (inside UTF-8 sequences too) and fed a byte at a time: the text that reaches the
// reader is the same as when the events are read by the event-source rules from the whole.
TEST(ChatStreamCutsTest, EveryCutGivesTheTextOfTheWholeStream) {
    const app::BaseAIChatProvider chat(std::make_shared<common::AIProvider>(common::AIProviderService::OPENAI), nullptr);
    const app::AnthropicChatProvider anthropic(std::make_shared<common::AIProvider>(common::AIProviderService::ANTHROPIC),
                                               nullptr);
    struct Case {
        const app::BaseAIChatProvider& reader;
        std::string stream;
    };
    const std::vector<Case> cases = {
        {chat, "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\"}}]}\n\n"
               "data: {\"choices\":[{\"delta\":{\"content\":\"\xE6\x81\xA9\xE5\x85\xB8 \"}}]}\n\n"
               ": keep-alive\n\n"
               "data: {\"choices\":[{\"delta\":{\"content\":\"caf\xC3\xA9 \xF0\x9F\x95\x8A\"}}]}\n\n"
               "data: [DONE]\n\n"},
        {chat, "data: {\"type\":\"text-start\",\"id\":\"t\"}\r\n\r\n"
               "data: {\"type\":\"text-delta\",\"id\":\"t\",\"delta\":\"\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\"}\r\n\r\n"
               "data: {\"type\":\"tool-input-delta\",\"inputTextDelta\":\"{\\\"summary\\\":\\\"Ps 23\\\"}\"}\r\n\r\n"
               "data: {\"type\":\"finish\"}\r\n\r\n"},
        {anthropic, "event: message_start\ndata: {\"type\":\"message_start\",\"message\":{\"content\":[]}}\n\n"
                    "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\",\"text\":\"\xCE\xB1\xCE\xB3\xCE\xAC\xCF\x80\xCE\xB7 \"}}\n\n"
                    "event: ping\ndata: {\"type\": \"ping\"}\n\n"
                    "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"delta\":{\"type\":\"text_delta\",\"text\":\"love\"}}\n\n"
                    "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n"},
    };
    for (const auto& c : cases) {
        std::string expected;
        for (const auto& event : referenceEvents(c.stream)) {
            for (const auto& piece : c.reader.parseStreamingResponse(String::fromUtf8(event))) expected += piece.toUtf8() + "|";
        }
        ASSERT_FALSE(expected.empty()) << c.stream;
        for (std::size_t cut = 0; cut <= c.stream.size(); ++cut) {
            common::StreamLineSplitter splitter;
            auto parts = splitter.feed(std::string_view(c.stream).substr(0, cut));
            for (auto& part : splitter.feed(std::string_view(c.stream).substr(cut))) parts.push_back(part);
            for (auto& part : splitter.finish()) parts.push_back(part);
            ASSERT_EQ(textOf(c.reader, parts), expected) << "cut at byte " << cut;
        }
        common::StreamLineSplitter splitter;
        std::vector<String> parts;
        for (const char byte : c.stream) {
            for (auto& part : splitter.feed(std::string_view(&byte, 1))) parts.push_back(part);
        }
        EXPECT_EQ(textOf(c.reader, parts), expected) << "a byte at a time";
    }
}
