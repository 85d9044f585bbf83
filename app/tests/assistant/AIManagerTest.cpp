#include "assistant/AIManager.h"
#include "assistant/BaseAIChatProvider.h"
#include "assistant/GlooChatProvider.h"
#include "common/ai/AIProvider.h"
#include "common/ai/AIUrls.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using app::AIManager;
using app::AIResult;
using common::String;

namespace {

std::string sse(const std::string& content) {
    return "data: {\"id\":\"c1\",\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" + content + "\"}}]}\n\n";
}

/// The manager against a stand-in service on the loopback: a manual main queue on which every
/// piece and completion must arrive, the real HTTP client, and the pieces as the screens see them.
class AIManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        platform::HttpClient::setCurrent(&client);
        token = platform::NotificationCenter::defaultCenter().addObserver(
            AIManager::DID_RECEIVE_CHAT_DATA, [this](const platform::Notification& notification) {
                pieces.push_back(notification.userInfo.at(AIManager::RESPONSE_DATA).text()->toUtf8());
            });
    }
    void TearDown() override {
        manager.stopChatMessage();
        platform::NotificationCenter::defaultCenter().removeObserver(token);
        queue.runPending();
        platform::HttpClient::setCurrent(nullptr);
        platform::setMainQueue(nullptr);
        common::AIUrls::setFixedBaseOverride(String());
    }

    std::shared_ptr<common::AIProvider> provider(const std::string& base, const std::string& assistantId = "") {
        auto made = std::make_shared<common::AIProvider>(common::AIProviderService::CUSTOM);
        made->setCustomBaseUrl(String::fromUtf8(base));
        made->setModel(String(u"stand-in-model"));
        made->setApiKey(String(u"sk-test-secret"));
        if (!assistantId.empty()) made->getFeatures().setValue(common::AIProvider::FEATURE_ASSISTANT_ID, String::fromUtf8(assistantId));
        return made;
    }
    std::shared_ptr<app::AIChatProvider> chat(const std::string& base, const std::string& assistantId = "") {
        auto messages = std::make_shared<common::Messages>();
        messages->add(common::Message::ROLE_SYSTEM, String(u"Be brief."));
        messages->add(common::Message::ROLE_USER, String(u"What does John 3:16 say?"));
        return manager.getProvider(provider(base, assistantId), messages);
    }

    /// Starts a request; its completions are recorded in a list that outlives the test's scope.
    std::shared_ptr<std::vector<AIResult>> send(const std::shared_ptr<app::AIChatProvider>& provider) {
        auto ends = std::make_shared<std::vector<AIResult>>();
        lastRequest = manager.sendMessage(provider, [ends](const AIResult& result) { ends->push_back(result); });
        return ends;
    }
    void waitFor(const std::vector<AIResult>& ends, std::size_t count = 1) {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (ends.size() < count && std::chrono::steady_clock::now() < until) {
            queue.runPending();
            if (ends.size() < count) queue.waitAndRun(100ms);
        }
    }
    /// Runs what arrives until the server has had that many requests and the next poll waits
    /// on the virtual clock, or the request has ended (bounded).
    void waitForPoll(std::size_t requests, const std::vector<AIResult>& ends) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until && ends.empty()) {
            queue.runPending();
            if (server.requests().size() >= requests && queue.pendingCount() > 0) break;
            queue.waitAndRun(50ms);
        }
        queue.runPending();
    }
    std::string joined() const {
        std::string text;
        for (const auto& piece : pieces) text += piece;
        return text;
    }

    platform::ManualMainQueue queue;
    LocalHttpServer server;
    platform::CurlHttpClient client;
    AIManager manager;
    platform::NotificationCenter::Token token = 0;
    std::vector<std::string> pieces;
    std::shared_ptr<app::AIRequest> lastRequest;
};

} // namespace

// A streamed answer arrives piece by piece, whatever its chunking: a character of zh-CN cut
// between two writes loses nothing, typed and choices lines both count, and the last piece
// before "[DONE]" is kept. The request ends once, with success.
TEST_F(AIManagerTest, StreamedAnswerArrivesPieceByPiece) {
    const std::string first = sse("In the beginning ") + "data: {\"type\":\"text-delta\",\"delta\":\"\xE4\xBD";
    LocalHttpServer::Timing drip{{{10ms, "\xA0\xE5\xA5\xBD\"}\n\ndata"}, {10ms, ": " + sse("was the Word").substr(6)},
                                  {10ms, "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\"}}]}\n\n"},
                                  {10ms, sse(" (metadata: kept)").substr(0, 70)}, {10ms, sse(" (metadata: kept)").substr(70)},
                                  {10ms, sse("!")}, {10ms, "data: [DONE]\n\n"}}};
    server.set("/v1/chat/completions", {200, first, {{"Content-Type", "text/event-stream"}}, -1, false}, drip);
    auto ends = send(chat(server.url("/v1/")));
    waitFor(*ends);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_TRUE((*ends)[0].success) << (*ends)[0].error.message().toUtf8();
    EXPECT_EQ(joined(), "In the beginning \xE4\xBD\xA0\xE5\xA5\xBDwas the Word (metadata: kept)!");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_NE(requests[0].body.find("\"stream\":true"), std::string::npos);
    EXPECT_NE(requests[0].body.find("{\"role\":\"system\",\"content\":\"Be brief.\"}"), std::string::npos);
    EXPECT_NE(requests[0].head.find("Authorization: Bearer sk-test-secret"), std::string::npos);
    EXPECT_TRUE(server.waitUntilClosed());
    queue.runPending();
    EXPECT_EQ(ends->size(), 1u) << "a request ends once";
}

// A refused key, a busy service, a service error page, an error sent as data, a stream cut in the
// middle of an event and an endless line without separators each end the request with a message
// the reader can be shown.
TEST_F(AIManagerTest, FailuresEndWithTheirMessage) {
    server.set("/401/chat/completions", {401, "{\"error\":{\"message\":\"Incorrect API key provided\",\"type\":\"invalid_request_error\"}}", {}, -1, true});
    server.set("/429/chat/completions", {429, "{\"error\":{\"message\":\"Rate limit reached\"}}", {}, -1, true});
    server.set("/500/chat/completions", {500, "<html><body>Internal error</body></html>", {}, -1, true});
    server.set("/data/chat/completions", {200, "{\"error\":{\"message\":\"Model overloaded\"}}", {}, -1, false});
    const std::string cut = sse("Hello") + sse("world");
    server.set("/cut/chat/completions", {200, cut, {}, static_cast<long>(sse("Hello").size() + 30), true});
    server.set("/endless/chat/completions", {200, "data: " + std::string(300 * 1024, 'x'), {}, -1, false});
    server.set("/split/chat/completions", {200, "{\"error\":{\"mess", {}, -1, false},
               {{{20ms, "age\":\"Quota exceeded\"}}"}}, false});
    struct Case {
        const char* path;
        std::string message;
        std::string pieces;
    };
    const std::vector<Case> cases = {
        {"/401/", "Incorrect API key provided", ""},
        {"/429/", "Rate limit reached", ""},
        {"/500/", "The service answered with status 500.", ""},
        {"/data/", "Model overloaded", ""},
        {"/cut/", "", "Hello"},
        {"/endless/", "The answer could not be read.", ""},
        {"/split/", "Quota exceeded", ""},
    };
    for (const auto& c : cases) {
        pieces.clear();
        auto ends = send(chat(server.url(c.path)));
        waitFor(*ends);
        ASSERT_EQ(ends->size(), 1u) << c.path;
        EXPECT_FALSE((*ends)[0].success) << c.path;
        if (!c.message.empty()) { EXPECT_EQ((*ends)[0].error.message().toUtf8(), c.message) << c.path; }
        else EXPECT_FALSE((*ends)[0].error.message().isEmpty()) << c.path;
        EXPECT_EQ(joined(), c.pieces) << c.path;
    }
}

// A service that is down (a loopback port where nothing listens): the reader gets a sentence,
// never the transport's own text, which names the address and port.
TEST_F(AIManagerTest, AServiceThatIsDownEndsWithASentenceForTheReader) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(socket, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length), 0);
    auto ends = send(chat("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/v1/"));
    waitFor(*ends);
    ::close(socket);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_FALSE((*ends)[0].success);
    EXPECT_EQ((*ends)[0].error.message(), common::String(app::AIError::UnreachableDescription));
}

// Stop ends a stalled stream at once; a request sent right after a stop is never ended or
// cleared by the old transfer, and gets all of its own pieces.
TEST_F(AIManagerTest, StopThenSendKeepsTheNewRequest) {
    server.set("/stall/chat/completions", {200, sse("old"), {}, -1, false}, {{}, true});
    server.set("/v1/chat/completions", {200, sse("new") + "data: [DONE]\n\n", {}, -1, true});
    auto oldEnds = send(chat(server.url("/stall/")));
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (pieces.empty() && std::chrono::steady_clock::now() < until) queue.waitAndRun(100ms);
    ASSERT_EQ(joined(), "old");
    manager.stopChatMessage();
    ASSERT_EQ(oldEnds->size(), 1u) << "stop ends the request at once";
    EXPECT_EQ((*oldEnds)[0].error.description.toUtf8(), "cancelled");
    auto newEnds = send(chat(server.url("/v1/")));
    auto current = lastRequest;
    waitFor(*newEnds);
    ASSERT_EQ(newEnds->size(), 1u);
    EXPECT_TRUE((*newEnds)[0].success);
    EXPECT_EQ(joined(), "oldnew");
    EXPECT_EQ(manager.currentRequest(), current);
    EXPECT_TRUE(server.waitUntilClosed()) << "the stopped transfer's connection is closed";
    queue.runPending();
    EXPECT_EQ(oldEnds->size(), 1u);
}

// Every path ends the request: a provider without an address, and one whose address would send
// the key in the clear, end with an error instead of never.
TEST_F(AIManagerTest, EveryPathCompletes) {
    struct Case {
        std::string base;
        std::string message;
    };
    for (const Case& c : {Case{"", "Provider not set"}, Case{"http://192.0.2.1/v1/", "only https addresses are allowed"}}) {
        auto ends = send(chat(c.base));
        waitFor(*ends);
        ASSERT_EQ(ends->size(), 1u) << c.base;
        EXPECT_EQ((*ends)[0].error.message().toUtf8(), c.message) << c.base;
    }
    EXPECT_TRUE(server.requests().empty());
}

// An assistant-thread provider: the run, its status polled every two seconds until it ends, then
// the thread's messages. Terminal statuses end the flow; Stop during the wait ends it with no
// further request.
TEST_F(AIManagerTest, AssistantThreadRunIsPolledUntilItEnds) {
    const std::string base = server.url("/v1/");
    server.set("/v1/threads/runs", {200, "{\"id\":\"run_1\",\"thread_id\":\"thread_1\",\"status\":\"queued\"}", {}, -1, true});
    server.set("/v1/threads/thread_1/runs/run_1", {200, "{\"id\":\"run_1\",\"status\":\"in_progress\"}", {}, -1, true});
    server.set("/v1/threads/thread_1/messages",
               {200, "{\"data\":[{\"role\":\"user\",\"content\":[]},{\"role\":\"assistant\",\"content\":[{\"type\":\"text\",\"text\":{\"value\":\"Line one\"}},{\"type\":\"image_file\"},{\"type\":\"text\",\"text\":{\"value\":\"Line two\"}}]}]}", {}, -1, true});
    auto ends = send(chat(base, "asst_1"));
    waitForPoll(2, *ends);
    server.set("/v1/threads/thread_1/runs/run_1", {200, "{\"id\":\"run_1\",\"status\":\"completed\"}", {}, -1, true});
    EXPECT_EQ(server.requests().size(), 2u) << "the next poll waits two seconds";
    queue.advance(AIManager::kPollInterval);
    waitFor(*ends);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_TRUE((*ends)[0].success) << (*ends)[0].error.message().toUtf8();
    EXPECT_EQ((*ends)[0].text.toUtf8(), "Line one\nLine two");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_NE(requests[0].body.find("\"assistant_id\":\"asst_1\""), std::string::npos);
    EXPECT_NE(requests[0].head.find("OpenAI-Beta: assistants=v2"), std::string::npos);
    EXPECT_EQ(requests[3].path, "/v1/threads/thread_1/messages");

    server.set("/v1/threads/thread_1/runs/run_1", {200, "{\"id\":\"run_1\",\"status\":\"failed\"}", {}, -1, true});
    auto failed = send(chat(base, "asst_1"));
    waitFor(*failed);
    ASSERT_EQ(failed->size(), 1u);
    EXPECT_EQ((*failed)[0].error.message().toUtf8(), "The assistant's run ended: failed.");

    server.set("/v1/threads/thread_1/runs/run_1", {200, "{\"id\":\"run_1\",\"status\":\"in_progress\"}", {}, -1, true});
    const std::size_t before = server.requests().size();
    auto stopped = send(chat(base, "asst_1"));
    waitForPoll(before + 2, *stopped);
    manager.stopChatMessage();
    ASSERT_EQ(stopped->size(), 1u);
    queue.advance(AIManager::kPollInterval * 3);
    EXPECT_EQ(server.requests().size(), before + 2) << "no poll after Stop";
}

// A run that never ends gets a budget of polls, then an error.
TEST_F(AIManagerTest, EndlessRunEndsAfterItsBudget) {
    server.set("/v1/threads/runs", {200, "{\"id\":\"r\",\"thread_id\":\"t\"}", {}, -1, true});
    server.set("/v1/threads/t/runs/r", {200, "{\"status\":\"in_progress\"}", {}, -1, true});
    auto ends = send(chat(server.url("/v1/"), "asst_1"));
    for (int poll = 0; poll < AIManager::kMaxPolls + 2 && ends->empty(); ++poll) {
        waitForPoll(static_cast<std::size_t>(poll) + 2, *ends);
        queue.advance(AIManager::kPollInterval);
    }
    waitFor(*ends);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_EQ((*ends)[0].error.message().toUtf8(), "The assistant did not answer in time.");
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(AIManager::kMaxPolls) + 1);
}

// An answer longer than the cap ends with an error instead of growing without bound.
TEST_F(AIManagerTest, OverlongAnswerEndsAtTheCap) {
    std::string body;
    const std::string words(1000, 'w');
    for (int k = 0; k < 140; ++k) body += sse(words);
    server.set("/v1/chat/completions", {200, body, {}, -1, true});
    auto ends = send(chat(server.url("/v1/")));
    waitFor(*ends);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_EQ((*ends)[0].error.message().toUtf8(), "The answer is too long.");
    EXPECT_LE(joined().size() * 2, app::AIRequest::kMaxAnswerBytes);
    EXPECT_GT(joined().size(), 100000u);
}

// A service that keeps its stream open with a comment every 100 ms never meets the transfer's
// limit for a silent connection: the answer ends at its deadline, counted from the request, with
// an error the reader is told, and the pieces shown before it kept.
TEST_F(AIManagerTest, AStreamKeptOpenByATrickleEndsAtItsDeadline) {
    LocalHttpServer::Timing trickle{std::vector<LocalHttpServer::Step>(600, {100ms, ": keep-alive\n\n"}), true};
    server.set("/v1/chat/completions", {200, sse("In the beginning"), {{"Content-Type", "text/event-stream"}}, -1, false},
               trickle);
    auto ends = send(chat(server.url("/v1/")));
    const auto until = std::chrono::steady_clock::now() + 20s;
    while (pieces.empty() && ends->empty() && std::chrono::steady_clock::now() < until) queue.waitAndRun(100ms);
    ASSERT_EQ(joined(), "In the beginning");
    queue.advance(AIManager::kMaxStreamTime - 1s);
    queue.runPending();
    EXPECT_TRUE(ends->empty()) << "still within its time";
    queue.advance(1s);
    waitFor(*ends);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_FALSE((*ends)[0].success);
    EXPECT_EQ((*ends)[0].error.message().toUtf8(), "The answer took too long and was stopped. Try again.");
    EXPECT_EQ(joined(), "In the beginning");
    EXPECT_FALSE(manager.currentRequest() && !manager.currentRequest()->isCompleted());
}

namespace {

/// The header lines of a recorded request, in order, without the request line.
std::vector<std::string> headerLines(const std::string& head) {
    std::vector<std::string> lines;
    std::size_t at = head.find("\r\n") + 2;
    for (std::size_t end; (end = head.find("\r\n", at)) != std::string::npos && end > at; at = end + 2) {
        lines.push_back(head.substr(at, end - at));
    }
    return lines;
}

std::shared_ptr<common::AIProvider> serviceProvider(const common::AIProviderService& service) {
    auto made = std::make_shared<common::AIProvider>(service);
    made->setModel(String(u"stand-in-model"));
    made->setApiKey(String(u"sk-test-secret"));
    return made;
}

std::shared_ptr<common::Messages> briefQuestion(const char16_t* question) {
    auto messages = std::make_shared<common::Messages>();
    messages->add(common::Message::ROLE_SYSTEM, String(u"Be brief."));
    messages->add(common::Message::ROLE_USER, String(question));
    return messages;
}

std::vector<std::string> namedHeaders(const std::string& head, const std::vector<std::string>& names) {
    std::vector<std::string> found;
    for (const auto& line : headerLines(head)) {
        for (const auto& name : names) {
            if (line.rfind(name + ":", 0) == 0) found.push_back(line);
        }
    }
    return found;
}

} // namespace

// The Anthropic event stream ("event:" then "data:" lines) written a byte at a time, a character
// of zh-CN cut in the middle included: the text deltas arrive whole and in order, the other
// events give nothing, and the request carries the version header after the key's and the
// conversation's instructions as its "system" text.
TEST_F(AIManagerTest, AnthropicStreamArrivesWhole) {
    common::AIUrls::setFixedBaseOverride(String::fromUtf8(server.url("")));
    const std::string events =
        "event: message_start\ndata: {\"type\":\"message_start\",\"message\":{\"id\":\"m1\",\"content\":[]}}\n\n"
        "event: content_block_start\ndata: {\"type\":\"content_block_start\",\"index\":0,\"content_block\":{\"type\":\"text\",\"text\":\"\"}}\n\n"
        "event: ping\ndata: {\"type\": \"ping\"}\n\n"
        "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"text_delta\",\"text\":\"Grace \"}}\n\n"
        "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":\"text_delta\",\"text\":\"\xE6\x81\xA9\xE5\x85\xB8\"}}\n\n"
        "event: content_block_stop\ndata: {\"type\":\"content_block_stop\",\"index\":0}\n\n"
        "event: message_delta\ndata: {\"type\":\"message_delta\",\"delta\":{\"stop_reason\":\"end_turn\"}}\n\n"
        "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n";
    LocalHttpServer::Timing bytes;
    for (const char byte : events) bytes.steps.push_back({0ms, std::string(1, byte)});
    server.set("/v1/messages", {200, "", {{"Content-Type", "text/event-stream"}}, -1, false}, bytes);
    auto configured = serviceProvider(common::AIProviderService::ANTHROPIC);
    configured->setAuthHeaderType(common::AIAuthHeaderType::X_API_KEY);
    auto ends = send(manager.getProvider(configured, briefQuestion(u"What is grace?")));
    waitFor(*ends);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_TRUE((*ends)[0].success) << (*ends)[0].error.message().toUtf8();
    EXPECT_EQ(joined(), "Grace \xE6\x81\xA9\xE5\x85\xB8");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, "/v1/messages");
    EXPECT_EQ(namedHeaders(requests[0].head, {"Content-Type", "x-api-key", "anthropic-version", "Authorization"}),
              (std::vector<std::string>{"Content-Type: application/json", "x-api-key: sk-test-secret",
                                        "anthropic-version: 2023-06-01"}));
    EXPECT_NE(requests[0].body.find("\"system\":\"Be brief.\""), std::string::npos);
    EXPECT_EQ(requests[0].body.find("\"role\":\"system\""), std::string::npos);
}

// Answers streamed without chunking or a length, so that the body ends where the connection
// closes: in each provider's stream form, a body that closes before the form's end ("[DONE]" or
// a choice's finish reason, the typed "finish", Anthropic's "message_stop"), inside an event or
// between two whole ones, ends the request as a failure the reader is told of, the pieces
// before it kept; the same streams closed right after their end, its blank line left out,
// succeed.
TEST_F(AIManagerTest, AStreamThatStopsBeforeItsEndIsAFailure) {
    common::AIUrls::setFixedBaseOverride(String::fromUtf8(server.url("")));
    const auto typed = [](const std::string& text) { return "data: {\"type\":\"text-delta\",\"delta\":\"" + text + "\"}\n\n"; };
    const auto anthropic = [](const std::string& text) {
        return "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"index\":0,\"delta\":{\"type\":"
               "\"text_delta\",\"text\":\"" + text + "\"}}\n\n";
    };
    struct Case {
        const char* name;
        const common::AIProviderService& service;
        std::string body;
        bool success;
    };
    using Service = common::AIProviderService;
    const std::vector<Case> cases = {
        {"choices, cut in its JSON", Service::CUSTOM, sse("Hello ") + "data: {\"choices\":[{\"delta\":{\"content\":\"wor", false},
        {"choices, cut after its prefix", Service::CUSTOM, sse("Hello ") + "data: ", false},
        {"choices, closed between two events", Service::CUSTOM,
         sse("Hello ") + "data: {\"choices\":[{\"delta\":{\"content\":\"\"},\"finish_reason\": null}]}\n\n", false},
        {"choices, [DONE] last", Service::CUSTOM, sse("Hello ") + "data: [DONE]", true},
        {"choices, a finish reason last", Service::CUSTOM,
         sse("Hello ") + "data: {\"choices\":[{\"delta\":{},\"finish_reason\": \"stop\"}]}", true},
        {"typed, cut in its JSON", Service::CUSTOM, typed("Hello ") + "data: {\"type\":\"text-delta\",\"del", false},
        {"typed, closed between two events", Service::CUSTOM, typed("Hello ") + "data: {\"type\":\"text-end\"}\n\n", false},
        {"typed, finish last", Service::CUSTOM, typed("Hello ") + "data: {\"type\":\"finish\"}", true},
        {"Gloo, cut in its JSON", Service::GLOO, sse("Hello ") + "data: {\"choices\":[{\"delta\":{\"content\":\"wo", false},
        {"Gloo, closed between two events", Service::GLOO, sse("Hello ") + ": keep-alive\n\n", false},
        {"Gloo, [DONE] last", Service::GLOO, sse("Hello ") + "data: [DONE]\n", true},
        {"Anthropic, cut in its JSON", Service::ANTHROPIC,
         anthropic("Hello ") + "event: content_block_delta\ndata: {\"type\":\"content_block_delta\",\"delta\":{\"text\":\"wor", false},
        {"Anthropic, cut after the event's name", Service::ANTHROPIC, anthropic("Hello ") + "event: content_block_delta\n", false},
        {"Anthropic, closed between two events", Service::ANTHROPIC,
         anthropic("Hello ") + "event: content_block_stop\ndata: {\"type\":\"content_block_stop\",\"index\":0}\n\n", false},
        {"Anthropic, message_stop last", Service::ANTHROPIC,
         anthropic("Hello ") + "event: message_stop\ndata: {\"type\":\"message_stop\"}", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalHttpServer::Response unannounced{200, c.body, {{"Content-Type", "text/event-stream"}}, -1, false};
        server.set("/custom/chat/completions", unannounced);
        server.set("/v1/messages", unannounced);
        server.set("/ai/v2/chat/completions", unannounced);
        auto configured = c.service == Service::CUSTOM ? provider(server.url("/custom/")) : serviceProvider(c.service);
        pieces.clear();
        auto ends = send(manager.getProvider(configured, briefQuestion(u"Hello?")));
        waitFor(*ends);
        ASSERT_EQ(ends->size(), 1u);
        EXPECT_EQ((*ends)[0].success, c.success) << (*ends)[0].error.message().toUtf8();
        if (!c.success) {
            EXPECT_EQ((*ends)[0].error.message().toUtf8(), "The answer was cut off before its end. Try again.");
        }
        EXPECT_EQ(joined(), "Hello ") << "the pieces before the cut are kept";
    }
}

// A service that ends its answer well but says nothing (its filter stopped it, its message is
// empty or white space) has not answered: in each provider's form, streamed or as a thread's
// message, the request ends as a failure the reader is told of, never as a blank answer.
TEST_F(AIManagerTest, AnAnswerWithoutTextIsAFailure) {
    common::AIUrls::setFixedBaseOverride(String::fromUtf8(server.url("")));
    using Service = common::AIProviderService;
    struct Case {
        const char* name;
        const common::AIProviderService& service;
        std::string body;
        std::string assistantId;
    };
    const std::vector<Case> cases = {
        {"choices, filtered", Service::CUSTOM,
         "data: {\"choices\":[{\"delta\":{\"role\":\"assistant\"}}]}\n\n"
         "data: {\"choices\":[{\"delta\":{},\"finish_reason\":\"content_filter\"}]}\n\ndata: [DONE]\n\n", ""},
        {"choices, white space only", Service::CUSTOM, sse("\\n \\n") + "data: [DONE]\n\n", ""},
        {"typed, finish alone", Service::CUSTOM, "data: {\"type\":\"finish\"}\n\n", ""},
        {"Anthropic, no text block", Service::ANTHROPIC,
         "event: message_start\ndata: {\"type\":\"message_start\",\"message\":{\"content\":[]}}\n\n"
         "event: message_stop\ndata: {\"type\":\"message_stop\"}\n\n", ""},
        {"thread, empty message", Service::CUSTOM,
         "{\"data\":[{\"role\":\"assistant\",\"content\":[{\"type\":\"text\",\"text\":{\"value\":\"\"}}]}]}", "asst_1"},
    };
    server.set("/custom/threads/runs", {200, "{\"id\":\"r\",\"thread_id\":\"t\"}", {}, -1, true});
    server.set("/custom/threads/t/runs/r", {200, "{\"status\":\"completed\"}", {}, -1, true});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalHttpServer::Response answer{200, c.body, {{"Content-Type", "text/event-stream"}}, -1, true};
        server.set("/custom/chat/completions", answer);
        server.set("/v1/messages", answer);
        server.set("/custom/threads/t/messages", answer);
        auto configured = c.service == Service::CUSTOM ? provider(server.url("/custom/"), c.assistantId)
                                                       : serviceProvider(c.service);
        auto ends = send(manager.getProvider(configured, briefQuestion(u"Hello?")));
        waitFor(*ends);
        ASSERT_EQ(ends->size(), 1u);
        EXPECT_FALSE((*ends)[0].success);
        EXPECT_EQ((*ends)[0].error.message().toUtf8(), "The service sent no answer. Try again.");
    }
}

// Gloo with client credentials: a token request with the Basic client authentication of the
// OAuth example credentials and the form body, then the chat on the version-2 path with the
// token just received as its bearer. The configured key stays as it was for the next request.
// A token answer without a text token ends the question with its error and sends no chat.
TEST_F(AIManagerTest, GlooFetchesATokenThenChats) {
    common::AIUrls::setFixedBaseOverride(String::fromUtf8(server.url("")));
    server.set("/oauth2/token", {200, "{\"access_token\":\"tok-fresh\",\"expires_in\":1800,\"token_type\":\"bearer\"}", {}, -1, true});
    server.set("/ai/v2/chat/completions", {200, sse("Shalom") + "data: [DONE]\n\n", {}, -1, false});
    auto configured = serviceProvider(common::AIProviderService::GLOO);
    configured->setApiKey(String(u"configured-key"));
    configured->setClientId(String(u"s6BhdRkqt3"));
    configured->setClientSecret(String(u"gX1fBat3bV"));
    auto gloo = manager.getProvider(configured, briefQuestion(u"Peace?"));
    ASSERT_NE(dynamic_cast<app::GlooChatProvider*>(gloo.get()), nullptr) << configured->getProviderService()->getText().toUtf8();
    auto ends = send(gloo);
    waitFor(*ends);
    ASSERT_EQ(ends->size(), 1u);
    EXPECT_TRUE((*ends)[0].success) << (*ends)[0].error.message().toUtf8();
    EXPECT_EQ(joined(), "Shalom");
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method + " " + requests[0].path, "POST /oauth2/token");
    EXPECT_EQ(namedHeaders(requests[0].head, {"Content-Type", "Authorization"}),
              (std::vector<std::string>{"Content-Type: application/x-www-form-urlencoded",
                                        "Authorization: Basic czZCaGRSa3F0MzpnWDFmQmF0M2JW"}));
    EXPECT_EQ(requests[0].body, "grant_type=client_credentials&scope=api/access");
    EXPECT_EQ(requests[1].path, "/ai/v2/chat/completions");
    EXPECT_EQ(namedHeaders(requests[1].head, {"Authorization"}), (std::vector<std::string>{"Authorization: Bearer tok-fresh"}));
    EXPECT_NE(requests[1].body.find("\"auto_routing\":true"), std::string::npos);
    EXPECT_NE(requests[1].body.find("\"tradition\":\"general\""), std::string::npos);
    EXPECT_EQ(configured->getApiKey().toUtf8(), "configured-key");

    server.set("/oauth2/token", {401, "{\"error\":\"invalid_client\"}", {}, -1, true});
    pieces.clear();
    auto failed = send(manager.getProvider(configured, briefQuestion(u"Peace again?")));
    waitFor(*failed);
    ASSERT_EQ(failed->size(), 1u);
    EXPECT_FALSE((*failed)[0].success);
    EXPECT_EQ((*failed)[0].error.description.toUtf8(), "Invalid JSON type");
    EXPECT_EQ(server.requests().size(), 3u) << "no chat after a failed sign-in";
    EXPECT_TRUE(pieces.empty());
}
