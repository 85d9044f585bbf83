// Reads arbitrary bytes as a file of prepared search texts: whatever reads whole writes back to
// the same bytes, and nothing else reads at all.
#include "rizezivor/search/PreparedTextFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto texts = rizezivor::PreparedTextFile::decode(bytes);
    if (texts && rizezivor::PreparedTextFile::encode(*texts) != bytes) std::abort();
    return 0;
}
