#pragma once

#include "common/text/String.h"

#include <string_view>
#include <vector>

namespace rizezivor {

/// One fixed script of the chapter pages, kept as a .js file under rizezivor/writer/scripts
/// and embedded at build time. The file's opening comment lines are for its readers and are
/// left out of the pages; every other line is written through the writer's line end.
class PageScript {
public:
    /// The lines of the file's UTF-8 text, the leading "//" comment lines and the trailing
    /// empty lines left out.
    explicit PageScript(std::string_view utf8);

    const std::vector<common::String>& getLines() const noexcept { return mLines; }
    void appendTo(common::String& sb) const;
    /// Appends the lines with every occurrence of the placeholder replaced by the value.
    void appendTo(common::String& sb, const common::String& placeholder, const common::String& value) const;

    static const PageScript& fade();
    static const PageScript& video();
    static const PageScript& onClickText();
    static const PageScript& longPress();
    /// Listener set-up, selection, highlighting and bookmark functions; the bookmark icon's
    /// address stands as the placeholder "@BOOKMARK_ICON_URL@" (with its quotes).
    static const PageScript& selection();
    static const PageScript& collapsible();
    static const PageScript& planButtons();
    /// onClickItem of the reader's list pages: a tap opens the entry ("I-" and its id).
    static const PageScript& openEntry();
    /// The annotation list page after openEntry: its listeners, the entries' drop-down menus
    /// and hideAnnotation.
    static const PageScript& annotationList();
    /// The history page after openEntry: its listeners.
    static const PageScript& history();
    /// The audio download page: its row functions and the tap listener. The image names stand
    /// as "@CHECKBOX_TICKED@", "@CHECKBOX_UNTICKED@" and "@DOWNLOAD_DONE@".
    static const PageScript& downloads();
    /// The contents page: its tap and key handlers and listeners; the tap flash colour stands as
    /// the placeholder "@TOUCH_COLOR@".
    static const PageScript& contents();

private:
    std::vector<common::String> mLines;
};

} // namespace rizezivor
