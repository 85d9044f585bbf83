#pragma once

#include "common/text/String.h"

namespace app {

/// The page scripts a book hands to the web pane. Each measures elements of the page shown and
/// posts one message per element to the pane's script-message handlers, only where the web
/// view offers the handler, swallowing any error of the posting itself.
struct BookPageScripts {
    /// Posts "addVersePosition" {id, yTop, yBottom} for every div with an id, in document
    /// order, then "finishedUpdatingVersePositions" with "Finished".
    static const common::String& versePositions();
    /// Posts "addSectionHeadingPosition" {id, yTop, yBottom} for "s1", "s2", ... up to the
    /// first missing number.
    static const common::String& sectionHeadingPositions();
};

}  // namespace app
