#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace app {

class BasePaneViewController;

/// The page functions that mark the reader's selection, highlights and bookmarks in a chapter
/// page. Ids and numbers travel as arguments of the call (JSON data), never as script text, so
/// an id from the page cannot change what runs. Each does nothing while the pane's page is not
/// loaded.
class SelectionScripts {
public:
    /// modifyClassOfElements(id, 'selected', selected): the verse's elements and its parts.
    static void markSelected(BasePaneViewController& pane, const common::String& id, bool selected);
    static void deselect(BasePaneViewController& pane, const common::String& id);
    /// highlightElements(id, pen): the class "hlp" and the pen.
    static void highlight(BasePaneViewController& pane, const common::String& id, std::int32_t pen);
    /// removeHighlightingFromElements(id): the pens 0 to 9.
    static void removeHighlighting(BasePaneViewController& pane, const common::String& id);
    /// addBookmark(sectionId, linkIndex, name): the icon linked to "B-" and the index, named
    /// `name` for assistive technology.
    static void addBookmark(BasePaneViewController& pane, const common::String& sectionId, int linkIndex,
                            const common::String& name);
    static void removeBookmark(BasePaneViewController& pane, int linkIndex);
};

}  // namespace app
