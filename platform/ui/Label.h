#pragma once

#include "common/text/String.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <optional>

namespace platform {

/// A text label as a model: its text and font (none = the system's default).
class Label : public View {
public:
    common::String text;
    std::optional<Font> font;
};

}  // namespace platform
