// Reading a 20 MB word-alignment document built from word ids (goal: no slower than python3's
// json.load of the same file, measured beside it; peak memory growth at most 3 times the file).
#include "common/text/String.h"
#include "rizezivor/parser/alignment/AlignmentParser.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::string makeDocument() {
    std::string json = "{\"format\":\"alignment\",\"version\":\"0.3\",\"groups\":[{\"type\":\"translation\","
                       "\"documents\":[{\"scheme\":\"org\",\"docid\":\"SBLGNT\"},{\"scheme\":\"eng\",\"docid\":\"WEB\"}],"
                       "\"roles\":[\"source\",\"target\"],\"records\":[";
    bool first = true;
    for (int book = 40; json.size() < 20u * 1024 * 1024; book = book == 66 ? 40 : book + 1) {
        for (int verse = 1; verse <= 30; ++verse) {
            char id[32];
            if (!first) json += ",";
            first = false;
            std::snprintf(id, sizeof id, "%02d%03d%03d", book, 1 + verse % 20, verse);
            json += "{\"source\":[\"" + std::string(id) + "001|logos\",\"" + id + "0021|theos\"],\"target\":[\"" + id +
                    "001|word\",\"" + id + "002|God\"],\"meta\":{\"secondary\":{\"source\":[\"" + id + "0021\"]}}}";
        }
    }
    return json + "]}]}";
}

const std::string& document() {
    static const std::string made = makeDocument();
    return made;
}

/// A /proc/self/status figure in MB ("VmRSS" now, "VmHWM" the peak since the last reset).
double statusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0) return std::stod(line.substr(line.find(':') + 1)) / 1024.0;
    }
    return 0;
}

/// Starts a peak measurement: freed heap goes back first, and the peak is reset to what is
/// resident now. Gives the resident size to measure from.
double startPeak() {
    malloc_trim(0);
    if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    return statusMb("VmRSS");
}

// Counters: peak_growth_MB is the peak resident size while one document is read and freed,
// above what was resident before (the 20 MB UTF-8 file and its 40 MB UTF-16 text, made before
// the measurement, are not counted); held_MB is what the finished document itself keeps.
template <typename Read>
void readAlignment(benchmark::State& state, Read read) {
    const common::String text = common::String::fromUtf8(document());
    double peak = 0, held = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double before = startPeak();
        state.ResumeTiming();
        {
            rizezivor::AlignmentDocument parsed = read(text);
            records = parsed.getGroups().empty() ? 0 : parsed.getGroups().front().getRecords().size();
            held = std::max(held, statusMb("VmRSS") - before);
        }
        peak = std::max(peak, statusMb("VmHWM") - before);
    }
    state.counters["file_MB"] = static_cast<double>(document().size()) / (1024.0 * 1024.0);
    state.counters["records"] = static_cast<double>(records);
    state.counters["peak_growth_MB"] = peak;
    state.counters["held_MB"] = held;
}

void BM_AlignmentRead20MB(benchmark::State& state) {
    readAlignment(state, [](const common::String& text) { return rizezivor::AlignmentParser().parse(text); });
}
BENCHMARK(BM_AlignmentRead20MB)->Unit(benchmark::kMillisecond)->Iterations(5);

// The reading through the JSON tree of the whole text, which any text that is not strict JSON takes.
void BM_AlignmentReadTree20MB(benchmark::State& state) {
    readAlignment(state, [](const common::String& text) { return rizezivor::AlignmentParser::parseTree(text); });
}
BENCHMARK(BM_AlignmentReadTree20MB)->Unit(benchmark::kMillisecond)->Iterations(3);

// The peer: python3's json.load of the same file, timed inside python3 (its start-up is left
// out); peak_growth_MB is its peak resident growth over the load.
void BM_AlignmentPeerPythonJsonLoad20MB(benchmark::State& state) {
    const std::string path = (std::filesystem::temp_directory_path() / "kav-bench-alignment.json").string();
    std::ofstream(path, std::ios::binary) << document();
    const std::string command =
        "/usr/bin/python3 -c 'import json, resource, sys, time\n"
        "before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss\n"
        "start = time.perf_counter()\n"
        "with open(sys.argv[1], \"rb\") as f: json.load(f)\n"
        "ms = (time.perf_counter() - start) * 1000\n"
        "print(ms, (resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before) / 1024)' '" + path + "'";
    double peak = 0;
    for (auto _ : state) {
        double ms = 0, growth = 0;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe || std::fscanf(pipe, "%lf %lf", &ms, &growth) != 2) state.SkipWithError("python3 failed");
        if (pipe) pclose(pipe);
        state.SetIterationTime(ms / 1000.0);
        peak = std::max(peak, growth);
    }
    std::filesystem::remove(path);
    state.counters["peak_growth_MB"] = peak;
}
BENCHMARK(BM_AlignmentPeerPythonJsonLoad20MB)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace
