// Feeds arbitrary bytes as a data file (obfuscated first, so that most inputs reach the gzip
// reader) and checks that the file reader, whose buffers are kept from one file to the next,
// gives what the stream reader gives from the same bytes: the same lines or none; the block reader
// (its blocks also kept from one text to the next) too.
#include "common/crypto/c.h"
#include "common/io/FileManagerCommon.h"
#include "common/text/TextLines.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The file each input is written to and read from, then removed.
const std::string& filePath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("kav-data-file-fuzz-" + std::to_string(::getpid()))).string();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    // A crafted member may state any size; a small limit keeps each run short.
    common::FileManagerCommon::setMaxInflatedSize(std::size_t{1} << 20);
    std::vector<std::uint8_t> frame(data, data + size);
    for (std::size_t offset = 0; offset < frame.size(); offset += 1024) {
        common::c::obfuscate(frame.data() + offset, std::min<std::size_t>(1024, frame.size() - offset));
    }
    const std::string bytes(frame.begin(), frame.end());
    std::FILE* file = std::fopen(filePath().c_str(), "wb");
    check(file != nullptr);
    check(std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size());
    check(std::fclose(file) == 0);
    std::istringstream stream(bytes);
    const auto expected = common::FileManagerCommon::loadStringListFromInputStream(stream);
    check(common::FileManagerCommon::loadStringListFromFile(filePath()) == expected);
    const auto block = common::FileManagerCommon::loadTextLinesFromFile(filePath());
    check(block.has_value() == expected.has_value());
    if (block) check(block->toStringList() == *expected);
    std::remove(filePath().c_str());
    return 0;
}
