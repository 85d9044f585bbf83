#pragma once

#include "platform/ui/Image.h"

typedef struct _GdkTexture GdkTexture;

namespace platform {

/// The picture's pixels as a new GDK texture (the caller owns the reference); none for a
/// picture without pixels. For the GTK parts of screens.
GdkTexture* newTextureOf(const Image& image);

}  // namespace platform
