#pragma once

#include "platform/ui/Image.h"

#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace imprint {

/// Pictures as Cairo image surfaces and back: Cairo keeps premultiplied native-endian ARGB
/// words, the pictures straight RGBA bytes.
class CairoPicture {
public:
    struct SurfaceRelease {
        void operator()(cairo_surface_t* surface) const;
    };
    using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

    /// A new ARGB32 surface holding the picture; its status tells whether it could be made.
    static Surface surfaceOf(const platform::Image& picture);
    /// A new transparent ARGB32 surface of that size.
    static Surface blank(int width, int height);
    /// The surface's pixels as a picture; none when the surface is in error.
    static std::shared_ptr<platform::Image> imageOf(cairo_surface_t* surface);
};

}  // namespace imprint
