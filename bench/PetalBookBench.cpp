// Reading a 40-page, about 300 KB illustrated book into story chapters (goal: at most 20 ms
// and at most 3 times the peer), beside libgumbo's parse of the same file into a tree.
#include "common/text/String.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/parser/petal/PetalBookParser.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <memory>
#include <string>

namespace {

using common::String;

// Builds one HTML page book in memory and times two readers over the same bytes: the parser that
// fills a Book, and libgumbo building and freeing its tree. makeBook writes the text, book() keeps
// it for the whole process, and both benchmarks take it from there. What each reader makes is also
// released inside its timed loop, so both times include the cleanup.
std::string makeBook() {
    std::string html =
        "<!DOCTYPE html><html><head><meta charset=\"UTF-8\"><meta name=\"PetalFormatVersion\" content=\"2.1\">"
        "<title>Bench</title><style>.a{color:red}</style></head><body>\n";
    const std::string sentence = "The shepherd walked over the hills looking for the one that was lost. ";
    for (int page = 0; page < 40; ++page) {
        html += "<div class=\"petal-page numberedPage A5Portrait\" data-page=\"" + std::to_string(page) +
                "\" data-backgroundaudio=\"music.mp3\">\n <div class=\"marginBox\">\n"
                "  <div class=\"petal-backgroundImage\" style=\"background-image:url(&quot;p" + std::to_string(page) +
                ".jpg&quot;)\" data-initialrect=\"0 0 1 1\" data-finalrect=\"0.2 0.2 0.5 0.5\" data-duration=\"5\"></div>\n";
        // Three languages of 20 sentences on each of 40 pages give 2,400 sentence spans, which
        // make up nearly all of the text's size. The first-letter test works because only "en"
        // starts with 'e'; a further language such as "es" would get the visibility class too.
        for (const char* lang : {"en", "fr", "de"}) {
            html += std::string("  <div class=\"petal-editable") + (lang[0] == 'e' ? " petal-visibility-code-on" : "") +
                    "\" lang=\"" + lang + "\" contenteditable=\"true\" tabindex=\"0\" spellcheck=\"true\" role=\"textbox\">";
            for (int s = 0; s < 20; ++s) {
                html += "<span class=\"audio-sentence\" id=\"s" + std::to_string(page) + "_" + std::to_string(s) + "\">" +
                        sentence + "</span>";
            }
            html += "</div>\n";
        }
        html += " </div>\n</div>\n";
    }
    return html + "</body></html>\n";
}

const std::string& book() {
    // Built on the first call and kept until the process ends, so references and pointers into it
    // stay good.
    static const std::string text = makeBook();
    return text;
}

void BM_PetalBookRead40Pages(benchmark::State& state) {
    // The decoding into a String is done once, before timing; gumbo reads the UTF-8 bytes
    // directly.
    const String html = String::fromUtf8(book());
    for (auto _ : state) {
        // A new target each round, so that no round starts with what an earlier one put into the
        // book.
        auto target = std::make_shared<rizezivor::Book>();
        rizezivor::PetalBookParser(target).addChaptersFromPetalBook(html, nullptr);
        benchmark::DoNotOptimize(target);
    }
    state.counters["bytes"] = static_cast<double>(book().size());
}
BENCHMARK(BM_PetalBookRead40Pages)->Unit(benchmark::kMillisecond);

void BM_PetalBookGumboParsePeer(benchmark::State& state) {
    for (auto _ : state) {
        // The tree gumbo returns points into the input buffer, so the text must outlive the
        // output.
        GumboOutput* output = gumbo_parse_with_options(&kGumboDefaultOptions, book().data(), book().size());
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
}
BENCHMARK(BM_PetalBookGumboParsePeer)->Unit(benchmark::kMillisecond);

} // namespace
