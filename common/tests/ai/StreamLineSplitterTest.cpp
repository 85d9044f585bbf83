#include "common/ai/StreamLineSplitter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using common::StreamLineSplitter;
using common::String;

namespace {

std::vector<std::string> utf8(const std::vector<String>& parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.push_back(part.toUtf8());
    return out;
}

/// Every part the splitter hands on for the stream fed in the given chunks, the end included.
std::vector<std::string> split(const std::vector<std::string>& chunks) {
    StreamLineSplitter splitter;
    std::vector<std::string> lines;
    for (const auto& chunk : chunks) {
        for (auto& line : utf8(splitter.feed(chunk))) lines.push_back(line);
    }
    for (auto& line : utf8(splitter.finish())) lines.push_back(line);
    return lines;
}

std::vector<std::string> chunked(const std::string& stream, std::mt19937& random, std::size_t maxChunk) {
    std::vector<std::string> chunks;
    std::uniform_int_distribution<std::size_t> size(1, maxChunk);
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t length = std::min(size(random), stream.size() - at);
        chunks.push_back(stream.substr(at, length));
        at += length;
    }
    return chunks;
}

const std::string kEvents = "data: {\"a\":\"B\xC3\xA1sico \xD0\x9F\xD1\x80\xD0\xB8\"}\n\n"      // ru, vi-style accents
                            "data: {\"a\":\"\xE4\xBD\xA0\xE5\xA5\xBD \xE0\xB8\xAA\xE0\xB8\xA7\"}\r\n\r\n"  // zh, th, CR LF
                            "data: {\"a\":\"Vi\xE1\xBB\x87t \xF0\x9F\x93\x96\"}\n\n"  // 3- and 4-byte sequences
                            "data: {\"a\":\"metadata: kept\"}\n\n"
                            "data: [DONE]\n\n";

const std::vector<std::string> kExpected = {
    "{\"a\":\"B\xC3\xA1sico \xD0\x9F\xD1\x80\xD0\xB8\"}",
    "{\"a\":\"\xE4\xBD\xA0\xE5\xA5\xBD \xE0\xB8\xAA\xE0\xB8\xA7\"}",
    "{\"a\":\"Vi\xE1\xBB\x87t \xF0\x9F\x93\x96\"}",
    "{\"a\":\"metadata: kept\"}",
};

} // namespace

// Whatever the chunking (inside "data: ", inside a multi-byte character, between CR and LF),
// the same lines come out, none loses text and "[DONE]" is not handed on.
TEST(StreamLineSplitterTest, SameLinesForEveryChunking) {
    std::mt19937 random(20261219);
    EXPECT_EQ(split({kEvents}), kExpected);
    std::vector<std::string> bytes;
    for (char c : kEvents) bytes.emplace_back(1, c);
    EXPECT_EQ(split(bytes), kExpected);
    for (int round = 0; round < 300; ++round) {
        const auto chunks = chunked(kEvents, random, 1 + round % 12);
        ASSERT_EQ(split(chunks), kExpected) << "round " << round;
    }
}

TEST(StreamLineSplitterTest, EndOfStream) {
    struct Case {
        const char* name;
        std::string stream;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        // A service that stops without "[DONE]" keeps its last text.
        {"last event flushed", "data: {\"x\":1}\n\ndata: {\"x\":2}", {"{\"x\":1}", "{\"x\":2}"}},
        {"blank tail dropped", "data: {\"x\":1}\n\ndata: \n\n", {"{\"x\":1}"}},
        {"done tail dropped", "data: {\"x\":1}\n\ndata: [DONE]", {"{\"x\":1}"}},
        // The prefix goes at the start only.
        {"prefix inside kept", "data: say data: twice\n\n", {"say data: twice"}},
        {"no prefix", "{\"error\":{\"message\":\"m\"}}", {"{\"error\":{\"message\":\"m\"}}"}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(split({c.stream}), c.lines) << c.name;

    // "[DONE]" is handed on as the mark that the answer is whole, wherever it comes, and only
    // as a part of its own.
    for (const auto& [stream, done] : std::vector<std::pair<std::string, bool>>{
             {"data: {\"x\":1}\n\ndata: [DONE]", true},
             {"data: [DONE]\n\ndata: {\"x\":1}\n\n", true},
             {"data: {\"x\":1}\n\n", false},
             {"data: say [DONE] twice\n\n", false}}) {
        StreamLineSplitter splitter;
        splitter.feed(stream);
        splitter.finish();
        EXPECT_EQ(splitter.sawDone(), done) << stream;
    }
}

// A stream that never sends a separator ends at the cap instead of growing without bound.
TEST(StreamLineSplitterTest, EndlessLineOverflows) {
    StreamLineSplitter splitter;
    const std::string block(64 * 1024, 'x');
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(splitter.feed(block).empty());
    EXPECT_FALSE(splitter.overflowed());
    EXPECT_TRUE(splitter.feed("y").empty());
    EXPECT_TRUE(splitter.overflowed());
    EXPECT_EQ(splitter.pendingBytes(), 0u);
    EXPECT_TRUE(splitter.feed("\ndata: {}\n\n").empty());
    EXPECT_TRUE(splitter.finish().empty());
}

// A malformed byte in one event spoils only that event's character, never its neighbours.
TEST(StreamLineSplitterTest, IllFormedBytesStayInTheirEvent) {
    EXPECT_EQ(split({"data: a\xFF" "b\n\ndata: c\n\n"}),
              (std::vector<std::string>{"a\xEF\xBF\xBD" "b", "c"}));
}

// An event is handed on when its blank line arrives, not only when the next event begins: a
// service that pauses after an event shows it at once.
TEST(StreamLineSplitterTest, EventsAreHandedOnAtTheirBlankLine) {
    struct Case {
        const char* bytes;
        std::vector<std::string> now;
    };
    const std::vector<Case> cases = {
        {"data: A\n\n", {"A"}},
        {"data: A\r\n\r\n", {"A"}},
        {"data: A\n", {}},
        {"data: A\ndata: B\n\n", {"A", "B"}},
        {": keep-alive\n\ndata: A\n\n", {"A"}},
        {": ping\ndata: A\n\n", {"A"}},
        {"data: :A\n\n", {":A"}},
        {"data: [DONE]\n\n", {}},
    };
    for (const auto& c : cases) {
        StreamLineSplitter splitter;
        EXPECT_EQ(utf8(splitter.feed(c.bytes)), c.now) << c.bytes;
    }
}
