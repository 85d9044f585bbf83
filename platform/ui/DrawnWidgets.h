#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <optional>

namespace platform {

/// Widgets that screens draw themselves for view models the window does not draw (a web pane's
/// engine view for the pane's area), so that the window can point a popover into them, and
/// where one drawn widget lies in another. GtkWidget* travel as void*. Main thread only.

/// Names `widget` (a GtkWidget*) as the drawn form of `view`; nullptr forgets it. The entry
/// ends by itself when either goes.
void setDrawnWidget(const std::shared_ptr<View>& view, void* widget);
/// The widget named for the view; nullptr when none was named or it has gone.
void* drawnWidget(const View& view);
/// The area of `widget` in the coordinates of `relativeTo` (both GtkWidget*); none unless both
/// are drawn in one window.
std::optional<Rect> widgetBounds(void* widget, void* relativeTo);

}  // namespace platform
