// JSON reading and writing: one annotation's details (read and written per database row)
// and a 100 KB array of objects (metadata and resource files).
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"

#include <benchmark/benchmark.h>

namespace {

using common::JsonArray;
using common::JsonObject;
using common::JsonParser;
using common::String;

// The values are chosen to exercise escaping: quotation marks, a line break and a backslash (the
// doubled one in the source is a single character in memory), along with Hebrew letters and a
// value that is not text.
std::shared_ptr<JsonObject> annotationDetails() {
    auto details = std::make_shared<JsonObject>();
    details->add(u"text", u"He said, \"Follow me,\" and they left their nets.\nSee also the note on \\v 20.");
    details->add(u"title", u"Calling of the \"first\" disciples");
    details->add(u"color", u"3");
    details->add(u"ref", u"C01.MAT.4.18-22");
    details->add(u"section", u"s-4-18");
    details->add(u"deleted", common::JsonValue());
    details->add(u"book", u"MAT");
    details->add(u"chapter", u"4");
    details->add(u"verse", u"18");
    details->add(u"collection", u"C01");
    details->add(u"tags", u"calling, disciples, \u05e9\u05dc\u05d5\u05dd");
    // This character lies outside the 16-bit range, so it takes two UTF-16 units, a surrogate
    // pair, that reading and writing must keep together.
    details->add(u"device", u"reader-\U0001F4D6");
    return details;
}

String largeArrayText() {
    JsonArray array;
    int index = 0;
    // Measuring the length writes out the whole array, so it is done once per batch of 50 items
    // and not after each one. The last batch may carry the text past 102,400 units.
    while (array.toJsonString().length() < 100 * 1024) {
        // The index runs on across batches, so no two items share an id.
        for (int i = 0; i < 50; ++i, ++index) {
            auto item = std::make_shared<JsonObject>();
            item->add(u"id", String::number(index));
            item->add(u"lemma", u"\u03bb\u03cc\u03b3\u03bf\u03c2");
            item->add(u"gloss", u"word, \"saying\"");
            auto refs = item->addArray(u"refs");
            refs->add(u"JHN.1.1");
            refs->add(u"JHN.1.14");
            // Ends the array opened by addArray on the same item; the two calls belong together.
            item->closeArray();
            array.add(item);
        }
    }
    return array.toJsonString();
}

void BM_ParseAnnotationDetails(benchmark::State& state) {
    String text = annotationDetails()->toJsonString();
    // One parser serves all iterations, so its construction is not timed and no state may carry
    // over from one parse to the next.
    JsonParser parser;
    for (auto _ : state) benchmark::DoNotOptimize(parser.parse(text));
    // The length counts UTF-16 units of two bytes each, so a text of 300 units is reported as 600
    // bytes per iteration. This is not its size in UTF-8.
    state.SetBytesProcessed(state.iterations() * text.length() * 2);
}
BENCHMARK(BM_ParseAnnotationDetails);

void BM_WriteAnnotationDetails(benchmark::State& state) {
    auto details = annotationDetails();
    for (auto _ : state) benchmark::DoNotOptimize(details->toJsonString());
}
BENCHMARK(BM_WriteAnnotationDetails);

void BM_ParseLargeArray(benchmark::State& state) {
    String text = largeArrayText();
    JsonParser parser;
    for (auto _ : state) benchmark::DoNotOptimize(parser.parseArray(text));
    state.SetBytesProcessed(state.iterations() * text.length() * 2);
}
BENCHMARK(BM_ParseLargeArray);

void BM_WriteLargeArray(benchmark::State& state) {
    // The array is obtained by parsing the generated text, once and before the loop, so only
    // writing is timed.
    auto array = JsonParser().parseArray(largeArrayText());
    for (auto _ : state) benchmark::DoNotOptimize(array->toJsonString());
}
BENCHMARK(BM_WriteLargeArray);

} // namespace
