#pragma once

#include "common/text/String.h"

#include <optional>
#include <string>

namespace platform {

/// A font by name and size in points. The name is a family, optionally followed by style
/// words ("DejaVu Serif Bold"), as the font system reads a font description, or the PostScript
/// name of a font the font system has (installed, or registered by the app: "DejaVuSerif-Bold").
struct Font {
    common::String name;
    double size = 17;

    /// The font when the system knows its family or PostScript name (installed or registered by
    /// the app); none for an empty name or an unknown one.
    static std::optional<Font> make(const common::String& name, double size);
    /// The system's default interface font at the size.
    static Font systemFont(double size) { return Font{u"Sans", size}; }
    static Font boldSystemFont(double size) { return Font{u"Sans Bold", size}; }

    /// What the font system is asked for: a family, a weight on the CSS scale and a slant.
    struct Face {
        common::String family;
        int weight = 400;
        bool italic = false;
        friend bool operator==(const Face&, const Face&) = default;
    };
    /// The face of the name: a PostScript name the font system has gives its font's family,
    /// weight and slant; anything else is read as a font description.
    Face face() const;
    /// The face as a font description text for the font system ("DejaVu Serif, Bold"), no size.
    std::string description() const;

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
