#pragma once

#include <functional>

namespace app {

/// The keys of the book, chapter and verse lists on their scrolled column (a GtkScrolledWindow*),
/// shown in a popover or over the window alike (the key table's "selector" rows): Page Down and
/// Page Up move the keyboard a screen on with the view (the view alone moved, and the next arrow
/// brought it back); Return or Space on a cell of a grid open it (in a popover GTK's window, which
/// opens a grid's cell on Space, never sees the key); and, with `typed`, the letters and digits
/// typed go to it (the list's type-to-find), and so does Space before it opens anything: `typed`
/// answers whether it took the character (a letter that found a name, a space while a name is
/// being typed). Each key shows the window's focus ring.
void attachSelectorKeys(void* scrolled, std::function<bool(char32_t)> typed = {});

}  // namespace app
