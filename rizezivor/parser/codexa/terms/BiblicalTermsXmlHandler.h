#pragma once

#include "common/xml/XmlHandler.h"
#include "rizezivor/parser/codexa/terms/BiblicalTerms.h"

#include <memory>

namespace rizezivor {

/// Content handler of a term list: each "Term" element adds a term under its trimmed "Id";
/// "Language", "Transliteration" and "Verse" inside it fill that term. Names match exactly.
/// A term without "Id", or one of the three inner elements outside a term, ends the parse.
class BiblicalTermsXmlHandler : public common::XmlHandler {
public:
    BiblicalTermsXmlHandler() = default;

    void setBiblicalTerms(std::shared_ptr<BiblicalTerms> terms) { mTerms = std::move(terms); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    /// The term being read; an error when there is none.
    BiblicalTerm& currentTerm(const common::String& tag) const;

    std::shared_ptr<BiblicalTerms> mTerms;
    std::shared_ptr<BiblicalTerm> mCurrentTerm;
};

} // namespace rizezivor
