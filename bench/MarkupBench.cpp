// Outside markup that grows or backtracks: a chapter written on one line with thousands of
// link or inline script tags, whose book files the page writer puts in place in one pass
// (goal: time growing with the chapter, not its square); an illustrated book's page and a feed
// fragment whose few hundred formatting elements the parser would open again before every
// letter (goal: refused within the reader's bounds in milliseconds, the page written a small
// multiple of the text read); a feed fragment of constructs left open, thousands of comments,
// SVG elements or script tags, or links inside links, whose cleaning reads the text once (goal:
// time growing with the fragment, not its square); tags of many attributes, whose parse grows with the square of one
// tag's (goal: the same, a tag of more than the reader's bound refused).
#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "common/utils/HtmlParsedTree.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/ExportType.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/petal/PetalBookParser.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using common::String;

std::string repeated(const std::string& unit, long count) {
    std::string text;
    text.reserve(unit.size() * static_cast<std::size_t>(count));
    for (long i = 0; i < count; ++i) text += unit;
    return text;
}

/// A paragraph of `formatting` different formatting elements, then `paragraphs` times a new
/// paragraph of one letter.
std::string reopened(int formatting, int paragraphs) {
    std::string text = "<p>";
    for (int i = 0; i < formatting; ++i) text += "<b id=" + std::to_string(i) + ">";
    return text + repeated("</p><p>x", paragraphs);
}

/// The time of an iteration divided by `count` (a count of things, scaled to the time's unit).
benchmark::Counter timePer(double count) {
    return benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/// Cleans the feed fragment each iteration; the counters give the bytes read and written.
void timeCleaning(benchmark::State& state, const String& fragment) {
    std::size_t written = 0;
    for (auto _ : state) {
        const String cleaned = common::HtmlUtils::sanitizeHtmlFragment(fragment);
        written = static_cast<std::size_t>(cleaned.length());
        benchmark::DoNotOptimize(cleaned);
    }
    state.counters["read"] = static_cast<double>(fragment.length());
    state.counters["written"] = static_cast<double>(written);
    state.counters["ns_per_byte"] = timePer(static_cast<double>(fragment.length()) * 1e-9);
}

/// The app's chapter page of a ready document: one line of `count` times `unit`.
void writeReadyChapter(benchmark::State& state, const std::string& unit) {
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    auto collection = library->addBookCollection(u"C01");
    auto book = std::make_shared<rizezivor::Book>();
    book->getAssociatedHtmlFiles().add(String(u"book.css"))->setContents(String(u"p { color: red }"));
    collection->addBook(book);
    const std::string line = "<html><head></head><body>" + repeated(unit, state.range(0)) + "</body></html>";
    const auto chapter = book->getOrAddChapter(1);
    chapter->setContentHtml(String::fromUtf8(line));
    rizezivor::DisplayWriter writer(library, common::ExportType::APP);
    for (auto _ : state) benchmark::DoNotOptimize(writer.getHtmlForChapter(collection, book, chapter));
    state.counters["bytes"] = static_cast<double>(line.size());
    state.counters["us_per_tag"] = timePer(static_cast<double>(state.range(0)) * 1e-6);
}

void BM_MarkupChapterOfLinksOnOneLine(benchmark::State& state) { writeReadyChapter(state, "<link rel=a>"); }
BENCHMARK(BM_MarkupChapterOfLinksOnOneLine)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_MarkupChapterOfScriptsOnOneLine(benchmark::State& state) { writeReadyChapter(state, "<script>a()</script>"); }
BENCHMARK(BM_MarkupChapterOfScriptsOnOneLine)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);

void BM_MarkupStoryPageOfReopenedFormatting(benchmark::State& state) {
    // 250 formatting elements and 2,000 paragraphs: 18.5 kB.
    const std::string page = "<div class=\"petal-page\">" + reopened(250, 2000) + "</div>";
    const String html = String::fromUtf8(page);
    std::size_t written = 0;
    for (auto _ : state) {
        auto book = std::make_shared<rizezivor::Book>();
        rizezivor::PetalBookParser(book).addChaptersFromPetalBook(html, nullptr);
        written = book->getChapter(1) ? static_cast<std::size_t>(book->getChapter(1)->getContentHtml().length()) : 0;
        benchmark::DoNotOptimize(book);
    }
    state.counters["read"] = static_cast<double>(page.size());
    state.counters["written"] = static_cast<double>(written);
}
BENCHMARK(BM_MarkupStoryPageOfReopenedFormatting)->Unit(benchmark::kMillisecond);

void BM_MarkupFragmentOfReopenedFormatting(benchmark::State& state) {
    // 250 formatting elements and 3,000 paragraphs: 27 kB.
    timeCleaning(state, String::fromUtf8(reopened(250, 3000)));
}
BENCHMARK(BM_MarkupFragmentOfReopenedFormatting)->Unit(benchmark::kMillisecond);

/// A feed fragment of a paragraph, then `unit` repeated to about `state.range(0)` kB.
void cleanRepeated(benchmark::State& state, const std::string& unit) {
    const long count = std::max(1L, (state.range(0) << 10) / static_cast<long>(unit.size()));
    timeCleaning(state, String::fromUtf8("<p>" + repeated(unit, count)));
}

void BM_MarkupFragmentOfUnclosedComments(benchmark::State& state) { cleanRepeated(state, "<!--"); }
BENCHMARK(BM_MarkupFragmentOfUnclosedComments)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_MarkupFragmentOfUnclosedSvg(benchmark::State& state) { cleanRepeated(state, "<svg>"); }
BENCHMARK(BM_MarkupFragmentOfUnclosedSvg)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_MarkupFragmentOfUnclosedScriptTags(benchmark::State& state) { cleanRepeated(state, "<script"); }
BENCHMARK(BM_MarkupFragmentOfUnclosedScriptTags)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// Links the parser puts inside links (around a table, inside a marquee the cleaner leaves out),
// which the cleaner writes as the parser reads them back, in one pass (they took a pass for each
// level of nesting, and showed as text past two).
void BM_MarkupFragmentOfLinksInLinks(benchmark::State& state) {
    cleanRepeated(state, "<a href=\"https://a.example/\">a<table><a href=\"https://b.example/\">b</a></table>"
                         "<marquee><a href=\"https://c.example/\">c</a></marquee>d</a>");
}
BENCHMARK(BM_MarkupFragmentOfLinksInLinks)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

/// A span's start tag of `count` attributes a0, a1, ...
std::string tagOfAttributes(std::size_t count) {
    std::string tag = "<span";
    for (std::size_t i = 0; i < count; ++i) tag.append(" a").append(std::to_string(i));
    return tag + ">";
}

// Spans of as many attributes as the reader reads on one (the parser's time grows with the
// square of one tag's), and a single tag of them all, refused.
void BM_MarkupFragmentOfTagsOfManyAttributes(benchmark::State& state) {
    cleanRepeated(state, tagOfAttributes(common::HtmlParsedTree::kMaxAttributes) + "</span>");
}
BENCHMARK(BM_MarkupFragmentOfTagsOfManyAttributes)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

void BM_MarkupFragmentOfOneTagOfAttributes(benchmark::State& state) {
    cleanRepeated(state, tagOfAttributes(static_cast<std::size_t>(state.range(0)) * 1024 / 6));
}
BENCHMARK(BM_MarkupFragmentOfOneTagOfAttributes)->Arg(16)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
