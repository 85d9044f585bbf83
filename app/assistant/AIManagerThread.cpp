// Assistant-thread requests: a run of the assistant on a new thread, its status polled until
// it ends, then the thread's messages.
#include "assistant/AIManager.h"

#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/lang/Log.h"

#include <array>

namespace app {

using common::String;

namespace {

AIError networkError(const String& text) { return {String(u"NetworkManager"), -1, text}; }

std::shared_ptr<common::JsonObject> parseAnswerObject(const std::string& body) {
    common::JsonParser parser;
    return parser.parse(String::fromUtf8(body));
}

/// The run's end for a status that will not become "completed"; none while it may.
std::optional<String> terminalStatus(const String& status) {
    static const std::array<const char16_t*, 4> ends = {u"failed", u"cancelled", u"expired", u"requires_action"};
    for (const char16_t* end : ends) {
        if (status == end) return String(u"The assistant's run ended: ") + status + u".";
    }
    return std::nullopt;
}

/// The texts of the first assistant message of a thread's messages, joined by line feeds.
std::optional<String> assistantText(const common::JsonObject& root, AIError& error) {
    auto data = root.getValueAsArray(String(u"data"));
    if (!data) {
        error = networkError(String(u"Invalid response format: Retrieve"));
        return std::nullopt;
    }
    for (int k = 0; k < data->size(); ++k) {
        auto message = data->get(k).getObject();
        if (!message || message->getValueAsString(String(u"role")) != u"assistant") continue;
        auto content = message->getValueAsArray(String(u"content"));
        if (!content) break;
        String text(u"");
        bool first = true;
        for (int p = 0; p < content->size(); ++p) {
            auto part = content->get(p).getObject();
            auto inner = part ? part->getValueAsObject(String(u"text")) : nullptr;
            const String value = inner ? inner->getValueAsString(String(u"value")) : String();
            if (value.isNull()) continue;
            if (!first) text += u"\n";
            text += value;
            first = false;
        }
        return text;
    }
    error = networkError(String(u"Assistant response not found"));
    return std::nullopt;
}

} // namespace

void AIManager::sendThreadRequest(const std::shared_ptr<AIRequest>& request, platform::HttpRequest http,
                                  std::function<void(const std::string&)> handler) {
    std::weak_ptr<AIRequest> weak = request;
    request->setTransfer(platform::HttpClient::current().send(
        std::move(http), [weak, handler = std::move(handler)](const platform::HttpResult& result) {
            auto request = weak.lock();
            if (!request || request->isCompleted()) return;
            request->setTransfer(nullptr);
            if (result.cancelled) return request->complete(AIResult::failed(AIRequest::cancelledError()));
            if (!result.error.empty()) {
                return request->complete(AIResult::failed(AIError::unreachable(String(u"HttpClient"), result.error)));
            }
            if (result.status < 200 || result.status >= 300) {
                return request->complete(AIResult::failed(
                    {String(u"NetworkManager"), result.status, request->provider()->handleErrorMessage(result.body)}));
            }
            if (result.body.empty()) return request->complete(AIResult::failed(networkError(String(u"No data received"))));
            KAV_LOG_DEBUG(u"AIManager: thread answer of " + String::number(static_cast<long long>(result.body.size())) +
                          u" bytes");
            handler(result.body);
        }));
}

void AIManager::sendMessageToAssistant(const std::shared_ptr<AIRequest>& request) {
    auto http = request->provider()->getAssistantChatUrlRequest();
    if (!http) {
        request->complete(AIResult::failed({String(u"AiManager:sendMessageToAssistant"), -1, String(u"Provider not set")}));
        return;
    }
    std::weak_ptr<AIRequest> weak = request;
    sendThreadRequest(request, std::move(*http), [this, weak](const std::string& body) {
        auto request = weak.lock();
        if (!request) return;
        auto root = parseAnswerObject(body);
        const String runId = root ? root->getValueAsString(String(u"id")) : String();
        const String threadId = root ? root->getValueAsString(String(u"thread_id")) : String();
        if (runId.isNull() || threadId.isNull()) {
            request->complete(AIResult::failed(networkError(request->provider()->handleErrorMessage(body))));
            return;
        }
        checkRunStatus(request, threadId, runId);
    });
}

void AIManager::checkRunStatus(const std::shared_ptr<AIRequest>& request, const String& threadId, const String& runId) {
    if (request->isCompleted()) return;
    auto http = request->provider()->getCheckStatusRequest(threadId, runId);
    if (!http) {
        request->complete(AIResult::failed({String(u"AiManager:checkRunStatus"), -1, String(u"Provider not set")}));
        return;
    }
    ++request->polls();
    std::weak_ptr<AIRequest> weak = request;
    sendThreadRequest(request, std::move(*http), [this, weak, threadId, runId](const std::string& body) {
        auto request = weak.lock();
        if (!request) return;
        auto root = parseAnswerObject(body);
        const String status = root ? root->getValueAsString(String(u"status")) : String();
        if (status.isNull()) {
            request->complete(AIResult::failed(networkError(request->provider()->handleErrorMessage(body))));
        } else if (status == u"completed") {
            retrieveMessages(request, threadId);
        } else if (auto end = terminalStatus(status)) {
            request->complete(AIResult::failed(networkError(*end)));
        } else if (request->polls() >= kMaxPolls) {
            request->complete(AIResult::failed(networkError(String(u"The assistant did not answer in time."))));
        } else {
            // Stop cancels the waiting poll with the request.
            request->setPendingPoll(platform::mainQueue().postDelayed(kPollInterval, [this, weak, threadId, runId] {
                if (auto request = weak.lock()) {
                    request->setPendingPoll(0);
                    checkRunStatus(request, threadId, runId);
                }
            }));
        }
    });
}

void AIManager::retrieveMessages(const std::shared_ptr<AIRequest>& request, const String& threadId) {
    auto http = request->provider()->getRetrieveChatResponsesRequest(threadId);
    if (!http) {
        request->complete(AIResult::failed({String(u"AiManager:retrieveMessages"), -1, String(u"Provider not set")}));
        return;
    }
    std::weak_ptr<AIRequest> weak = request;
    sendThreadRequest(request, std::move(*http), [weak](const std::string& body) {
        auto request = weak.lock();
        if (!request) return;
        auto root = parseAnswerObject(body);
        if (!root) return request->complete(AIResult::failed(networkError(String(u"Invalid response format: Retrieve"))));
        AIError error;
        auto text = assistantText(*root, error);
        request->complete(text ? AIResult::ok(*text) : AIResult::failed(error));
    });
}

} // namespace app
