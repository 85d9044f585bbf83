// Streamed and whole-answer chat requests.
#include "assistant/AIManager.h"

#include "common/lang/Log.h"
#include "platform/core/NotificationCenter.h"

#include <string_view>
#include <vector>

namespace app {

using common::String;

namespace {

/// The error of a transfer that did not end in a 2xx answer; none when it did.
std::optional<AIError> transferError(const AIChatProvider& provider, const platform::HttpResult& result) {
    if (result.cancelled) return AIRequest::cancelledError();
    if (!result.error.empty()) {
        // An address the client refuses to send to is the publication's fault, told as it is.
        if (result.error == platform::HttpClient::refusalFor(provider.getChatUrl().toUtf8())) {
            return AIError{String(u"HttpClient"), -1, String::fromUtf8(result.error)};
        }
        return AIError::unreachable(String(u"HttpClient"), result.error);
    }
    if (result.status >= 200 && result.status < 300) return std::nullopt;
    // The service's own message when its body carries one, else the status.
    String message = provider.handleErrorMessage(result.body);
    if (message.startsWith(u"AIChatRequest handleErrorMessage:")) {
        message = String(u"The service answered with status ") + String::number(result.status) + u".";
    }
    return AIError{String(u"NetworkManager"), result.status, message};
}

/// What a reader is told of an answer whose stream stopped before its end.
const char16_t* const kCutShort = u"The answer was cut off before its end. Try again.";
/// What a reader is told of an answer stopped at its deadline.
const char16_t* const kTooSlow = u"The answer took too long and was stopped. Try again.";

} // namespace

void AIManager::sendChatMessageStreaming(const std::shared_ptr<AIRequest>& request) {
    std::weak_ptr<AIRequest> weak = request;
    request->provider()->getAuthToken([this, weak](const std::optional<AIError>& error) {
        auto request = weak.lock();
        if (!request || request->isCompleted()) return;
        if (error) request->complete(AIResult::failed(*error));
        else sendChatMessageStreamingAfterAuth(request);
    });
}

void AIManager::sendChatMessageStreamingAfterAuth(const std::shared_ptr<AIRequest>& request) {
    auto chat = request->provider();
    const String url = chat->getChatUrl();
    if (url.isNull() || url.isEmpty()) {
        request->complete(AIResult::failed({String(u"AiManager:sendChatMessageStreaming"), -1, String(u"Provider not set")}));
        return;
    }
    if (!chat->getMessages()) {
        request->complete(AIResult::failed({String(u"AiManager:sendChatMessageStreaming"), -2, String(u"No messages")}));
        return;
    }
    std::weak_ptr<AIRequest> weak = request;
    request->setDeadline(platform::mainQueue().postDelayed(kMaxStreamTime, [weak] {
        if (auto request = weak.lock()) {
            request->setDeadline(0);
            KAV_LOG_WARNING(u"AIManager: the streamed answer reached its deadline");
            request->complete(AIResult::failed({String(u"NetworkManager"), -1, String(kTooSlow)}));
        }
    }));
    request->setTransfer(platform::HttpClient::current().stream(
        chat->getChatUrlRequest(url, *chat->getMessages(), true),
        [this, weak](std::string_view bytes) {
            if (auto request = weak.lock()) onStreamData(request, bytes);
        },
        [this, weak](const platform::HttpResult& result) {
            if (auto request = weak.lock()) onStreamEnd(request, result);
        }));
}

void AIManager::onStreamData(const std::shared_ptr<AIRequest>& request, std::string_view bytes) {
    if (request->isCompleted()) return;
    // A JSON error sent with a 2xx status ends the request with its message (most reads have
    // no "error" member and are not copied).
    if (bytes.find("\"error\"") != std::string_view::npos && isErrorMessage(std::string(bytes))) {
        request->setLastError(request->provider()->handleErrorMessage(std::string(bytes)));
    }
    handLines(request, request->splitter().feed(bytes));
    if (request->splitter().overflowed()) {
        request->complete(AIResult::failed({String(u"NetworkManager"), -1, String(u"The answer could not be read.")}));
    }
}

void AIManager::handLines(const std::shared_ptr<AIRequest>& request, const std::vector<String>& lines) {
    for (const auto& line : lines) {
        // An error body cut across chunks is whole again as a line.
        if (line.view().find(u"\"error\"") != std::u16string_view::npos) {
            const std::string bytes = line.toUtf8();
            if (isErrorMessage(bytes)) request->setLastError(request->provider()->handleErrorMessage(bytes));
        }
        if (request->provider()->isStreamEnd(line)) request->markStreamEnded();
        for (const auto& piece : request->provider()->parseStreamingResponse(line)) {
            if (request->isCompleted()) return;
            if (!request->addAnswerPiece(piece)) {
                request->complete(AIResult::failed({String(u"NetworkManager"), -1, String(u"The answer is too long.")}));
                return;
            }
            // Observers may stop the request; a stopped request hands on nothing more.
            platform::NotificationCenter::defaultCenter().post(
                DID_RECEIVE_CHAT_DATA, std::nullopt, platform::ValueDictionary{{RESPONSE_DATA, platform::Value(piece)}});
        }
    }
}

void AIManager::onStreamEnd(const std::shared_ptr<AIRequest>& request, const platform::HttpResult& result) {
    if (request->isCompleted()) return;
    request->setTransfer(nullptr);
    if (auto error = transferError(*request->provider(), result)) {
        KAV_LOG_INFO(u"AIManager: stream ended with status " + String::number(result.status));
        request->complete(AIResult::failed(*error));
        return;
    }
    // The last event may lack its blank line: a body without chunking or a length ends where
    // the connection closes. Only the stream's end says that the answer is whole: a connection
    // closed between two events, as one closed inside an event, cut the answer short.
    handLines(request, request->splitter().finish());
    if (request->isCompleted()) return;
    if (!request->lastError().isEmpty()) {
        request->complete(AIResult::failed({String(u"NetworkManager"), -1, request->lastError()}));
        return;
    }
    if (!request->streamEnded()) {
        KAV_LOG_WARNING(u"AIManager: the stream stopped before its end");
        request->complete(AIResult::failed({String(u"NetworkManager"), -1, String(kCutShort)}));
        return;
    }
    request->complete(AIResult::ok(String(u"")));
}

void AIManager::sendChatMessage(const std::shared_ptr<AIRequest>& request) {
    auto chat = request->provider();
    const String url = chat->getChatUrl();
    if (url.isNull() || url.isEmpty() || !chat->getMessages()) {
        request->complete(AIResult::failed({String(u"AiManager:sendChatMessage"), -1, String(u"Provider not set")}));
        return;
    }
    std::weak_ptr<AIRequest> weak = request;
    request->setTransfer(platform::HttpClient::current().send(
        chat->getChatUrlRequest(url, *chat->getMessages(), false), [weak](const platform::HttpResult& result) {
            auto request = weak.lock();
            if (!request || request->isCompleted()) return;
            if (auto error = transferError(*request->provider(), result)) {
                request->complete(AIResult::failed(*error));
                return;
            }
            if (result.body.empty()) {
                request->complete(AIResult::failed({String(u"dataNilError"), -100001, String(u"No data received")}));
                return;
            }
            request->complete(request->provider()->parseResponse(result.body));
        }));
}

} // namespace app
