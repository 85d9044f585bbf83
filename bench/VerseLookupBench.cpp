// Verse lookups of chapters over a whole WEB book: membership, neighbours, verse texts
// and the elements of verse ranges. Chapters are built by a plain line scan (split at \c
// and \v), enough to give real verse and heading layouts.
#include "bench/BenchData.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/VerseRange.h"
#include "rizezivor/parser/sfm/Markers.h"

#include "common/text/String.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using common::String;
using rizezivor::Chapter;
using rizezivor::Element;
using rizezivor::Elements;
using rizezivor::Markers;
using rizezivor::SfmMarkerType;

constexpr const char* kBookFile = "20-PSAeng-web.usfm";

// Splits "word rest" at the first space.
std::pair<std::string, std::string> firstWord(const std::string& text) {
    std::size_t space = text.find(' ');
    if (space == std::string::npos) return {text, ""};
    return {text.substr(0, space), text.substr(space + 1)};
}

std::vector<std::shared_ptr<Chapter>> loadChapters() {
    std::vector<std::shared_ptr<Chapter>> chapters;
    std::shared_ptr<Element> last;
    auto addLine = [&](const std::string& line) {
        if (line.empty() || line[0] != '\\') {
            if (last) last->appendContent(String::fromUtf8(line));
            return;
        }
        auto [marker, rest] = firstWord(line.substr(1));
        if (marker == "c") {
            int number = std::atoi(rest.c_str());
            chapters.push_back(std::make_shared<Chapter>(static_cast<int>(chapters.size()), number));
            last = chapters.back()->addElement(u"c", String::number(number), u"");
        } else if (chapters.empty()) {
            return;
        } else if (marker == "v") {
            auto [index, content] = firstWord(rest);
            last = chapters.back()->addElement(u"v", String::fromUtf8(index), String::fromUtf8(content));
        } else {
            last = chapters.back()->addElement(String::fromUtf8(marker), u"", String::fromUtf8(rest));
        }
    };
    const std::filesystem::path folder = bench::findDataFolder();
    std::ifstream in(folder / "web-usfm" / kBookFile, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        addLine(line);
    }
    if (chapters.empty()) {
        // No shared data: a synthetic book of 150 chapters of 20 verses with headings.
        for (int c = 1; c <= 150; ++c) {
            addLine("\\c " + std::to_string(c));
            for (int v = 1; v <= 20; ++v) {
                if (v % 8 == 1) addLine("\\s1 Heading");
                if (v % 4 == 1) addLine("\\p");
                addLine("\\v " + std::to_string(v) + " Verse text of this verse.");
            }
        }
    }
    return chapters;
}

const std::vector<std::shared_ptr<Chapter>>& bookChapters() {
    static const auto chapters = loadChapters();
    return chapters;
}

Markers& markers() {
    static Markers table = [] {
        Markers m;
        using common::StyleType;
        for (const char16_t* name : {u"s", u"s#", u"ms", u"ms#", u"mr", u"d", u"sp", u"r"}) {
            m.add(name, StyleType::PARAGRAPH_STYLE, {SfmMarkerType::SECTION_HEADING});
        }
        for (const char16_t* name : {u"p", u"m", u"pi", u"pc", u"nb"}) {
            m.add(name, StyleType::PARAGRAPH_STYLE, {SfmMarkerType::PARAGRAPH});
        }
        for (const char16_t* name : {u"q", u"q#", u"qc", u"qr", u"qa"}) {
            m.add(name, StyleType::PARAGRAPH_STYLE, {SfmMarkerType::POETRY});
        }
        m.add(u"li#", StyleType::PARAGRAPH_STYLE, {SfmMarkerType::LIST});
        m.add(u"b", StyleType::PARAGRAPH_STYLE, {SfmMarkerType::BLANK_LINE});
        return m;
    }();
    return table;
}

// Verse texts to ask for in each chapter: every verse number 1..last, as text.
const std::vector<std::vector<String>>& askedVerses() {
    static const auto verses = [] {
        std::vector<std::vector<String>> all;
        for (const auto& chapter : bookChapters()) {
            std::vector<String> texts;
            for (int v = 1; v <= chapter->getLastVerseNumber(); ++v) texts.push_back(String::number(v));
            all.push_back(std::move(texts));
        }
        return all;
    }();
    return verses;
}

void BM_VerseHasVerse(benchmark::State& state) {
    const auto& chapters = bookChapters();
    const auto& asked = askedVerses();
    std::int64_t lookups = 0;
    for (auto _ : state) {
        for (std::size_t c = 0; c < chapters.size(); ++c) {
            for (const auto& verse : asked[c]) benchmark::DoNotOptimize(chapters[c]->hasVerse(verse));
            lookups += static_cast<std::int64_t>(asked[c].size());
        }
    }
    state.SetItemsProcessed(lookups);
}
BENCHMARK(BM_VerseHasVerse);

void BM_VerseNextAndPrevious(benchmark::State& state) {
    const auto& chapters = bookChapters();
    std::int64_t lookups = 0;
    for (auto _ : state) {
        for (const auto& chapter : chapters) {
            for (String verse = chapter->getFirstVerse(); !verse.isEmpty(); verse = chapter->getNextVerse(verse)) {
                benchmark::DoNotOptimize(chapter->getPreviousVerse(verse));
                benchmark::DoNotOptimize(chapter->isLastVerse(verse));
                lookups += 3;
            }
        }
    }
    state.SetItemsProcessed(lookups);
}
BENCHMARK(BM_VerseNextAndPrevious);

void BM_VerseNumberOrVerseRange(benchmark::State& state) {
    const auto& chapters = bookChapters();
    const auto& asked = askedVerses();
    std::int64_t lookups = 0;
    for (auto _ : state) {
        for (std::size_t c = 0; c < chapters.size(); ++c) {
            for (const auto& verse : asked[c]) benchmark::DoNotOptimize(chapters[c]->getVerseNumberOrVerseRange(verse));
            lookups += static_cast<std::int64_t>(asked[c].size());
        }
    }
    state.SetItemsProcessed(lookups);
}
BENCHMARK(BM_VerseNumberOrVerseRange);

void BM_VerseElementsForVerseRange(benchmark::State& state) {
    const auto& chapters = bookChapters();
    Markers& table = markers();
    std::int64_t ranges = 0;
    for (auto _ : state) {
        for (const auto& chapter : chapters) {
            int last = chapter->getLastVerseNumber();
            for (int from = 1; from <= last; from += 3) {
                Elements target;
                chapter->addElementsForVerseRange(target, table, from, from + 2);
                benchmark::DoNotOptimize(target.size());
                ++ranges;
            }
        }
    }
    state.SetItemsProcessed(ranges);
}
BENCHMARK(BM_VerseElementsForVerseRange);

void BM_VerseRangeParse(benchmark::State& state) {
    const std::vector<String> texts = {u"3", u"3a", u"10b-12a", u"5,7", u"5\u200F-7", u"\u0661\u0662", u"119"};
    for (auto _ : state) {
        for (const auto& text : texts) benchmark::DoNotOptimize(rizezivor::VerseRange(text).getToAsInt());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_VerseRangeParse);

} // namespace
