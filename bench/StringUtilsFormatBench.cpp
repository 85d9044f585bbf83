// Text functions on the search and page-writing paths: accent stripping of index and search
// text, the direction test of written text, and XML escaping.

#include "common/text/StringUtils.h"

#include <benchmark/benchmark.h>

using common::String;
using common::StringUtils;

namespace {

// About 64 KiB of UTF-16 made of repeated sentences.
String repeat(std::u16string_view sentence, std::size_t units = 32 * 1024) {
    std::u16string text;
    text.reserve(units + sentence.size());
    while (text.size() < units) text += sentence;
    return String(std::move(text));
}

const String& englishText() {
    static const String text =
        repeat(u"In the beginning God created the heavens and the earth. The earth was formless and empty. ");
    return text;
}

const String& accentedText() {
    static const String text = repeat(
        u"\u00C0 l'\u00E9poque o\u00F9 na\u00EFvet\u00E9 et caf\u00E9 \u00E9taient \u00E0 la mode, "
        u"\u1F10\u03BD \u1F00\u03C1\u03C7\u1FC7 \u1F26\u03BD \u1F41 \u03BB\u03CC\u03B3\u03BF\u03C2. ");
    return text;
}

const String& hebrewText() {
    static const String text = repeat(
        u"\u05D1\u05B0\u05BC\u05E8\u05B5\u05D0\u05E9\u05B4\u05C1\u05D9\u05EA \u05D1\u05B8\u05BC\u05E8\u05B8\u05D0 "
        u"\u05D0\u05B1\u05DC\u05B9\u05D4\u05B4\u05D9\u05DD (Genesis 1:1) ");
    return text;
}

const String& markupText() {
    static const String text =
        repeat(u"<p class=\"v\">Tom's \"quote\" & Jerry's &amp; <b>bold</b> text</p> and plain words. ");
    return text;
}

void setBytes(benchmark::State& state, const String& text) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size() * 2));
}

void BM_StripAccentsPlain(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::stripAccents(englishText()));
    setBytes(state, englishText());
}
BENCHMARK(BM_StripAccentsPlain);

void BM_StripAccentsAccented(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::stripAccents(accentedText()));
    setBytes(state, accentedText());
}
BENCHMARK(BM_StripAccentsAccented);

void BM_IsRtlLatin(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::isRtl(englishText()));
    setBytes(state, englishText());
}
BENCHMARK(BM_IsRtlLatin);

void BM_IsRtlHebrew(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::isRtl(hebrewText()));
    setBytes(state, hebrewText());
}
BENCHMARK(BM_IsRtlHebrew);

void BM_EncodeForXml(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::encodeForXml(markupText()));
    setBytes(state, markupText());
}
BENCHMARK(BM_EncodeForXml);

void BM_EncodeForXmlShort(benchmark::State& state) {
    const String text(u"Tom & Jerry's \"show\"");
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::encodeForXml(text));
}
BENCHMARK(BM_EncodeForXmlShort);

} // namespace
