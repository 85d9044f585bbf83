#pragma once

#include <functional>
#include <string>

namespace platform::widgets {

/// The words for the parts a toolkit's own window builds and leaves without a name.
struct ToolkitPartWords {
    /// A search field without a hint, and the icon button that opens the search.
    std::string search;
    /// A menu button that shows no label.
    std::string menu;
    /// A page switcher's button, from its page's title ("1", "2" of a paged list).
    std::function<std::string(const std::string& title)> page;
};

/// Names, for assistive technology, the parts under `root` that a toolkit window builds itself
/// and that it would read as their widget's type ("GtkSearchEntry", "GtkImage"): each search
/// field by its hint, the icon button that opens a search, each menu button without a label, and
/// each button of a page switcher. Call it once the window has laid its parts out.
void nameToolkitParts(void* root, const ToolkitPartWords& words);

}  // namespace platform::widgets
