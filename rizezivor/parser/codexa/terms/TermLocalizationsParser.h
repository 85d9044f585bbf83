#pragma once

#include "common/xml/XmlParser.h"
#include "rizezivor/parser/codexa/terms/TermLocalizations.h"

#include <memory>

namespace rizezivor {

/// Reader of a localization of the term list into a `TermLocalizations`. Give it the list with
/// setLocalizations, then parse with parseFile or parseString; entries read before a failure
/// stay.
class TermLocalizationsParser : public common::XmlParser {
public:
    TermLocalizationsParser() = default;

    void setLocalizations(std::shared_ptr<TermLocalizations> localizations) {
        mLocalizations = std::move(localizations);
    }
    const std::shared_ptr<TermLocalizations>& getLocalizations() const noexcept { return mLocalizations; }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<TermLocalizations> mLocalizations;
};

} // namespace rizezivor
