#pragma once

namespace platform {

/// A new paintable (a GdkPaintable* in void*, its one reference the caller's) that draws the
/// texture (a GdkTexture* in void*, a symbolic PNG: red, green and blue hold the shares of the
/// success, warning and error colours, the rest is foreground) at `size` logical pixels, in the
/// colours a GtkImage gives symbolic icons, as GTK draws a symbolic icon of its theme.
void* newSymbolicIconPaintable(void* texture, int size);

}  // namespace platform
