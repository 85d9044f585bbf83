/*
 * Builds one entry per element in two steps: the start creates it from the attributes, and the end
 * adds the definition once the text is complete.
 */
#include "rizezivor/parser/codexa/terms/TermLocalizationsXmlHandler.h"

#include "common/text/Exceptions.h"
#include "rizezivor/parser/codexa/terms/TermXmlAttributes.h"

namespace rizezivor {

void TermLocalizationsXmlHandler::onStartElement(const common::String& tag,
                                                 const common::XmlAttributes& attributes) {
    if (tag != u"Localization") return;
    if (!mLocalizations) throw common::NullPointerException("no localization list to read into");
    const common::String id = requiredTrimmedAttribute(attributes, u"Id", tag);
    // Both attributes are read before the entry is added, so an element lacking either one leaves
    // nothing half-filled in the list.
    const common::String gloss = requiredTrimmedAttribute(attributes, u"Gloss", tag);
    mCurrentLocalization = mLocalizations->add(id, gloss);
}

void TermLocalizationsXmlHandler::onEndElement(const common::String& tag, const common::String& text) {
    // For "-" the setter is skipped, so the definition stays null instead of holding the mark.
    if (tag != u"Localization" || !mCurrentLocalization) return;
    // "-" is the files' mark for a term without a definition.
    if (!text.equalsIgnoreCase(u"-")) mCurrentLocalization->setDefinition(text.trim());
    mCurrentLocalization = nullptr;
}

} // namespace rizezivor
