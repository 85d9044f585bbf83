#include "common/config/Changes.h"

#include <benchmark/benchmark.h>

namespace {

using common::String;

/// The sync changes of a publication applied to the text of one labelled phrase, as the
/// phrase splitter does for every phrase of a chapter: the patterns come from the cache.
void BM_ChangesFindAndReplacePhrase(benchmark::State& state) {
    common::Changes changes;
    changes.add(u"Quotes", uR"re("(\w+)")re", uR"(\u201C\1\u201D)");
    changes.add(u"Dashes", u" -- ", u" U+2014 ");
    changes.add(u"Spaces", u"\\s{2,}", u" ");
    const String phrase(u"In the beginning  God created the \"heavens\" -- and the earth.");
    for (auto _ : state) benchmark::DoNotOptimize(changes.findAndReplace(phrase, 0));
}
BENCHMARK(BM_ChangesFindAndReplacePhrase);

} // namespace
