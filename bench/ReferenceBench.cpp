// Reference texts per verse: every cross reference of the WEB books read into a reference,
// written back as the reference string, and both in turn.
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/library/WebCrossReferences.h"

#include "common/text/String.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

using common::String;
using rizezivor::Reference;

// Times reading Bible references from text, writing them back, and both in turn. Three lists are
// built one from another, each on its first use and then kept: the source texts, the references
// parsed from them, and the strings written from those. Each benchmark first calls
// skipWithoutData, which loads the source texts, and then walks the list that it needs.
const std::vector<String>& crossReferences() {
    static const std::vector<String> items = rizezivor::testdata::loadWebCrossReferences();
    return items;
}

const std::vector<Reference>& parsedReferences() {
    static const std::vector<Reference> references = [] {
        std::vector<Reference> parsed;
        // No text is filtered out, so entry i here belongs to entry i of the source texts, and all
        // three lists have the same length.
        for (const String& item : crossReferences()) parsed.emplace_back(item);
        return parsed;
    }();
    return references;
}

const std::vector<String>& writtenReferences() {
    static const std::vector<String> written = [] {
        std::vector<String> texts;
        // Asking for this list also builds the parsed one, and through it the source texts, if
        // they are not there yet.
        for (const Reference& reference : parsedReferences()) texts.push_back(reference.getUsfmReferenceString());
        return texts;
    }();
    return written;
}

// Returns true when the caller must leave at once. The call also loads the texts as a side effect,
// so that this reading happens ahead of the caller's timed loop.
bool skipWithoutData(benchmark::State& state) {
    if (!crossReferences().empty()) return false;
    state.SkipWithError("needs the USFM books of the shared data (KAV_DATA_DIR)");
    return true;
}

void BM_ReferenceParse(benchmark::State& state) {
    if (skipWithoutData(state)) return;
    for (auto _ : state) {
        for (const String& item : crossReferences()) {
            Reference reference(item);
            benchmark::DoNotOptimize(reference);
        }
    }
    // One item is one reference: 1,000 rounds over 500 texts would count as 500,000 items, so the
    // reported rate does not depend on how many texts were loaded.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(crossReferences().size()));
}
BENCHMARK(BM_ReferenceParse);

// The reference strings the writer writes, as files and links hold them.
void BM_ReferenceParseWritten(benchmark::State& state) {
    // Testing the source texts is enough, since the written list has one string for each of them
    // and is empty only when they are.
    if (skipWithoutData(state)) return;
    for (auto _ : state) {
        for (const String& text : writtenReferences()) {
            Reference reference(text);
            benchmark::DoNotOptimize(reference);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(writtenReferences().size()));
}
BENCHMARK(BM_ReferenceParseWritten);

void BM_ReferenceWrite(benchmark::State& state) {
    if (skipWithoutData(state)) return;
    for (auto _ : state) {
        for (const Reference& reference : parsedReferences()) {
            benchmark::DoNotOptimize(reference.getUsfmReferenceString());
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(parsedReferences().size()));
}
BENCHMARK(BM_ReferenceWrite);

void BM_ReferenceRoundTrip(benchmark::State& state) {
    if (skipWithoutData(state)) return;
    for (auto _ : state) {
        for (const String& item : crossReferences()) {
            // Two parses and one write per text: the temporary reads the source text, and the
            // string it writes is read again.
            Reference reread(Reference(item).getUsfmReferenceString());
            benchmark::DoNotOptimize(reread);
        }
    }
    // A whole round trip counts as one item, so this rate is not per parse.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(crossReferences().size()));
}
BENCHMARK(BM_ReferenceRoundTrip);

} // namespace
