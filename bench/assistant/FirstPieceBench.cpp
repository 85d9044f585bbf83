// Request to the first streamed piece handed on the main queue by the libcurl client, beside
// `curl -N`'s own time to its first byte from the same loopback stand-in, in the same run.
// Meaningful only in a build without sanitizers.

#include "platform/core/ManualMainQueue.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/tests/support/LocalHttpServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

const std::string kAnswer =
    "data: {\"choices\":[{\"delta\":{\"content\":\"In the beginning\"}}]}\n\n"
    "data: {\"choices\":[{\"delta\":{\"content\":\" was the Word.\"}}]}\n\n"
    "data: [DONE]\n\n";

struct StandIn {
    StandIn() {
        LocalHttpServer::Response response;
        response.body = kAnswer;
        response.headers["Content-Type"] = "text/event-stream";
        server.set("/v1/chat/completions", response);
    }
    LocalHttpServer server;
};

StandIn& standIn() {
    static StandIn instance;
    return instance;
}

void BM_FirstPieceOverCurlClient(benchmark::State& state) {
    platform::ManualMainQueue queue;
    platform::setMainQueue(&queue);
    {
        platform::CurlHttpClient client;
        const std::string url = standIn().server.url("/v1/chat/completions");
        for (auto _ : state) {
            platform::HttpRequest request;
            request.method = "POST";
            request.url = url;
            request.headers = {{"Content-Type", "application/json"}};
            request.body = R"({"model":"m","stream":true,"messages":[]})";
            std::optional<Clock::time_point> first;
            bool done = false;
            const auto start = Clock::now();
            auto transfer = client.stream(
                std::move(request),
                [&](std::string_view) {
                    if (!first) first = Clock::now();
                },
                [&](const platform::HttpResult&) { done = true; });
            const auto until = start + std::chrono::seconds(10);
            while (!first && !done && Clock::now() < until) queue.waitAndRun(std::chrono::milliseconds(100));
            if (!first) {
                state.SkipWithError("no streamed piece arrived");
                break;
            }
            state.SetIterationTime(std::chrono::duration<double>(*first - start).count());
            transfer->cancel();
            while (!done && Clock::now() < until) queue.waitAndRun(std::chrono::milliseconds(100));
        }
    }
    queue.runPending();
    platform::setMainQueue(nullptr);
}
BENCHMARK(BM_FirstPieceOverCurlClient)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

// The peer: curl's own measure from the start of the request to its first byte, so that the
// start of the curl process is not counted.
void BM_FirstByteOfCurlN(benchmark::State& state) {
    const std::string command = "curl -N -s -o /dev/null -X POST -H 'Content-Type: application/json' "
                                "--data '{\"stream\":true}' -w '%{time_starttransfer}' " +
                                standIn().server.url("/v1/chat/completions");
    for (auto _ : state) {
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            state.SkipWithError("curl could not be started");
            break;
        }
        char text[64] = {};
        const bool read = std::fgets(text, sizeof text, pipe) != nullptr;
        if (::pclose(pipe) != 0 || !read) {
            state.SkipWithError("curl failed");
            break;
        }
        state.SetIterationTime(std::stod(text));
    }
}
BENCHMARK(BM_FirstByteOfCurlN)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
