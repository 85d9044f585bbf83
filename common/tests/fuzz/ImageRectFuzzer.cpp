// Feeds arbitrary text to the reader of a picture rectangle's text form (an app definition's
// "text-area" and motion attributes). Nothing may fail: a text that reads gives a rectangle whose
// written form (three decimals) reads again to values at most half a thousandth away (NaNs and
// infinities to themselves); a text that does not read raises only the reader's two errors.
#include "common/media/ImageRect.h"
#include "common/text/Exceptions.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    const auto text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        common::ImageRect strict(text);
    } catch (const common::InvalidArgumentException&) {
    } catch (const common::NumberFormatException&) {
    }
    const auto rect = common::ImageRect::fromString(text);
    if (!rect) return 0;
    const common::String written = rect->getAsString();
    const auto again = common::ImageRect::fromString(written);
    require(again.has_value());
    const auto near = [](float a, float b) {
        if (!std::isfinite(a)) return std::isnan(a) ? std::isnan(b) : a == b;
        return std::fabs(a - b) <= 0.0005f + std::fabs(a) * 1e-6f;
    };
    require(near(rect->getLeft(), again->getLeft()) && near(rect->getTop(), again->getTop()));
    require(near(rect->getWidth(), again->getWidth()) && near(rect->getHeight(), again->getHeight()));
    return 0;
}
