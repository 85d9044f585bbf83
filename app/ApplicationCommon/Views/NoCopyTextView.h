#pragma once

#include "common/text/String.h"

namespace app {

/// The note editor's text view: editable, but it offers no copy, paste, cut, select,
/// select-all, share or look-up action. The decisions are plain; widget() makes the GTK
/// text view that follows them (the desktop has no share or look-up entries at all).
class NoCopyTextView {
public:
    /// False for "copy:", "paste:", "cut:", "select:", "selectAll:", "_share:" and
    /// "_define:"; every other action is left to the toolkit (true here).
    static bool canPerformAction(const common::String& action);
    static bool canBecomeFirstResponder() { return true; }
    /// After being put into a view: not selectable, editable, no editing of text attributes.
    struct Properties {
        bool selectable = true;
        bool editable = true;
        bool allowsEditingTextAttributes = true;
    };
    static void didMoveToSuperview(Properties& properties);

    /// A new GTK text view (GtkWidget*, floating) that refuses those actions.
    static void* widget();
};

}  // namespace app
