#include "assistant/BaseAIChatProvider.h"

#include "common/ai/AIUrls.h"
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "common/writer/PageEscapes.h"
#include "platform/net/HttpClient.h"

#include <cstdio>

namespace app {

using common::String;

namespace {

std::string jsonText(const String& text) { return common::PageEscapes::jsonString(text).toUtf8(); }

std::string jsonNumber(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return buffer;
}

std::shared_ptr<common::JsonObject> parseObject(const std::string& body) {
    if (body.empty()) return nullptr;
    common::JsonParser parser;
    return parser.parse(String::fromUtf8(body));
}

/// The object at the index of the array member; null when any step is missing.
std::shared_ptr<common::JsonObject> firstObject(const common::JsonObject& object, const char16_t* member) {
    auto array = object.getValueAsArray(String(member));
    if (!array || array->size() == 0) return nullptr;
    return array->get(0).getObject();
}

} // namespace

BaseAIChatProvider::BaseAIChatProvider(std::shared_ptr<common::AIProvider> provider,
                                       std::shared_ptr<common::Messages> messages, double temperature)
    : mProvider(std::move(provider)), mMessages(std::move(messages)), mTemperature(temperature) {}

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
        json += "{\"role\":" + jsonText(message->getRole()) + ",\"content\":" + jsonText(message->getContent()) + "}";
    }
    return json + "]";
}

platform::HttpRequest BaseAIChatProvider::jsonRequest(const std::string& method, const String& url) const {
    platform::HttpRequest request;
    request.method = method;
    request.url = url.toUtf8();
    request.headers.emplace_back("Content-Type", "application/json");
    const String key = mProvider->hasApiKey() ? mProvider->getApiKey() : String(u"");
    for (const auto& [name, value] : mProvider->getAuthHeaders(key)) request.headers.emplace_back(name.toUtf8(), value.toUtf8());
    return request;
}

platform::HttpRequest BaseAIChatProvider::getChatUrlRequest(const String& url, const common::Messages& messages,
                                                            bool streaming) const {
    platform::HttpRequest request = jsonRequest("POST", url);
    const std::int32_t limit = mProvider->getMaxTokens() > 0 ? mProvider->getMaxTokens() : kDefaultMaxTokens;
    const bool openAi = mProvider->getProviderService() == common::AIProviderService::OPENAI;
    std::string body = "{\"model\":" + jsonText(model()) + ",\"messages\":" + messagesJson(messages, false);
    body += std::string(openAi ? ",\"max_completion_tokens\":" : ",\"max_tokens\":") + std::to_string(limit);
    if (mProvider->isTemperatureSupported()) body += ",\"temperature\":" + jsonNumber(mTemperature);
    if (streaming) body += ",\"stream\":true";
    request.body = body + "}";
    // The service and model only: messages hold the reader's questions.
    KAV_LOG_INFO(u"BaseAIChatProvider: chat request to " +
                 (mProvider->getProviderService() ? mProvider->getProviderService()->getText() : String(u"?")) + u" " +
                 model() + u", " + String::number(messages.size()) + u" messages");
    return request;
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
    request->body = "{\"temperature\":" + jsonNumber(mTemperature) + ",\"assistant_id\":" + jsonText(assistantID()) +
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
    auto root = parseObject(body);
    if (!root) return String(u"AIChatRequest handleErrorMessage: Exception parsing message");
    auto error = root->getValueAsObject(String(u"error"));
    const String message = error ? error->getValueAsString(String(u"message")) : String();
    return message.isNull() ? String(u"AIChatRequest handleErrorMessage: Failure parsing message") : message;
}

std::vector<String> BaseAIChatProvider::parseStreamingResponse(const String& line) const {
    auto root = parseObject(line.toUtf8());
    if (!root) {
        // "[DONE]" and comment lines; their text is not logged.
        KAV_LOG_DEBUG(u"BaseAIChatProvider: a stream line of " + String::number(line.length()) + u" characters is no JSON");
        return {};
    }
    if (line.startsWith(u"{\"type\":")) {
        if (root->getValueAsString(String(u"type")) != u"text-delta") return {};
        const String delta = root->getValueAsString(String(u"delta"));
        if (delta.isNull()) return {};
        return {delta};
    }
    auto choice = firstObject(*root, u"choices");
    auto delta = choice ? choice->getValueAsObject(String(u"delta")) : nullptr;
    const String content = delta ? delta->getValueAsString(String(u"content")) : String();
    if (content.isNull()) return {};
    return {content};
}

AIResult BaseAIChatProvider::parseResponse(const std::string& body) const {
    auto root = parseObject(body);
    auto choice = root ? firstObject(*root, u"choices") : nullptr;
    auto message = choice ? choice->getValueAsObject(String(u"message")) : nullptr;
    const String content = message ? message->getValueAsString(String(u"content")) : String();
    if (!content.isNull()) return AIResult::ok(content.trim());
    return AIResult::failed({String(u"NetworkManager"), -1, handleErrorMessage(body)});
}

} // namespace app
