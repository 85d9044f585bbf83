// WEB Genesis as a DOCX package (written by python-docx, one paragraph style per marker) read
// into SFM elements, unzipping included (goal: a twentieth of python-docx's walk over the runs
// of the same file, which the writing script times and the "peer_ms" counter shows, and a tenth
// of pandoc's reading of the same file into its document tree, measured beside it), with the
// floor under it: inflating the parts it reads, and that with a bare expat parse of them.
#include "bench/BenchData.h"
#include "common/parser/xlsx/ZipArchiveReader.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/parser/docx/DocxPackageReader.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <algorithm>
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

// The floor under the reader: the parts it reads inflated from the package (through the same
// archive reader, each in one piece) and, in the second, given to expat with handlers that do
// nothing, as the reader gives them (names as written).
const char16_t* const kPartsRead[] = {u"word/styles.xml",    u"word/numbering.xml",          u"docProps/core.xml",
                                      u"word/_rels/footnotes.xml.rels", u"word/_rels/document.xml.rels",
                                      u"word/footnotes.xml", u"word/document.xml"};

std::size_t inflateParts(const std::string& path, bool parse) {
    common::ZipArchiveReader archive;
    archive.open(common::String::fromUtf8(path));
    std::size_t total = 0;
    std::string bytes;
    for (const char16_t* name : kPartsRead) {
        auto stream = archive.openEntry(common::String(name), rizezivor::DocxPackageReader::kMaxPartSize);
        if (!stream) continue;
        bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(stream->rdbuf()->in_avail(), 0)) + 1);
        stream->read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(stream->gcount()));
        total += bytes.size();
        if (!parse) continue;
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetElementHandler(parser, [](void*, const XML_Char*, const XML_Char**) {}, [](void*, const XML_Char*) {});
        XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        if (XML_Parse(parser, bytes.data(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK) total = 0;
        XML_ParserFree(parser);
    }
    return total;
}

void BM_DocxFloorInflateGenesis(benchmark::State& state) {
    const Genesis& book = genesis();
    if (book.path.empty()) {
        state.SkipWithError("no WEB data or python3-docx");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(inflateParts(book.path, false));
}
BENCHMARK(BM_DocxFloorInflateGenesis)->Unit(benchmark::kMillisecond);

void BM_DocxFloorInflateAndExpatGenesis(benchmark::State& state) {
    const Genesis& book = genesis();
    if (book.path.empty()) {
        state.SkipWithError("no WEB data or python3-docx");
        return;
    }
    for (auto _ : state) {
        if (inflateParts(book.path, true) == 0) state.SkipWithError("expat failed");
    }
}
BENCHMARK(BM_DocxFloorInflateAndExpatGenesis)->Unit(benchmark::kMillisecond);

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
