#pragma once

namespace platform {

/// A GTK text view (returned as GtkWidget*, owned by the caller: a floating reference) that
/// is editable but offers no copy, cut, paste or select-all, neither in its context menu nor
/// by keys. Needs an initialised GTK.
void* createNoCopyTextWidget();

}  // namespace platform
