// Feeds arbitrary text (UTF-8) to the hex colour reader. It never fails; a colour it gives has
// every component within 0..1 and writes back as eight upper-case hex digits that read as the
// same colour.
#include "imprint/colour/HexColor.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void requireThat(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    const auto colour = imprint::HexColor::colorWithHex(text);
    if (!colour) return 0;
    for (double component : {colour->red, colour->green, colour->blue, colour->alpha}) {
        requireThat(component >= 0 && component <= 1);
    }
    const common::String hex = imprint::HexColor::toHex(*colour, true);
    requireThat(hex.length() == 8);
    requireThat(imprint::HexColor::colorWithHex(hex) == colour);
    return 0;
}
