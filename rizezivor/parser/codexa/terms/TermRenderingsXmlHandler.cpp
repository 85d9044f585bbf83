/*
 * Keeps the rendering opened by the last start tag as the current one, so that the inner text
 * element, which carries no id, knows where to store its text.
 */
#include "rizezivor/parser/codexa/terms/TermRenderingsXmlHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/codexa/terms/TermXmlAttributes.h"

namespace rizezivor {

void TermRenderingsXmlHandler::onStartElement(const common::String& tag, const common::XmlAttributes& attributes) {
    if (tag != u"TermRendering") return;
    if (!mTermRenderings) throw common::NullPointerException("no rendering list to read into");
    // The id is checked before the list is touched, so a missing one throws without adding a
    // rendering.
    mCurrentTermRendering = mTermRenderings->add(requiredTrimmedAttribute(attributes, u"Id", tag));
    const common::String guess = attributes.getValue(u"Guess");
    if (common::StringUtils::isNotBlank(guess)) {
        mCurrentTermRendering->setGuess(common::StringUtils::getBooleanFromString(guess, false));
    }
}

void TermRenderingsXmlHandler::onEndElement(const common::String& tag, const common::String& text) {
    if (tag == u"Renderings") {
        // The text is stored as it comes, untrimmed; a second such element in the same rendering
        // overwrites the first.
        if (mCurrentTermRendering) mCurrentTermRendering->setRenderings(text);
    } else if (tag == u"TermRendering") {
        mCurrentTermRendering = nullptr;
    }
}

} // namespace rizezivor
