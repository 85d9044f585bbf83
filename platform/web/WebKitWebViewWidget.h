#pragma once

#include "platform/web/WebKitWebView.h"

typedef struct _GtkWidget GtkWidget;

namespace platform {

/// The GTK widget of the web view, for the GTK parts of screens that put it into a window.
/// The view keeps its own reference; a container that adds the widget takes another.
inline GtkWidget* widgetOf(const WebKitWebView& view) { return static_cast<GtkWidget*>(view.nativeWidget()); }

}  // namespace platform
