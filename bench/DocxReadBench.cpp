// WEB Genesis as a DOCX package (written by python-docx, one paragraph style per marker) read
// into SFM elements, unzipping included (goal: a twentieth of python-docx's walk over the runs
// of the same file, which the writing script times and the "peer_ms" counter shows, and a tenth
// of pandoc's reading of the same file into its document tree, measured beside it).
#include "bench/BenchData.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/docx/DocxPackageReader.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct Genesis {
    std::string path;
    double peerMs = 0;
};

const Genesis& genesis() {
    static const Genesis made = [] {
        Genesis result;
        std::filesystem::path usfm;
        for (const auto& path : bench::webUsfmPaths()) {
            if (path.filename().string().find("GEN") != std::string::npos) usfm = path;
        }
        if (usfm.empty()) return result;
        const std::string source = std::filesystem::path(__FILE__).parent_path().string();
        result.path = (std::filesystem::temp_directory_path() / "kav-bench-genesis.docx").string();
        const std::string command = "/usr/bin/python3 '" + source + "/usfm_to_docx.py' '" + usfm.string() + "' '" + result.path + "'";
        if (FILE* pipe = popen(command.c_str(), "r")) {
            if (std::fscanf(pipe, "%lf", &result.peerMs) != 1) result.path.clear();
            pclose(pipe);
        }
        return result;
    }();
    return made;
}

void BM_DocxReadGenesis(benchmark::State& state) {
    const Genesis& book = genesis();
    if (book.path.empty()) {
        state.SkipWithError("no WEB data or python3-docx");
        return;
    }
    auto markers = std::make_shared<rizezivor::Markers>();
    markers->addDefaultUsfmMarkers();
    int elements = 0;
    for (auto _ : state) {
        rizezivor::DocxPackageReader reader;
        reader.setMarkers(markers);
        if (!reader.read(common::String::fromUtf8(book.path))) state.SkipWithError("read failed");
        elements = reader.getElements()->size();
        benchmark::DoNotOptimize(elements);
    }
    state.counters["elements"] = elements;
    state.counters["peer_ms"] = book.peerMs;
}
BENCHMARK(BM_DocxReadGenesis)->Unit(benchmark::kMillisecond);

// The peer: pandoc reads the same package into its document tree and writes it as JSON, which
// is thrown away. Its start-up is included, as the time a user would wait for it.
void BM_DocxPeerPandocJsonGenesis(benchmark::State& state) {
    const Genesis& book = genesis();
    if (book.path.empty() || std::system("pandoc --version > /dev/null 2>&1") != 0) {
        state.SkipWithError("no WEB data, python3-docx or pandoc");
        return;
    }
    const std::string command = "pandoc -f docx -t json '" + book.path + "' > /dev/null";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("pandoc failed");
    }
}
BENCHMARK(BM_DocxPeerPandocJsonGenesis)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
