// Reading a 20 MB word-alignment document built from word ids (goal: no slower than Python's
// json.load of the same file, run by hand beside it; peak memory at most 3 times the file).
#include "common/text/String.h"
#include "rizezivor/parser/alignment/AlignmentParser.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

namespace {

std::string makeDocument() {
    std::string json = "{\"format\":\"alignment\",\"version\":\"0.3\",\"groups\":[{\"type\":\"translation\","
                       "\"documents\":[{\"scheme\":\"org\",\"docid\":\"SBLGNT\"},{\"scheme\":\"eng\",\"docid\":\"WEB\"}],"
                       "\"roles\":[\"source\",\"target\"],\"records\":[";
    bool first = true;
    for (int book = 40; json.size() < 20u * 1024 * 1024; book = book == 66 ? 40 : book + 1) {
        for (int verse = 1; verse <= 30; ++verse) {
            char id[16];
            if (!first) json += ",";
            first = false;
            std::snprintf(id, sizeof id, "%02d%03d%03d", book, 1 + verse % 20, verse);
            json += "{\"source\":[\"" + std::string(id) + "001|logos\",\"" + id + "0021|theos\"],\"target\":[\"" + id +
                    "001|word\",\"" + id + "002|God\"],\"meta\":{\"secondary\":{\"source\":[\"" + id + "0021\"]}}}";
        }
    }
    return json + "]}]}";
}

void BM_AlignmentRead20MB(benchmark::State& state) {
    const std::string json = makeDocument();
    const common::String text = common::String::fromUtf8(json);
    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    for (auto _ : state) benchmark::DoNotOptimize(rizezivor::AlignmentParser().parse(text));
    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    state.counters["file_MB"] = static_cast<double>(json.size()) / (1024.0 * 1024.0);
    // Peak resident growth while reading, beside the file's size (the text itself is included).
    state.counters["peak_growth_MB"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_AlignmentRead20MB)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
