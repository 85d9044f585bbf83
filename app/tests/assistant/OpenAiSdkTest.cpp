// The stand-in's answers read by the chat service's own client from npm (`openai`) and by ours:
// both take the same text from a streamed and a whole answer and the same message from an
// error body, so the stand-in speaks the service's format and our reading of it is the SDK's.
#include "assistant/BaseAIChatProvider.h"
#include "common/ai/AIProvider.h"
#include "common/ai/StreamLineSplitter.h"
#include "platform/tests/support/LocalHttpServer.h"
#include "common/tests/node/NodeOracles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using common::String;

namespace {

fs::path oracleModules() { return nodeoracles::modulesOf("assistant-oracles"); }

std::string runSdk(const std::string& baseUrl, const std::string& mode) {
    const fs::path runner = fs::path(__FILE__).parent_path() / "openaiSdkRunner.js";
    std::string text = nodeoracles::run(oracleModules(), runner, "'" + baseUrl + "' " + mode).output;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

const app::BaseAIChatProvider& ours() {
    static const app::BaseAIChatProvider chat(std::make_shared<common::AIProvider>(common::AIProviderService::OPENAI),
                                              nullptr);
    return chat;
}

std::string ourStreamText(const std::string& body) {
    common::StreamLineSplitter splitter;
    std::vector<String> lines = splitter.feed(body);
    for (auto& line : splitter.finish()) lines.push_back(line);
    std::string text;
    for (const auto& line : lines) {
        for (const auto& piece : ours().parseStreamingResponse(line)) text += piece.toUtf8();
    }
    return text;
}

std::string chunk(const std::string& content) {
    return "data: {\"id\":\"c1\",\"object\":\"chat.completion.chunk\",\"created\":1,\"model\":\"gpt-4o-mini\","
           "\"choices\":[{\"index\":0,\"delta\":{\"content\":\"" + content + "\"},\"finish_reason\":null}]}\n\n";
}

TEST(OpenAiSdkTest, TheServiceClientReadsTheStandInAsOursDoes) {
    if (!nodeoracles::installed(oracleModules(), {"openai"})) {
        GTEST_SKIP() << "the openai package is not installed (scripts/install-deps installs it)";
    }
    const std::string stream = "data: {\"id\":\"c1\",\"object\":\"chat.completion.chunk\",\"created\":1,"
                               "\"model\":\"gpt-4o-mini\",\"choices\":[{\"index\":0,\"delta\":{\"role\":\"assistant\","
                               "\"content\":\"\"},\"finish_reason\":null}]}\n\n" +
                               chunk("In the beginning ") + ": keep-alive\n\n" + chunk("起初有道, ") +
                               chunk("В начале было Слово, ") + chunk("ในปฐมกาล, Ban đầu") + "data: [DONE]\n\n";
    const std::string whole = "{\"id\":\"c2\",\"object\":\"chat.completion\",\"created\":1,\"model\":\"gpt-4o-mini\","
                              "\"choices\":[{\"index\":0,\"message\":{\"role\":\"assistant\",\"content\":"
                              "\"Grace is a gift.\"},\"finish_reason\":\"stop\"}]}";
    const std::string refused = "{\"error\":{\"message\":\"Incorrect API key provided\",\"type\":\"invalid_request_error\"}}";
    const std::string limited = "{\"error\":{\"message\":\"Rate limit reached\",\"type\":\"requests\"}}";

    LocalHttpServer server;
    server.set("/stream/chat/completions", {200, stream, {{"Content-Type", "text/event-stream"}}, -1, false});
    server.set("/whole/chat/completions", {200, whole, {{"Content-Type", "application/json"}}, -1, true});
    server.set("/401/chat/completions", {401, refused, {{"Content-Type", "application/json"}}, -1, true});
    server.set("/429/chat/completions", {429, limited, {{"Content-Type", "application/json"}}, -1, true});

    const std::string streamed = ourStreamText(stream);
    EXPECT_EQ(streamed, "In the beginning 起初有道, В начале было Слово, ในปฐมกาล, Ban đầu");
    EXPECT_EQ(runSdk(server.url("/stream"), "stream"), "{\"text\":\"" + streamed + "\"}");

    const auto answer = ours().parseResponse(whole);
    ASSERT_TRUE(answer.success);
    EXPECT_EQ(runSdk(server.url("/whole"), "whole"), "{\"text\":\"" + answer.text.toUtf8() + "\"}");

    for (const auto& [path, status, body] : {std::tuple{"/401", 401, refused}, std::tuple{"/429", 429, limited}}) {
        EXPECT_EQ(runSdk(server.url(path), "stream"),
                  "{\"status\":" + std::to_string(status) + ",\"message\":\"" + ours().handleErrorMessage(body).toUtf8() +
                      "\"}")
            << path;
    }
}

} // namespace
