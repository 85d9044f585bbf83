// The AI answer's hot paths: the whole answer formatted as HTML (done once a frame while it
// streams), beside a markdown library's time for the same text, and the stream splitter over a
// megabyte fed in 16-byte chunks.
#include "common/ai/AnswerFormatter.h"
#include "common/ai/ResponseState.h"
#include "common/ai/StreamLineSplitter.h"

#include <benchmark/benchmark.h>

#ifdef KAV_BENCH_CMARK
#include <cmark.h>
#include <cstdlib>
#endif

#include <string>

namespace {

/// An answer of about that many bytes in the shape the services send: headings, paragraphs with
/// bold and italic, nested bullets and a quote.
std::string answerOf(std::size_t bytes) {
    const std::string block =
        "## The passage\n\nIn the beginning **God** created the heavens and the *earth*. The earth was without form?\n\n"
        "- Light on the first day\n  - divided from the darkness\n- The waters divided\n\n> And God saw that it was good.\n\n";
    std::string text;
    while (text.size() < bytes) text += block;
    return text;
}

void BM_FormatMarkdownAsHtml(benchmark::State& state) {
    const common::String markdown = common::String::fromUtf8(answerOf(static_cast<std::size_t>(state.range(0)) * 1024));
    for (auto _ : state) benchmark::DoNotOptimize(common::AnswerFormatter::formatMarkdownAsHtml(markdown));
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}
BENCHMARK(BM_FormatMarkdownAsHtml)->Arg(2)->Arg(8)->Arg(32);

#ifdef KAV_BENCH_CMARK
void BM_CmarkMarkdownToHtml(benchmark::State& state) {
    const std::string markdown = answerOf(static_cast<std::size_t>(state.range(0)) * 1024);
    for (auto _ : state) {
        char* html = cmark_markdown_to_html(markdown.data(), markdown.size(), CMARK_OPT_DEFAULT);
        benchmark::DoNotOptimize(html);
        std::free(html);
    }
    state.SetBytesProcessed(state.iterations() * state.range(0) * 1024);
}
BENCHMARK(BM_CmarkMarkdownToHtml)->Arg(2)->Arg(8)->Arg(32);
#endif

/// A 16 KB answer arriving in 2,000 pieces over 10 s, as the assistant page draws it: each piece
/// joins the answer, and the whole answer is formatted once a frame (at most 600 frames).
void BM_StreamedAnswer16K(benchmark::State& state) {
    const std::string answer = answerOf(16 * 1024);
    const std::size_t piece = answer.size() / 2000 + 1;
    for (auto _ : state) {
        common::ResponseState response;
        int frames = 0;
        for (std::size_t at = 0, n = 0; at < answer.size(); at += piece, ++n) {
            response.appendMarkdown(common::String::fromUtf8(std::string_view(answer).substr(at, piece)));
            // 2,000 pieces in 10 s against 60 frames a second: one drawing every 3.33 pieces.
            if (n * 3 % 10 < 3) {
                benchmark::DoNotOptimize(common::AnswerFormatter::formatMarkdownAsHtml(response.getMarkdown()));
                ++frames;
            }
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(BM_StreamedAnswer16K)->Unit(benchmark::kMillisecond);

void BM_StreamSplitterMegabyte(benchmark::State& state) {
    std::string stream;
    while (stream.size() < 1024 * 1024) stream += "data: {\"choices\":[{\"delta\":{\"content\":\"In the beginning \"}}]}\n\n";
    for (auto _ : state) {
        common::StreamLineSplitter splitter;
        std::size_t lines = 0;
        for (std::size_t at = 0; at < stream.size(); at += 16) lines += splitter.feed(std::string_view(stream).substr(at, 16)).size();
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_StreamSplitterMegabyte)->Unit(benchmark::kMillisecond);

} // namespace
