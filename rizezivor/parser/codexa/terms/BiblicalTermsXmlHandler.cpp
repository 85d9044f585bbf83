#include "rizezivor/parser/codexa/terms/BiblicalTermsXmlHandler.h"

#include "common/text/Exceptions.h"
#include "rizezivor/parser/codexa/terms/TermXmlAttributes.h"

namespace rizezivor {

void BiblicalTermsXmlHandler::onStartElement(const common::String& tag, const common::XmlAttributes& attributes) {
    if (tag != u"Term") return;
    if (!mTerms) throw common::NullPointerException("no term list to read into");
    mCurrentTerm = mTerms->add(requiredTrimmedAttribute(attributes, u"Id", tag));
}

void BiblicalTermsXmlHandler::onEndElement(const common::String& tag, const common::String& text) {
    if (tag == u"Language") {
        // The files write the names in mixed case; any other text keeps the language unset.
        BiblicalTerm& term = currentTerm(tag);
        for (const BiblicalLanguage& language : BiblicalLanguage::values()) {
            if (text.equalsIgnoreCase(language.getText())) term.setLanguage(language);
        }
    } else if (tag == u"Transliteration") {
        currentTerm(tag).setTransliteration(text);
    } else if (tag == u"Verse") {
        currentTerm(tag).getReferences().push_back(text);
    } else if (tag == u"Term") {
        mCurrentTerm = nullptr;
    }
}

BiblicalTerm& BiblicalTermsXmlHandler::currentTerm(const common::String& tag) const {
    if (!mCurrentTerm) throwOutsideElement(tag, u"Term");
    return *mCurrentTerm;
}

} // namespace rizezivor
