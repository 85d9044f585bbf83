#pragma once

#include <string>

namespace platform::symbolicicons {

// The symbolic icons the app draws at sizes its icon theme has only as SVG, pre-drawn at build
// time from that theme's SVGs (cmake/SymbolicIcons.cmake), so that GTK loads no SVG renderer for
// them. They are used only under the theme they were drawn from; under any other, the theme's.

/// Registers the pre-drawn icons and gives the display's spinners theirs; once per process,
/// after the display is open. Without pre-drawn icons (built without the tools) it does nothing.
void install();
/// Whether a pre-drawn picture of the icon exists at the size (logical pixels) and scale.
bool has(const std::string& iconName, int pixelSize, int scale);
/// A new paintable (a GdkPaintable* in void*, its one reference the caller's) drawing the
/// pre-drawn picture at the size, for the scale; nullptr when there is none.
void* newPaintable(const std::string& iconName, int pixelSize, int scale);
/// Shows the named icon at the size in the GtkImage (in void*): the pre-drawn picture for the
/// widget's scale while the display's icon theme is the one they were drawn from, the
/// theme's own icon otherwise (another size, scale, theme or a right-to-left widget, whose theme
/// may turn the picture). Follows the widget's later changes of scale and direction.
void setImage(void* image, const std::string& iconName, int pixelSize);

}  // namespace platform::symbolicicons
