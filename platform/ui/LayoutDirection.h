#pragma once

namespace platform {

/// The toolkit's default text direction: widgets made or shown afterwards lay out right to
/// left when it is set (a widget with its own direction keeps it). Main thread only; without
/// a display it changes nothing.
void setDefaultLayoutDirection(bool rightToLeft);
bool defaultLayoutDirectionIsRightToLeft();

/// Gives the widget (a GtkWidget*) its own direction, whatever the default: the audio
/// controls stay left to right in a right-to-left layout.
void setWidgetLayoutDirection(void* widget, bool rightToLeft);

}  // namespace platform
