#include "common/text/StringUtils.h"

#include <benchmark/benchmark.h>

using common::String;
using common::StringUtils;

namespace {

String repeated(std::u16string_view piece, int times) {
    String text(u"");
    for (int i = 0; i < times; ++i) text.append(piece);
    return text;
}

const String& shortText() {
    static const String text(u"  Genesis 1  ");
    return text;
}

// The worst case of the blank test: a long run of spaces, then content at the very end.
const String& longBlankThenContent() {
    static const String text = repeated(u" \t", 2000) + u"x";
    return text;
}

const String& longLine() {
    static const String text = repeated(u"0.25 0.5 1 1 | chapter 12, verse 3 | ", 500);
    return text;
}

void BM_IsBlankShort(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::isBlank(shortText()));
}
BENCHMARK(BM_IsBlankShort);

void BM_IsNotBlankShort(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::isNotBlank(shortText()));
}
BENCHMARK(BM_IsNotBlankShort);

void BM_IsBlankLong(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::isBlank(longBlankThenContent()));
}
BENCHMARK(BM_IsBlankLong);

void BM_IsNotBlankLong(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::isNotBlank(longBlankThenContent()));
}
BENCHMARK(BM_IsNotBlankLong);

void BM_TrimShort(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::trim(shortText()));
}
BENCHMARK(BM_TrimShort);

void BM_SplitLongLine(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(StringUtils::split(longLine(), u'|', true));
    state.SetBytesProcessed(state.iterations() * longLine().length() * 2);
}
BENCHMARK(BM_SplitLongLine);

} // namespace
