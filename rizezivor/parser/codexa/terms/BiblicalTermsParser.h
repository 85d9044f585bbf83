#pragma once

#include "common/xml/XmlParser.h"
#include "rizezivor/parser/codexa/terms/BiblicalTerms.h"

#include <memory>

namespace rizezivor {

/// Reader of the editor's term list (or a project's own list) into a `BiblicalTerms`.
/// Give it the list with setBiblicalTerms, then parse with parseFile or parseString; terms
/// are appended in file order and those read before a failure stay.
class BiblicalTermsParser : public common::XmlParser {
public:
    BiblicalTermsParser() = default;

    void setBiblicalTerms(std::shared_ptr<BiblicalTerms> terms) { mTerms = std::move(terms); }
    const std::shared_ptr<BiblicalTerms>& getBiblicalTerms() const noexcept { return mTerms; }
    /// The same list as getBiblicalTerms, under the getter name the other term readers share.
    const std::shared_ptr<BiblicalTerms>& getTermRenderings() const noexcept { return mTerms; }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<BiblicalTerms> mTerms;
};

} // namespace rizezivor
