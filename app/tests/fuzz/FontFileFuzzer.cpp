// Feeds arbitrary bytes to the reading of a publication's font file (FreeType parses bytes a
// downloaded publication brings). Nothing may fail; a face that is read has a PostScript name.
#include "platform/text/FontService.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto face = platform::FontService::readFace(std::string_view(reinterpret_cast<const char*>(data), size));
    if (face && face->postScriptName.isEmpty()) std::abort();
    return 0;
}
