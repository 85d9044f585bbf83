// Feeds arbitrary text to the lenient reader of a picture rectangle (the "start" and "end" of an
// app definition's image motions and of imported illustrated books). It may only give a
// rectangle, none, or a number-format error; a rectangle's written form reads again, with both
// readers, to values at most half a thousandth away; and where the text has the one form that
// both readers take (four plain numbers between single spaces), they agree.
#include "common/media/ImageMotion.h"
#include "common/text/Exceptions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool near(float a, float b) {
    if (!std::isfinite(a)) return std::isnan(a) ? std::isnan(b) : a == b;
    return std::fabs(a - b) <= 0.0005f + std::fabs(a) * 1e-6f;
}

bool nearRect(const common::ImageRect& a, const common::ImageRect& b) {
    return near(a.getLeft(), b.getLeft()) && near(a.getTop(), b.getTop()) && near(a.getWidth(), b.getWidth()) &&
           near(a.getHeight(), b.getHeight());
}

// Four pieces of digits, '.', '-', '+' and 'e' between single spaces.
bool isPlainForm(std::string_view text) {
    int spaces = 0;
    char previous = ' ';
    for (char c : text) {
        const bool plain = (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
        if (c == ' ') {
            if (previous == ' ') return false;
            ++spaces;
        } else if (!plain) {
            return false;
        }
        previous = c;
    }
    return spaces == 3 && previous != ' ';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto text = common::String::fromUtf8(bytes);
    std::shared_ptr<common::ImageRect> rect;
    try {
        rect = common::ImageMotion::getRectFromString(text);
    } catch (const common::NumberFormatException&) {
        return 0;
    }
    if (!rect) return 0;
    const common::String written = rect->getAsString();
    const auto again = common::ImageMotion::getRectFromString(written);
    require(again && nearRect(*rect, *again));
    const common::ImageRect strict(written);
    require(nearRect(*rect, strict));
    if (isPlainForm(bytes)) {
        const auto direct = common::ImageRect::fromString(text);
        require(direct.has_value() && *direct == *rect);
    }
    return 0;
}
