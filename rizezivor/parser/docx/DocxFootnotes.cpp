/*
 * Creates footnotes in reading order and finds them by id.
 */
#include "rizezivor/parser/docx/DocxFootnotes.h"

#include "common/writer/docx/DocxLookup.h"

namespace rizezivor {

std::shared_ptr<DocxFootnote> DocxFootnotes::add(const common::String& id) {
    auto footnote = std::make_shared<DocxFootnote>(id);
    // The pointer argument selects the base list's add, not this method again.
    add(footnote);
    return footnote;
}

std::shared_ptr<DocxFootnote> DocxFootnotes::getFromId(const common::String& id) const {
    return common::findFirstIgnoreCase(*this, id, &DocxFootnote::getId);
}

} // namespace rizezivor
