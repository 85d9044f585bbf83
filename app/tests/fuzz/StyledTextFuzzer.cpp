// Feeds arbitrary bytes, read as UTF-8, to the styled-text reader of captions. Nothing may
// fail; text that is read gives Pango markup that Pango's own parser takes and reads back to
// the same text.
#include "screenkit/StyledText.h"

#include <pango/pango.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto styled =
        app::StyledText::parse(common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)));
    if (!styled) return 0;
    char* text = nullptr;
    if (!pango_parse_markup(styled->pangoMarkup().c_str(), -1, 0, nullptr, &text, nullptr, nullptr)) std::abort();
    const bool same = styled->plainText().toUtf8() == text;
    g_free(text);
    if (!same) std::abort();
    return 0;
}
