// The scripts are the files bookVersePositions.js and bookSectionHeadingPositions.js beside this
// one, exactly as they are run. Positions are page coordinates: the element's top plus the page's
// vertical scroll offset, so they do not depend on where the page was scrolled.

#include "books/BookPageScripts.h"

#include "app/pagescripts/bookSectionHeadingPositions.h"
#include "app/pagescripts/bookVersePositions.h"

namespace app {

const common::String& BookPageScripts::versePositions() {
    static const common::String script = common::String::fromUtf8(pagescripts::bookVersePositions());
    return script;
}

const common::String& BookPageScripts::sectionHeadingPositions() {
    static const common::String script = common::String::fromUtf8(pagescripts::bookSectionHeadingPositions());
    return script;
}

}  // namespace app
