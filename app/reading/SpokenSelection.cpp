/*
 * Builds the selection's wording and drops a repeat before it reaches the GTK part.
 */
#include "reading/SpokenSelection.h"

#include <string>

namespace app {

common::String SpokenSelection::words(const common::String& reference, std::size_t verses) {
    if (verses == 0) return u"No verses selected";
    if (!reference.isEmpty()) return reference + u" selected";
    return common::String::fromUtf8(verses == 1 ? std::string("1 verse selected") : std::to_string(verses) + " verses selected");
}

common::String SpokenSelection::pageDescription() const { return mTold == words(u"", 0) ? common::String(u"") : mTold; }

bool SpokenSelection::tell(const common::String& words, void* page) {
    if (words == mTold) return false;
    // Stored before show, which takes the words from mTold and gets only the page as an argument.
    mTold = words;
    show(page);
    return true;
}

}  // namespace app
