// The data-file codec on a 1 MB text: encode (UTF-8, gzip, obfuscation) and decode.
#include "bench/BenchData.h"
#include "common/io/FileManagerCommon.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using common::FileManagerCommon;
using common::String;

// Times the codec both ways on one shared text, decoding once from a byte array and once from a
// stream. The text is built on first use and taken by reference before each timed loop, so reading
// files is never measured. Both decode benchmarks also make their encoded frame before the loop.
// Rates count the plain UTF-8 size, not the compressed one, so encode and decode figures can be
// compared.
constexpr std::size_t kTextBytes = 1'000'000;

// The first 1 MB (of UTF-8, whole lines) of a real book text; a synthetic verse text
// when the shared data is not there.
std::string bookText() {
    std::string text;
    const std::filesystem::path folder = bench::findDataFolder();
    if (!folder.empty()) {
        std::vector<std::filesystem::path> books;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "web-usfm")) books.push_back(entry.path());
        // A directory is listed in no set order; sorting keeps the chosen text the same from run
        // to run.
        std::sort(books.begin(), books.end());
        for (const auto& book : books) {
            std::ifstream in(book, std::ios::binary);
            // The size is tested before each line is read, so the text can pass kTextBytes by part
            // of one line: at 999,990 bytes a 50-byte line still goes in whole, giving 1,000,041
            // with its newline.
            for (std::string line; text.size() < kTextBytes && std::getline(in, line);) text += line + "\n";
        }
    }
    // Also tops up book files that together fall short of kTextBytes.
    for (int verse = 1; text.size() < kTextBytes; ++verse) {
        text += "\\v " + std::to_string(verse) + " And God said, \u201cLet there be light,\u201d and there was light.\n";
    }
    return text;
}

const String& oneMegabyteText() {
    static const String text = String::fromUtf8(bookText());
    return text;
}

void BM_CodecEncode1MB(benchmark::State& state) {
    const String& text = oneMegabyteText();
    for (auto _ : state) {
        auto frame = FileManagerCommon::compressAndEncryptStringToByteArray(text);
        benchmark::DoNotOptimize(frame);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.toUtf8().size()));
}
BENCHMARK(BM_CodecEncode1MB)->Unit(benchmark::kMillisecond);

void BM_CodecDecode1MB(benchmark::State& state) {
    const String& text = oneMegabyteText();
    const auto frame = FileManagerCommon::compressAndEncryptStringToByteArray(text).value();
    for (auto _ : state) {
        String decoded = FileManagerCommon::decryptAndDecompressByteArray(frame);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.toUtf8().size()));
}
BENCHMARK(BM_CodecDecode1MB)->Unit(benchmark::kMillisecond);

void BM_CodecDecodeStream1MB(benchmark::State& state) {
    const String& text = oneMegabyteText();
    const auto frame = FileManagerCommon::compressAndEncryptStringToByteArray(text).value();
    const std::string bytes(frame.begin(), frame.end());
    for (auto _ : state) {
        // Reading uses up a stream, so each pass needs a new one; filling it counts in the
        // measured time.
        std::istringstream input(bytes);
        String decoded = FileManagerCommon::loadStringFromInputStream(input);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.toUtf8().size()));
}
BENCHMARK(BM_CodecDecodeStream1MB)->Unit(benchmark::kMillisecond);

} // namespace
