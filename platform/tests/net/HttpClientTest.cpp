/*
 * Drives CurlHttpClient against a local HTTP server and checks what reaches the caller: the pieces
 * of a streamed body and one completion for each transfer. Callbacks arrive through a main queue
 * that the tests run by hand, so nothing is recorded until a test runs it, usually in waitFor. A
 * test sets the server's answer, starts a transfer, runs the queue until a completion is there,
 * then reads the recorded results and what the server received. The callbacks hold those records
 * by reference, so the records must stay alive until the completion has run.
 */
#include "platform/core/ManualMainQueue.h"
#include "platform/net/CurlHttpClient.h"
#include "platform/net/CurlLibrary.h"
#include "platform/tests/support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::CurlHttpClient;
using platform::HttpRequest;
using platform::HttpResult;

namespace {

/// One client and a manual main queue, on which every piece and completion must arrive.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { platform::setMainQueue(&queue); }
    // The client goes first, while the queue is still installed: destroying it cancels running
    // transfers, whose completions go to that queue. They are run next, and the global pointer is
    // cleared last, before the fixture destroys the queue it points to.
    void TearDown() override {
        client.reset();
        queue.runPending();
        platform::setMainQueue(nullptr);
    }

    // Results are a vector and not a single slot, so that a second completion shows as a size of
    // 2. piecesAfterEnd records an order that the two separate vectors could not show.
    struct Outcome {
        std::vector<std::string> pieces;
        std::vector<HttpResult> results;
        int piecesAfterEnd = 0;
    };

    /// Runs the main queue until the transfer has completed (bounded).
    void waitFor(const Outcome& outcome) {
        // When the time runs out this returns with results still empty, so a caller has to check
        // the size before it reads results[0].
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (outcome.results.empty() && std::chrono::steady_clock::now() < until) queue.waitAndRun(200ms);
        // One more round after the completion: a late piece or a second completion still in the
        // queue has to be counted before the test looks.
        queue.runPending();
    }

    std::shared_ptr<platform::HttpTransfer> stream(HttpRequest request, Outcome& outcome) {
        return client->stream(
            std::move(request),
            [&outcome](std::string_view piece) {
                EXPECT_TRUE(platform::mainQueue().isMainThread());
                if (!outcome.results.empty()) ++outcome.piecesAfterEnd;
                // The view is copied into a string of its own, so the record does not depend on
                // the client's buffer after the callback returns.
                outcome.pieces.emplace_back(piece);
            },
            [&outcome](const HttpResult& result) { outcome.results.push_back(result); });
    }

    platform::ManualMainQueue queue;
    LocalHttpServer server;
    // Declared last and so destroyed first, before the server and the queue. The optional lets a
    // test end the client early with reset().
    std::optional<CurlHttpClient> client{std::in_place};
};

HttpRequest post(const std::string& url, const std::string& body) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    request.body = body;
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer test-key"}};
    return request;
}

} // namespace

TEST_F(HttpClientTest, SendsTheRequestAndHandsBackTheWholeAnswer) {
    server.set("/chat", {200, "{\"ok\":true}", {}, -1, true});
    Outcome outcome;
    // The question holds one non-ASCII character as three UTF-8 bytes, which the server must
    // receive unchanged. The escaped quote after the last byte also ends its hex escape, which
    // would otherwise take in any hex digits that follow.
    client->send(post(server.url("/chat"), "{\"q\":\"\xE4\xBD\xA0\"}"),
                 [&outcome](const HttpResult& result) { outcome.results.push_back(result); });
    waitFor(outcome);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].ok()) << outcome.results[0].error;
    EXPECT_EQ(outcome.results[0].body, "{\"ok\":true}");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, "{\"q\":\"\xE4\xBD\xA0\"}");
    EXPECT_NE(requests[0].head.find("Authorization: Bearer test-key"), std::string::npos);
    // With an Expect header a client holds its body back until the server tells it to go on, which
    // costs a round trip or a wait.
    EXPECT_EQ(requests[0].head.find("Expect:"), std::string::npos);
    EXPECT_TRUE(server.waitUntilClosed()) << "no connection is left open";
}

// A streamed answer reaches the main queue piece by piece, in order, and the completion comes last, once.
TEST_F(HttpClientTest, StreamsPiecesInOrderThenCompletesOnce) {
    LocalHttpServer::Timing drip;
    // Five events of 9 bytes, 20 ms apart, make about 100 ms in all. The answer's own body is left
    // empty because the steps supply it.
    for (int k = 0; k < 5; ++k) drip.steps.push_back({20ms, "data: " + std::to_string(k) + "\n\n"});
    server.set("/stream", {200, "", {{"Content-Type", "text/event-stream"}}, -1, true}, drip);
    Outcome outcome;
    stream(post(server.url("/stream"), "{}"), outcome);
    waitFor(outcome);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].ok()) << outcome.results[0].error;
    std::string joined;
    for (const auto& piece : outcome.pieces) joined += piece;
    EXPECT_EQ(joined, "data: 0\n\ndata: 1\n\ndata: 2\n\ndata: 3\n\ndata: 4\n\n");
    // At least two and not exactly five: neighbouring events may be joined into one piece,
    // depending on timing.
    EXPECT_GE(outcome.pieces.size(), 2u) << "the drip arrives in several pieces";
    EXPECT_EQ(outcome.piecesAfterEnd, 0);
    EXPECT_TRUE(outcome.results[0].body.empty()) << "a 2xx stream is not kept";
}

// A reader that falls behind holds the stream back instead of letting its body pile up: however
// fast the server sends, at most one hand-off of at most kMaxStreamBacklog bytes waits in the
// main queue, and the whole body still arrives, in order.
TEST_F(HttpClientTest, AStreamWaitsForAReaderThatFallsBehind) {
    std::string body(16u << 20, '\0');
    // The letters repeat every 23 bytes, which shares no factor with a power of two, so a lost or
    // swapped buffer shifts the pattern: 16384 % 23 is 8, so the block after the first 16 KiB
    // starts with 'i' and not 'a'.
    for (std::size_t k = 0; k < body.size(); ++k) body[k] = static_cast<char>('a' + k % 23);
    server.set("/flood", {200, body, {}, -1, true});
    std::string received;
    std::size_t largestPiece = 0;
    std::size_t mostWaiting = 0;
    std::vector<HttpResult> results;
    // The returned handle is dropped here; the transfer has to run to its end without it.
    client->stream(
        post(server.url("/flood"), "{}"),
        [&](std::string_view piece) {
            received.append(piece);
            largestPiece = std::max(largestPiece, piece.size());
        },
        [&](const HttpResult& result) { results.push_back(result); });
    const auto until = std::chrono::steady_clock::now() + 60s;
    // The reader runs only once it has fallen behind: the server waits for it to read, or has
    // sent everything.
    const auto fallenBehind = [&] {
        // The second half is needed for the tail of the body: once everything is sent no send
        // waits any more, and the first half alone would hold the loop until its deadline. A wait
        // of 0 ms just asks for the present state.
        return (server.sendsWaiting() > 0 && queue.pendingCount() > 0) || server.waitUntilClosed(0ms);
    };
    while (results.empty() && std::chrono::steady_clock::now() < until) {
        while (!fallenBehind() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
        // Sampled before the queue runs, when it is at its fullest.
        mostWaiting = std::max(mostWaiting, queue.pendingCount());
        queue.waitAndRun(200ms);
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].ok()) << results[0].error;
    EXPECT_EQ(received.size(), body.size());
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print both 16 MiB strings on a failure.
    EXPECT_TRUE(received == body) << "the body arrives whole and in order";
    EXPECT_LE(largestPiece, platform::HttpClient::kMaxStreamBacklog);
    EXPECT_LE(mostWaiting, 2u) << "one hand-off and the completion at most";
}

// A refused answer is not handed on as data: its bounded body goes to the completion with the status.
TEST_F(HttpClientTest, ErrorStatusKeepsABoundedBody) {
    server.set("/401", {401, "{\"error\":{\"message\":\"Incorrect API key\"}}", {}, -1, true});
    // The body is 6 + 100000 + 7 = 100013 bytes long.
    server.set("/500", {500, "<html>" + std::string(100000, 'x') + "</html>", {}, -1, true});
    for (const char* path : {"/401", "/500"}) {
        Outcome outcome;
        stream(post(server.url(path), "{}"), outcome);
        waitFor(outcome);
        ASSERT_EQ(outcome.results.size(), 1u) << path;
        EXPECT_TRUE(outcome.pieces.empty()) << path;
        EXPECT_FALSE(outcome.results[0].ok()) << path;
        // An error status is not a transfer error: ok() is false while error stays empty, which is
        // how a caller tells a refusing server from a broken connection.
        EXPECT_TRUE(outcome.results[0].error.empty()) << path << ": " << outcome.results[0].error;
        EXPECT_LE(outcome.results[0].body.size(), platform::HttpClient::kMaxErrorBody) << path;
    }
}

// Stop ends a stalled stream at once: one completion saying so, no piece after it, the connection closed.
TEST_F(HttpClientTest, CancelEndsAStalledStreamAtOnce) {
    server.set("/stall", {200, "data: first\n\n", {}, -1, true}, {{}, true});
    Outcome outcome;
    auto transfer = stream(post(server.url("/stall"), "{}"), outcome);
    // The first piece must have arrived before the cancel, so that a stream already under way is
    // what gets cancelled.
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (outcome.pieces.empty() && std::chrono::steady_clock::now() < until) queue.waitAndRun(200ms);
    ASSERT_EQ(outcome.pieces.size(), 1u);
    const auto cancelled = std::chrono::steady_clock::now();
    transfer->cancel();
    waitFor(outcome);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].cancelled);
    EXPECT_EQ(outcome.results[0].error, "cancelled");
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, 5s);
    EXPECT_TRUE(server.waitUntilClosed());
    EXPECT_EQ(outcome.piecesAfterEnd, 0);
}

TEST_F(HttpClientTest, FailuresCompleteWithAnError) {
    server.set("/stall", {200, "", {}, -1, true}, {{}, true});
    server.set("/cut", {200, std::string(5000, 'c'), {}, 100, true});
    // One byte over the limit, the smallest body that must be refused.
    server.set("/huge", {200, std::string(platform::HttpClient::kMaxBody + 1, 'h'), {}, -1, true});
    // A byte every 200 ms stays above the low-speed limit for a minute.
    LocalHttpServer::Timing drip;
    for (int k = 0; k < 300; ++k) drip.steps.push_back({200ms, "d"});
    server.set("/drip", {200, "", {}, -1, true}, drip);
    // A head far longer than any answer's: the transfer library's cap on a head ends it.
    std::map<std::string, std::string> endlessHead;
    // The values alone come to 4000 * 100 = 400000 bytes.
    for (int k = 0; k < 4000; ++k) endlessHead["X-Filler-" + std::to_string(k)] = std::string(100, 'h');
    server.set("/head", {200, "", endlessHead, -1, true});
    struct Case {
        const char* name;
        std::string url;
        bool stream;
        std::string error;
    };
    // Each error is looked for as a part of the reported text, so the transfer library may word
    // the rest as it likes.
    const std::vector<Case> cases = {
        {"plain http elsewhere", "http://example.org/v1/chat", false, "only https addresses are allowed"},
        {"other scheme", "file:///etc/passwd", false, "only https addresses are allowed"},
        {"no address", "not an address", false, "not an address"},
        {"low speed", server.url("/stall"), true, "Operation too slow"},
        {"cut off", server.url("/cut"), false, "transfer closed"},
        {"too large", server.url("/huge"), false, "the answer is too large"},
        {"dripping answer", server.url("/drip"), false, "timed out"},
        {"endless head", server.url("/head"), false, "header"},
    };
    for (const auto& c : cases) {
        HttpRequest request = post(c.url, "{}");
        request.lowSpeedTime = 1s;
        // The streamed case gets no total limit, so the low-speed limit of one second is what has
        // to end it. The others get two seconds, which stops the drip after about ten of its 300
        // bytes.
        if (!c.stream) request.totalTimeout = 2s;
        Outcome outcome;
        if (c.stream) stream(request, outcome);
        else client->send(request, [&outcome](const HttpResult& result) { outcome.results.push_back(result); });
        waitFor(outcome);
        ASSERT_EQ(outcome.results.size(), 1u) << c.name;
        EXPECT_NE(outcome.results[0].error.find(c.error), std::string::npos) << c.name << ": " << outcome.results[0].error;
        EXPECT_FALSE(outcome.results[0].ok()) << c.name;
    }
    // Of the eight cases the three with a foreign or malformed address never reach the server,
    // which leaves stall, cut, huge, drip and head.
    EXPECT_EQ(server.requests().size(), 5u) << "refused addresses are never sent";
}

TEST_F(HttpClientTest, MissingLibraryCompletesWithItsReason) {
    // Declared before the client that uses it, so it is destroyed after it.
    const platform::CurlLibrary missing("libkav-no-such-transfer.so.4");
    CurlHttpClient absent(missing);
    Outcome outcome;
    absent.send(post(server.url("/chat"), "{}"), [&outcome](const HttpResult& result) { outcome.results.push_back(result); });
    waitFor(outcome);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_NE(outcome.results[0].error.find("libkav-no-such-transfer.so.4"), std::string::npos);
}

// Destroying the client ends what still runs; each completion still comes, saying it was cancelled.
TEST_F(HttpClientTest, DestructionCancelsRunningTransfers) {
    server.set("/stall", {200, "", {}, -1, true}, {{}, true});
    Outcome outcome;
    stream(post(server.url("/stall"), "{}"), outcome);
    // Without this wait the client could be destroyed before the request was sent, and no running
    // transfer would be tested.
    ASSERT_TRUE(server.waitForRequests(1));
    client.reset();
    waitFor(outcome);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].cancelled);
}

// A request signed with Signature Version 4 names in SignedHeaders only headers it sends (a store
// rebuilds the signed text from the headers it received, and refuses any other signature), and
// the key with a colon stays whole in the credential.
TEST_F(HttpClientTest, ASignedPutNamesOnlyTheHeadersItSends) {
    server.set("/bucket/f1/a.json", {200, "", {}, -1, true});
    HttpRequest request;
    request.method = "PUT";
    request.url = server.url("/bucket/f1/a.json");
    request.body = "{\"a\":1}";
    request.headers = {{"Content-Type", "application/json"},
                       {"x-amz-content-sha256", "015abd7f5cc57a2dd94b7590f04ad8084273905ee33ec5cebeae62276a97f862"}};
    request.awsSigV4 = "aws:amz:eu-west-1:s3";
    // The colon matters because a name and password joined as name:password are split at the first
    // colon, which would cut this key down to "account".
    request.awsAccessKey = "account:user";
    request.awsSecretKey = "secret/with+signs";
    Outcome outcome;
    client->send(std::move(request), [&outcome](const HttpResult& result) { outcome.results.push_back(result); });
    waitFor(outcome);
    ASSERT_EQ(outcome.results.size(), 1u);
    EXPECT_TRUE(outcome.results[0].ok()) << outcome.results[0].error;
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    std::string head = requests[0].head;
    // Header names may come in any case, so the whole head is lowered before searching. The
    // unsigned char parameter keeps bytes above 127 from reaching tolower as negative values,
    // which is undefined.
    std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(head.find("credential=account:user/"), std::string::npos) << head;
    const auto listed = head.find("signedheaders=");
    ASSERT_NE(listed, std::string::npos) << head;
    // "signedheaders=" has 14 characters; the list starts after them and ends at a comma, a space
    // or the line's end. From "signedheaders=host;x-amz-date, signature=..." this takes
    // "host;x-amz-date".
    const std::string names = head.substr(listed + 14, head.find_first_of(", \r", listed) - listed - 14);
    std::size_t from = 0;
    // Walks the names between semicolons. For "host;x-amz-date", 15 characters long, end is 4 and
    // then 15, and from becomes 16, which ends the loop. An empty list still gives one round with
    // an empty name, which fails the check below.
    while (from <= names.size()) {
        const std::size_t end = std::min(names.find(';', from), names.size());
        const std::string name = names.substr(from, end - from);
        // The line break in front ties the match to the start of a header line, so "date" is not
        // satisfied by "x-amz-date:".
        EXPECT_NE(head.find("\r\n" + name + ":"), std::string::npos) << "signed but not sent: " << name << "\n" << head;
        from = end + 1;
    }
    EXPECT_NE(names.find("x-amz-content-sha256"), std::string::npos) << names;
}
