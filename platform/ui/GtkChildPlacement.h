#pragma once

#include "platform/ui/View.h"

typedef struct _GtkWidget GtkWidget;

namespace platform {

/// Places a child of a widget that lays out its own children at the rectangle (at least the
/// child's minimum size); a child with no room, or not to be shown, is taken out of the drawing.
void placeChildAt(GtkWidget* child, const Rect& rect, bool shown);

}  // namespace platform
