// The stream splitter beside npm eventsource-parser, an independent reader of server-sent
// events, on the same bytes in many random chunkings (inside "data: ", inside 2- to 4-byte
// UTF-8 of zh-CN, th, ru and vi, CR LF line ends, with and without "[DONE]"). The lines agree
// except where the splitter deviates on purpose: "[DONE]" and blank events are not handed on,
// and an event the stream ends without its blank line is still handed on at a clean end.
#include "common/ai/StreamLineSplitter.h"
#include "common/tests/node/NodeOracles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path oracleModules() { return nodeoracles::modulesOf("assistant-oracles"); }

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string text;
    for (unsigned char c : bytes) {
        text += digits[c >> 4];
        text += digits[c & 15];
    }
    return text;
}

std::string event(const std::string& content, const char* eol) {
    return std::string("data: {\"choices\":[{\"delta\":{\"content\":\"") + content + "\"}}]}" + eol + eol;
}

/// The streams of the comparison: each ends cleanly; the last two lack a closing blank line.
std::vector<std::string> streams() {
    const std::vector<std::string> contents = {"起初有道，道与神同在", "ในปฐมกาลพระวาทะทรงดำรงอยู่",
                                               "В начале было Слово", "Ban đầu có Ngôi Lời", "a data: b 𝄞"};
    std::string lf, crlf;
    for (const auto& content : contents) {
        lf += event(content, "\n");
        crlf += event(content, "\r\n");
    }
    return {lf + "data: [DONE]\n\n", crlf + "data: [DONE]\r\n\r\n", lf, lf + ": keep-alive\n\n" + event("", "\n"),
            lf + "data: {\"tail\":\"без конца\"}", crlf + "data: {\"tail\":\"không kết thúc\"}\r\n"};
}

/// Cuts the stream at random places, often inside a character or the prefix.
std::vector<std::string> chunked(const std::string& stream, std::mt19937& random) {
    std::uniform_int_distribution<int> size(1, 7);
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < stream.size();) {
        const std::size_t length = std::min<std::size_t>(size(random), stream.size() - at);
        chunks.push_back(stream.substr(at, length));
        at += length;
    }
    return chunks;
}

/// Ours, as the oracle writes its lines: hexadecimal UTF-8 of each part, "-" for none.
std::string splitterLine(const std::vector<std::string>& chunks, bool withTail) {
    common::StreamLineSplitter splitter;
    std::vector<common::String> parts;
    for (const auto& chunk : chunks) {
        for (auto& part : splitter.feed(chunk)) parts.push_back(part);
    }
    auto tail = splitter.finish();
    if (withTail) parts.insert(parts.end(), tail.begin(), tail.end());
    std::string line;
    for (const auto& part : parts) line += (line.empty() ? "" : " ") + hex(part.toUtf8());
    return line.empty() ? "-" : line;
}

/// The oracle's line without the events the splitter leaves out on purpose.
std::string withoutDoneAndBlank(const std::string& line) {
    std::istringstream in(line);
    std::string item, kept;
    while (in >> item) {
        if (item == "-" || item == hex("[DONE]") || item.empty()) continue;
        kept += (kept.empty() ? "" : " ") + item;
    }
    return kept.empty() ? "-" : kept;
}

TEST(StreamLineSplitterOracleTest, LinesEqualEventsourceParserOnRandomChunkings) {
    const fs::path runner = fs::path(__FILE__).parent_path() / "eventsourceRunner.js";
    if (!nodeoracles::installed(oracleModules(), {"eventsource-parser"})) {
        GTEST_SKIP() << "eventsource-parser is not installed (scripts/install-deps installs it)";
    }
    std::mt19937 random(46);
    struct Case {
        std::vector<std::string> chunks;
        std::string tail;  // the event the stream ends without its blank line, else empty
    };
    std::vector<Case> cases;
    const auto all = streams();
    for (std::size_t s = 0; s < all.size(); ++s) {
        const std::string tail = s == 4 ? "{\"tail\":\"без конца\"}" : s == 5 ? "{\"tail\":\"không kết thúc\"}" : "";
        for (int round = 0; round < 40; ++round) cases.push_back({chunked(all[s], random), tail});
    }
    const fs::path input = fs::path(::testing::TempDir()) / "eventsource-cases.txt";
    {
        std::ofstream out(input);
        for (const auto& c : cases) {
            for (std::size_t i = 0; i < c.chunks.size(); ++i) out << (i ? " " : "") << hex(c.chunks[i]);
            out << "\n";
        }
    }
    const nodeoracles::Run run = nodeoracles::run(oracleModules(), runner, "'" + input.string() + "'");
    ASSERT_EQ(run.status, 0) << "the oracle failed";
    std::vector<std::string> oracle;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) oracle.push_back(line);
    ASSERT_EQ(oracle.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // Without the last event, which only the splitter hands on, the two agree exactly.
        EXPECT_EQ(splitterLine(cases[i].chunks, false), withoutDoneAndBlank(oracle[i]));
        if (!cases[i].tail.empty()) {
            const std::string before = splitterLine(cases[i].chunks, false);
            EXPECT_EQ(splitterLine(cases[i].chunks, true), before + " " + hex(cases[i].tail))
                << "the event without its blank line is handed on at the end";
        }
    }
}

} // namespace
