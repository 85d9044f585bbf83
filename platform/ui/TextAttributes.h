#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

#include <optional>

namespace platform {

/// How a bar draws a text: its colour and font, each optional. Empty means "none set".
struct TextAttributes {
    std::optional<Color> foregroundColor;
    std::optional<Font> font;

    bool isEmpty() const { return !foregroundColor && !font; }
    friend bool operator==(const TextAttributes&, const TextAttributes&) = default;
};

}  // namespace platform
