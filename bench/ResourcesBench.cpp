// Resource collections, Aquifer articles and the analytics digest:
// - the resource items of every chapter of the 66 books from a 10,000-item collection, through
//   the buckets by book and chapter (made again each round, and made once) and through a scan
//   of every item per chapter (the form the chapter loading was first written in); counters
//   are per chapter;
// - a 10 KB Aquifer article converted to USFM lines, beside libgumbo's parse of the same HTML;
// - 10,000 analytics events summed and the "f1" digest written.
#include "common/analytics/AnalyticsDigest.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"
#include "common/json/OrderedJsonObject.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/aquifer/AquiferHtmlContentConverter.h"
#include "rizezivor/resources/ResourceItems.h"

#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <array>
#include <random>
#include <string>
#include <utility>

namespace {

using common::String;

// Times three separate things: finding the notes of a chapter in a large collection, converting an
// HTML article, and summing analytics events into a digest. Each input is generated in code by a
// fixed rule, so repeated runs work on equal data. The three lookup benchmarks call studyNotes for
// a list of their own and ask the same question for each chapter in kBooks, while the article and
// the digest each have a pair of benchmarks meant to be read side by side.
struct BookChapters {
    const char16_t* id;
    int chapters;
};

constexpr std::array<BookChapters, 66> kBooks{{
    {u"GEN", 50}, {u"EXO", 40}, {u"LEV", 27}, {u"NUM", 36}, {u"DEU", 34}, {u"JOS", 24}, {u"JDG", 21}, {u"RUT", 4},
    {u"1SA", 31}, {u"2SA", 24}, {u"1KI", 22}, {u"2KI", 25}, {u"1CH", 29}, {u"2CH", 36}, {u"EZR", 10}, {u"NEH", 13},
    {u"EST", 10}, {u"JOB", 42}, {u"PSA", 150}, {u"PRO", 31}, {u"ECC", 12}, {u"SNG", 8}, {u"ISA", 66}, {u"JER", 52},
    {u"LAM", 5}, {u"EZK", 48}, {u"DAN", 12}, {u"HOS", 14}, {u"JOL", 3}, {u"AMO", 9}, {u"OBA", 1}, {u"JON", 4},
    {u"MIC", 7}, {u"NAM", 3}, {u"HAB", 3}, {u"ZEP", 3}, {u"HAG", 2}, {u"ZEC", 14}, {u"MAL", 4}, {u"MAT", 28},
    {u"MRK", 16}, {u"LUK", 24}, {u"JHN", 21}, {u"ACT", 28}, {u"ROM", 16}, {u"1CO", 16}, {u"2CO", 13}, {u"GAL", 6},
    {u"EPH", 6}, {u"PHP", 4}, {u"COL", 4}, {u"1TH", 5}, {u"2TH", 3}, {u"1TI", 6}, {u"2TI", 4}, {u"TIT", 3},
    {u"PHM", 1}, {u"HEB", 13}, {u"JAS", 5}, {u"1PE", 5}, {u"2PE", 3}, {u"1JN", 5}, {u"2JN", 1}, {u"3JN", 1},
    {u"JUD", 1}, {u"REV", 22},
}};

// Adds up to 1,189, the number of lookups in one round. The benchmarks multiply it by the
// iterations, so their item rate is chapters per second.
int totalChapters() {
    int total = 0;
    for (const auto& book : kBooks) total += book.chapters;
    return total;
}

/// 10,000 study notes spread over every chapter, a few spanning two chapters.
std::shared_ptr<rizezivor::ResourceItems> studyNotes() {
    auto items = std::make_shared<rizezivor::ResourceItems>(u"notes");
    // The fixed seed gives each benchmark the same notes. Two numbers are drawn per note, book
    // first and then chapter; another draw in between would change all the notes that follow.
    std::mt19937 random(20261219);
    for (int id = 1; id <= 10000; ++id) {
        // Each book is equally likely whatever its length, about 151 notes per book. The single
        // chapter of OBA therefore gets about as many notes as the 150 chapters of PSA together,
        // so the lookups meet both crowded and nearly empty chapters.
        const auto& book = kBooks[static_cast<std::size_t>(random() % kBooks.size())];
        const int chapter = 1 + static_cast<int>(random() % static_cast<unsigned>(book.chapters));
        // The end verse runs from 1 to 30: id 45 in JHN 3 gives "JHN.3.1-16", since 45 % 30 is 15.
        String reference = String(book.id) + u"." + String::number(chapter) + u".1-" + String::number(1 + id % 30);
        // At most 200 of the notes take this form, such as "JHN.3.20-4.3" for id 50. A note on a
        // book's last chapter keeps the form above, as there is no next chapter to run into.
        if (id % 50 == 0 && chapter < book.chapters) reference = String(book.id) + u"." + String::number(chapter) + u".20-" + String::number(chapter + 1) + u".3";
        auto item = std::make_shared<rizezivor::ResourceItem>();
        item->setId(id);
        item->setReference(std::make_shared<rizezivor::Reference>(reference));
        items->add(item);
    }
    return items;
}

void BM_ResourceItemsOfEveryChapterBucketed(benchmark::State& state) {
    auto items = studyNotes();
    std::size_t found = 0;
    for (auto _ : state) {
        // The added item gets neither id nor reference. The list grows by one item a round, so
        // after 100 rounds it holds 10,100.
        items->add(std::make_shared<rizezivor::ResourceItem>()); // a changed list: buckets made again
        for (const auto& book : kBooks) {
            const String id(book.id);
            for (int chapter = 1; chapter <= book.chapters; ++chapter) found += items->getItemsForChapter(id, chapter).size();
        }
    }
    // The sum runs on over all rounds and has no meaning as a figure; handing it over here keeps
    // the compiler from dropping the lookups.
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * totalChapters());
}

void BM_ResourceItemsOfEveryChapterLookedUp(benchmark::State& state) {
    auto items = studyNotes();
    std::size_t found = items->getItemsForChapter(u"GEN", 1).size(); // bucketed once, before timing
    // Nothing may be added to the list inside this loop, or the buckets would be made again and
    // the timing would no longer be of lookups alone.
    for (auto _ : state) {
        for (const auto& book : kBooks) {
            const String id(book.id);
            for (int chapter = 1; chapter <= book.chapters; ++chapter) found += items->getItemsForChapter(id, chapter).size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * totalChapters());
}

void BM_ResourceItemsOfEveryChapterScanned(benchmark::State& state) {
    auto items = studyNotes();
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& book : kBooks) {
            const String id(book.id);
            for (int chapter = 1; chapter <= book.chapters; ++chapter) {
                // Every chapter walks the whole list, so one round makes 1,189 times 10,000, or
                // about 11.9 million, item visits.
                for (const auto& item : *items) {
                    const auto& reference = item->getReference();
                    // The order matters: the pointer is tested before it is used, and the book is
                    // compared as well because chapter numbers repeat from book to book.
                    if (reference && reference->getBookId() == id && reference->containsChapter(chapter)) ++found;
                }
            }
        }
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * totalChapters());
}

std::string article10k() {
    std::string html = "<h2><strong>Creation</strong></h2>";
    // The size is tested before each block is added, so the article ends at the first block that
    // reaches 10,240 bytes and is longer than that by less than one block.
    while (html.size() < 10 * 1024) {
        html += "<p>In the <strong>beginning</strong> God made the <em>heavens</em> and the earth "
                "<data class=\"bible-ref\" data-start-ref=\"01001001\" data-end-ref=\"01001005\">Gen 1:1-5</data>; "
                "see <span data-bnType=\"resourceReference\" data-resourceId=\"12345\">the note</span>"
                "<span data-bnType=\"footnote\"><span>Or <em>skies</em></span></span> &amp; more.</p>"
                "<ul><li>One</li><li><p>Two</p></li></ul>";
    }
    return html;
}

void BM_AquiferArticleConverted(benchmark::State& state) {
    const String html = String::fromUtf8(article10k());
    // One converter serves all the rounds, so its construction is not part of the time.
    rizezivor::AquiferHtmlContentConverter converter;
    for (auto _ : state) benchmark::DoNotOptimize(converter.convert(html));
    // Counts the UTF-8 bytes, as the gumbo benchmark does, so that the two byte rates can be
    // compared. Building the article again is only a way to get that size, and it gives the same
    // text.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(article10k().size()));
}

void BM_AquiferArticleParsedByGumbo(benchmark::State& state) {
    const std::string html = article10k();
    for (auto _ : state) {
        // Needs the text to end in a null and to outlive the output, whose nodes point into it.
        // gumbo_parse works with the default options, so the output must be destroyed with the
        // same ones.
        GumboOutput* output = gumbo_parse(html.c_str());
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(html.size()));
}

std::vector<std::unique_ptr<common::AnalyticsEventBase>> tenThousandEvents() {
    std::vector<std::unique_ptr<common::AnalyticsEventBase>> events;
    for (int i = 0; i < 10000; ++i) {
        std::unique_ptr<common::AnalyticsEventBase> event;
        // The remainder deals the kinds out evenly, 2,500 events of each; the default branch is
        // remainder 3.
        switch (i % 4) {
        case 0: event = std::make_unique<common::AnalyticsEventScreenView>(); break;
        case 1: event = std::make_unique<common::AnalyticsEventAudioPlay>(); event->withAttribute(u"access", u"server"); break;
        case 2: event = std::make_unique<common::AnalyticsEventAudioDuration>(); event->withMetric(u"playDuration", 60); break;
        default:
            event = std::make_unique<common::AnalyticsEventSession>();
            event->withMetric(u"sessionDuration", 120)
                .withAttribute(u"sessionStart", String::number(i * 1000000LL))
                .withAttribute(u"sessionEnd", String::number(i * 1000000LL + 120000));
        }
        // The values repeat on purpose of the sums: i % 21 also fixes i % 7, so there are 21 pairs
        // of damId and chapter, and with the four kinds 84 mixes in all. About 119 events share
        // each mix.
        event->withAttributes({{u"damId", String(u"DAM") + String::number(i % 7)}, {u"bookCol", u"C01"},
                               {u"bookId", u"JHN"}, {u"chapter", String::number(1 + i % 21)}});
        events.push_back(std::move(event));
    }
    return events;
}

void BM_DigestOfTenThousandEvents(benchmark::State& state) {
    // The events are made once and only read by the rounds; processEvent gets each by reference
    // and the vector keeps owning them.
    const auto events = tenThousandEvents();
    for (auto _ : state) {
        // A new digest each round, so that its sums start empty and do not include the events of
        // the round before.
        common::AnalyticsDigest digest(60);
        for (const auto& event : events) digest.processEvent(*event);
        common::OrderedJsonObject json;
        // The JSON object is also new each round. Both filling it and turning it into text are
        // timed.
        benchmark::DoNotOptimize(digest.getJson(json).toJsonString());
    }
}

/// The summing alone, without the document.
void BM_DigestSumsOfTenThousandEvents(benchmark::State& state) {
    const auto events = tenThousandEvents();
    for (auto _ : state) {
        common::AnalyticsDigest digest(60);
        // The same summing loop as in the benchmark above, so the difference between the two times
        // is roughly the cost of writing the document.
        for (const auto& event : events) digest.processEvent(*event);
        benchmark::DoNotOptimize(digest.getEventCount());
    }
}

} // namespace

BENCHMARK(BM_ResourceItemsOfEveryChapterBucketed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourceItemsOfEveryChapterLookedUp)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResourceItemsOfEveryChapterScanned)->Unit(benchmark::kMillisecond);
// The article pair shares one unit, so its two times can be read against each other directly.
BENCHMARK(BM_AquiferArticleConverted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AquiferArticleParsedByGumbo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigestOfTenThousandEvents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DigestSumsOfTenThousandEvents)->Unit(benchmark::kMillisecond);
