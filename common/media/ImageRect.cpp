#include "common/media/ImageRect.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace common {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::vector<std::string> splitAtWhiteSpace(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        std::size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (i > start) parts.push_back(text.substr(start, i - start));
    }
    return parts;
}

/// A plain decimal number ("0.25", "-1", "+3.", ".5", "1e-2"); none for anything else.
std::optional<float> parseDecimal(const std::string& part) {
    std::size_t start = part.size() > 1 && part[0] == '+' ? 1 : 0;
    float value = 0;
    const char* first = part.data() + start;
    const char* last = part.data() + part.size();
    auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(value)) return std::nullopt;
    return value;
}

String formatValue(float value) {
    char buffer[64];
    if (value == std::floor(value) && std::fabs(value) < 1e9f) {
        std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value));
    } else {
        std::snprintf(buffer, sizeof buffer, "%.3f", static_cast<double>(value));
    }
    return String::fromUtf8(buffer);
}

} // namespace

std::optional<ImageRect> ImageRect::fromString(const String& text) {
    if (text.isNull()) return std::nullopt;
    std::vector<std::string> parts = splitAtWhiteSpace(text.toUtf8());
    if (parts.size() != 4) return std::nullopt;
    float values[4];
    for (std::size_t i = 0; i < 4; ++i) {
        std::optional<float> value = parseDecimal(parts[i]);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return ImageRect(values[0], values[1], values[2], values[3]);
}

String ImageRect::getAsString() const {
    return formatValue(mLeft) + u" " + formatValue(mTop) + u" " + formatValue(mWidth) + u" " + formatValue(mHeight);
}

} // namespace common
