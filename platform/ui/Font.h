#pragma once

#include "common/text/String.h"

#include <optional>

namespace platform {

/// A font by name and size in points. The name is a family, optionally followed by style
/// words ("DejaVu Serif Bold"), as the font system reads a font description.
struct Font {
    common::String name;
    double size = 17;

    /// The font when the system knows its family (installed or registered by the app); none
    /// for an empty name or an unknown family.
    static std::optional<Font> make(const common::String& name, double size);
    /// The system's default interface font at the size.
    static Font systemFont(double size) { return Font{u"Sans", size}; }

    /// The width in points of the text laid out on one line in this font (no wrapping).
    double measureWidth(const common::String& text) const;

    struct TextSize {
        double width = 0;
        double height = 0;
    };
    /// The size the text needs in this font when its lines wrap at maxWidth points (at word
    /// boundaries, else anywhere) and its height is unlimited; no wrapping for a maxWidth that
    /// is not a positive finite number.
    TextSize measureWrapped(const common::String& text, double maxWidth) const;

    friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace platform
