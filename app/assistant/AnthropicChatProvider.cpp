#include "assistant/AnthropicChatProvider.h"

#include "assistant/ProviderJson.h"
#include "common/lang/Log.h"


namespace app {

using common::String;

String AnthropicChatProvider::chatExtension() const { return String(u"messages"); }

String AnthropicChatProvider::systemPrompt(const common::Messages& messages) {
    String joined;
    for (const auto& message : messages) {
        if (message->getRole() != common::Message::ROLE_SYSTEM || message->getContent().isEmpty()) continue;
        joined = joined.isNull() ? message->getContent() : joined + u"\n\n" + message->getContent();
    }
    return joined;
}

platform::HttpRequest AnthropicChatProvider::getChatUrlRequest(const String& url, const common::Messages& messages,
                                                               bool streaming) const {
    platform::HttpRequest request = jsonRequest("POST", url);
    request.headers.emplace_back("anthropic-version", kApiVersion);
    std::string body = "{\"model\":" + ProviderJson::quoted(model()) +
                       ",\"messages\":" + messagesJson(messages, true) + ",\"max_tokens\":" + std::to_string(kMaxTokens) +
                       ",\"temperature\":" + ProviderJson::number(getTemperature());
    // The service takes instructions only here: as a message of role "system" it refuses them.
    const String system = systemPrompt(messages);
    if (!system.isNull()) body += ",\"system\":" + ProviderJson::quoted(system);
    if (streaming) body += ",\"stream\":true";
    request.body = body + "}";
    logRequest(u"Assistant: getChatUrlRequest ", messages);
    return request;
}

std::vector<String> AnthropicChatProvider::parseStreamingResponse(const String& piece) const {
    const auto brace = piece.lastIndexOf(u'}');
    if (brace < 0) {
        // The field lines ("event: content_block_delta") carry no braces.
        KAV_LOG_DEBUG(u"Error: No closing brace found in the JSON string.");
        return {};
    }
    const auto parsed = ProviderJson::read(piece.substring(0, brace + 1));
    if (!parsed.ok) {
        KAV_LOG_DEBUG(u"Error parsing JSON: " + String::fromUtf8(parsed.error));
        return {};
    }
    const auto text = ProviderJson::textMember(ProviderJson::objectMember(ProviderJson::object(parsed.value), u"delta"),
                                               u"text");
    if (!text) return {};
    return {*text};
}

namespace {

/// The event's JSON: the piece up to its last "}"; none without one or when it does not read.
std::optional<ProviderJson::Parsed> eventJson(const String& piece) {
    const auto brace = piece.lastIndexOf(u'}');
    if (brace < 0) return std::nullopt;
    auto parsed = ProviderJson::read(piece.substring(0, brace + 1));
    if (!parsed.ok) return std::nullopt;
    return parsed;
}

}  // namespace

bool AnthropicChatProvider::isStreamEnd(const String& piece) const {
    // Read as JSON only when it may be that event: the text events are read once.
    if (piece.indexOf(u"message_stop") < 0) return false;
    const auto parsed = eventJson(piece);
    const auto type = parsed ? ProviderJson::textMember(ProviderJson::object(parsed->value), u"type") : std::nullopt;
    return type && *type == u"message_stop";
}

AIResult AnthropicChatProvider::parseResponse(const std::string& body) const {
    const auto parsed = ProviderJson::read(body);
    if (!parsed.ok) return AIResult::failed({String(u"invalidJSONError"), -1, String::fromUtf8(parsed.error)});
    const auto text = ProviderJson::textMember(ProviderJson::firstObjectOf(ProviderJson::object(parsed.value), u"content"),
                                               u"text");
    if (text) return AIResult::ok(text->trim());
    // The service's error body says more than a bare type error.
    const auto* root = ProviderJson::object(parsed.value);
    if (ProviderJson::textMember(ProviderJson::objectMember(root, u"error"), u"message")) {
        return AIResult::failed({String(u"invalidJSONTypeError"), -100009, handleErrorMessage(body)});
    }
    return AIResult::failed({String(u"invalidJSONTypeError"), -100009, String(u"The answer holds no text.")});
}

} // namespace app
