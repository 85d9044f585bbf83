#include "assistant/BaseAIChatProvider.h"

#include "common/ai/AIUrls.h"
#include "assistant/ProviderJson.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "platform/net/HttpClient.h"


namespace app {

using common::String;


BaseAIChatProvider::BaseAIChatProvider(std::shared_ptr<common::AIProvider> provider,
                                       std::shared_ptr<common::Messages> messages, double temperature)
    : mProvider(std::move(provider)), mMessages(std::move(messages)), mTemperature(temperature) {}

BaseAIChatProvider::~BaseAIChatProvider() { KAV_LOG_DEBUG(u"Assistant ChatRequest : **** DEINIT ****"); }

String BaseAIChatProvider::model() const { return mProvider->hasModel() ? mProvider->getModel() : String(u""); }

String BaseAIChatProvider::assistantID() const {
    return mProvider->hasAssistantId() ? mProvider->getAssistantId() : String(u"");
}

bool BaseAIChatProvider::stream() const { return !mProvider->hasAssistantId(); }

void BaseAIChatProvider::getAuthToken(AuthCompletion completion) { completion(std::nullopt); }

String BaseAIChatProvider::baseURL() const { return common::AIUrls::getBaseUrl(*mProvider); }

String BaseAIChatProvider::chatExtension() const { return String(u"chat/completions"); }

String BaseAIChatProvider::getChatUrl() const {
    const String base = baseURL();
    return base.isNull() ? String() : base + chatExtension();
}

std::string BaseAIChatProvider::messagesJson(const common::Messages& messages, bool filterSystem) {
    std::string json = "[";
    for (const auto& message : messages) {
        if (filterSystem && message->getRole() == common::Message::ROLE_SYSTEM) continue;
        if (json.size() > 1) json += ",";
        json += "{\"role\":" + ProviderJson::quoted(message->getRole()) + ",\"content\":" + ProviderJson::quoted(message->getContent()) + "}";
    }
    return json + "]";
}

platform::HttpRequest BaseAIChatProvider::jsonRequest(const std::string& method, const String& url) const {
    platform::HttpRequest request;
    request.method = method;
    request.url = url.toUtf8();
    request.headers.emplace_back("Content-Type", "application/json");
    getAuthHeader(request);
    return request;
}

String BaseAIChatProvider::getApiKey() const { return mProvider->hasApiKey() ? mProvider->getApiKey() : String(u""); }

void BaseAIChatProvider::getAuthHeader(platform::HttpRequest& request) const {
    const String key = getApiKey();
    for (const auto& [name, value] : mProvider->getAuthHeaders(key)) request.headers.emplace_back(name.toUtf8(), value.toUtf8());
}

platform::HttpRequest BaseAIChatProvider::getChatUrlRequest(const String& url, const common::Messages& messages,
                                                            bool streaming) const {
    platform::HttpRequest request = jsonRequest("POST", url);
    const std::int32_t limit = mProvider->getMaxTokens() > 0 ? mProvider->getMaxTokens() : kDefaultMaxTokens;
    const bool openAi = mProvider->getProviderService() == common::AIProviderService::OPENAI;
    std::string body = "{\"model\":" + ProviderJson::quoted(model()) + ",\"messages\":" + messagesJson(messages, false);
    body += std::string(openAi ? ",\"max_completion_tokens\":" : ",\"max_tokens\":") + std::to_string(limit);
    if (mProvider->isTemperatureSupported()) body += ",\"temperature\":" + ProviderJson::number(mTemperature);
    if (streaming) body += ",\"stream\":true";
    request.body = body + "}";
    logRequest(u"BaseAIChatProvider: getChatUrlRequest ", messages);
    return request;
}

void BaseAIChatProvider::logRequest(const char16_t* title, const common::Messages& messages) const {
    const auto& service = mProvider->getProviderService();
    KAV_LOG_INFO(String(title) + (service ? service->getText() : String(u"?")) + u" " + model());
    // The messages hold the reader's questions and the publisher's instructions: debug builds only.
    for (const auto& message : messages) {
        KAV_LOG_DEBUG(u"msg: role " + message->getRole());
        KAV_LOG_DEBUG(u"msg: content " + message->getContent());
    }
}

std::optional<platform::HttpRequest> BaseAIChatProvider::threadRequest(const std::string& method,
                                                                       const String& path) const {
    const String base = baseURL();
    if (base.isNull() || !platform::HttpClient::refusalFor((base + path).toUtf8()).empty()) return std::nullopt;
    platform::HttpRequest request = jsonRequest(method, base + path);
    request.headers.emplace_back("OpenAI-Beta", "assistants=v2");
    return request;
}

std::optional<platform::HttpRequest> BaseAIChatProvider::getAssistantChatUrlRequest() const {
    if (!mMessages) return std::nullopt;
    auto request = threadRequest("POST", String(u"threads/runs"));
    if (!request) return std::nullopt;
    request->body = "{\"temperature\":" + ProviderJson::number(mTemperature) + ",\"assistant_id\":" + ProviderJson::quoted(assistantID()) +
                    ",\"thread\":{\"messages\":" + messagesJson(*mMessages, false) + "}}";
    return request;
}

std::optional<platform::HttpRequest> BaseAIChatProvider::getCheckStatusRequest(const String& threadId,
                                                                               const String& runId) const {
    return threadRequest("GET", String(u"threads/") + threadId + u"/runs/" + runId);
}

std::optional<platform::HttpRequest> BaseAIChatProvider::getRetrieveChatResponsesRequest(const String& threadId) const {
    return threadRequest("GET", String(u"threads/") + threadId + u"/messages");
}

String BaseAIChatProvider::handleErrorMessage(const std::string& body) const {
    const auto parsed = ProviderJson::read(body);
    if (!parsed.ok) return String(u"AIChatRequest handleErrorMessage: Exception parsing message");
    const auto message = ProviderJson::textMember(ProviderJson::objectMember(ProviderJson::object(parsed.value), u"error"),
                                                  u"message");
    return message ? *message : String(u"AIChatRequest handleErrorMessage: Failure parsing message");
}

std::vector<String> BaseAIChatProvider::parseStreamingResponse(const String& line) const {
    // A raw prefix test: a blank after the brace makes it the choices form.
    if (line.startsWith(u"{\"type\":")) return handleChatResponseWithType(line);
    return handleChatResponseWithChoices(line);
}

namespace {

/// Whether a "finish_reason" member of the line may hold a text: most services write
/// "finish_reason":null into every text event, which need not be read a second time.
bool mayHoldFinishReason(std::u16string_view line) {
    constexpr std::u16string_view kName = u"\"finish_reason\"";
    const auto blank = [&line](std::size_t at) {
        return at < line.size() && (line[at] == u' ' || line[at] == u'\t' || line[at] == u'\n' || line[at] == u'\r');
    };
    for (auto at = line.find(kName); at != std::u16string_view::npos; at = line.find(kName, at + 1)) {
        std::size_t next = at + kName.size();
        while (blank(next)) ++next;
        if (next < line.size() && line[next] == u':') ++next;
        while (blank(next)) ++next;
        if (next < line.size() && line[next] == u'"') return true;
    }
    return false;
}

}  // namespace

bool BaseAIChatProvider::isStreamEnd(const String& line) const {
    // Read as JSON only when it may be an end: the text events are read once.
    if (line.startsWith(u"{\"type\":")) {
        if (line.indexOf(u"finish") < 0) return false;
        const auto parsed = ProviderJson::read(line);
        const auto type = ProviderJson::textMember(ProviderJson::object(parsed.value), u"type");
        return type && *type == u"finish";
    }
    if (!mayHoldFinishReason(line.view())) return false;
    const auto parsed = ProviderJson::read(line);
    const auto* choice = ProviderJson::firstObjectOf(ProviderJson::object(parsed.value), u"choices");
    const auto reason = ProviderJson::textMember(choice, u"finish_reason");
    return reason && !reason->isEmpty();
}

std::vector<String> BaseAIChatProvider::handleChatResponseWithChoices(const String& event) const {
    const auto parsed = ProviderJson::read(event);
    if (!parsed.ok) {
        // "[DONE]" among them; the event's text is not logged.
        KAV_LOG_DEBUG(u"handleChatResponseWithChoices: Error parsing JSON: " + String::fromUtf8(parsed.error));
        return {};
    }
    const auto* choice = ProviderJson::firstObjectOf(ProviderJson::object(parsed.value), u"choices");
    const auto content = ProviderJson::textMember(ProviderJson::objectMember(choice, u"delta"), u"content");
    if (!content) return {};
    return {*content};
}

std::vector<String> BaseAIChatProvider::handleChatResponseWithType(const String& event) const {
    const auto parsed = ProviderJson::read(event);
    if (!parsed.ok) {
        KAV_LOG_DEBUG(u"handleChatResponsesWithType: Error parsing JSON: " + String::fromUtf8(parsed.error));
        return {};
    }
    const auto* root = ProviderJson::object(parsed.value);
    const auto type = ProviderJson::textMember(root, u"type");
    if (!type) return {};
    if (*type == u"text-delta") {
        const auto delta = ProviderJson::textMember(root, u"delta");
        if (!delta) return {};
        return {*delta};
    }
    if (*type != u"tool-input-delta") return {};
    const auto input = ProviderJson::textMember(root, u"inputTextDelta");
    if (!input) return {};
    const auto inner = ProviderJson::read(*input);
    if (!inner.ok) {
        KAV_LOG_DEBUG(u"handleChatResponsesWithType: Error parsing JSON: " + String::fromUtf8(inner.error));
        return {};
    }
    const auto summary = ProviderJson::textMember(ProviderJson::object(inner.value), u"summary");
    if (!summary) return {};
    return {*summary};
}

AIResult BaseAIChatProvider::parseResponse(const std::string& body) const {
    const auto parsed = ProviderJson::read(body);
    if (!parsed.ok) return AIResult::failed({String(u"invalidJSONError"), -1, String::fromUtf8(parsed.error)});
    const auto* choice = ProviderJson::firstObjectOf(ProviderJson::object(parsed.value), u"choices");
    const auto content = ProviderJson::textMember(ProviderJson::objectMember(choice, u"message"), u"content");
    if (content) return AIResult::ok(content->trim());
    return AIResult::failed({String(u"NetworkManager"), -1, handleErrorMessage(body)});
}

} // namespace app
