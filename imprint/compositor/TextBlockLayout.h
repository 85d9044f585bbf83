#pragma once

#include "imprint/compositor/TextBlockGeometry.h"

#include "common/text/String.h"

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;

namespace imprint {

/// The text and reference of a composition laid out with Pango for one picture: centred lines
/// wrapped to the block's width, the text in the chosen family (bold system font when it does
/// not exist), the reference smaller (regular system font). Grey antialiasing without hinting,
/// so that the glyphs fall where the layout's fractional positions say.
class TextBlockLayout {
public:
    TextBlockLayout(cairo_t* cr, int width, int height, const common::String& family, const common::String& text,
                    const common::String& reference);
    ~TextBlockLayout();
    TextBlockLayout(const TextBlockLayout&) = delete;
    TextBlockLayout& operator=(const TextBlockLayout&) = delete;

    const TextBlockGeometry& geometry() const { return mGeometry; }
    /// Draws the text and reference with their tops at the geometry's, moved by (dx, dy), in the
    /// context's current source.
    void show(cairo_t* cr, double dx, double dy) const;

    struct Bounds {
        int x = 0, y = 0, width = 0, height = 0;
    };
    /// The pixels the glyphs of both texts cover, in the picture's coordinates.
    Bounds inkBounds() const;

    /// The Pango font description text of the text's and of the reference's font.
    static common::String textFont(const common::String& family);
    static common::String referenceFont(const common::String& family);

private:
    PangoLayout* makeLayout(cairo_t* cr, const common::String& font, double size, const common::String& text) const;
    static double measuredHeight(PangoLayout* layout);

    TextBlockGeometry mGeometry;
    PangoLayout* mText = nullptr;
    PangoLayout* mReference = nullptr;
};

}  // namespace imprint
