#pragma once

#include "common/xml/XmlHandler.h"
#include "rizezivor/parser/codexa/terms/TermLocalizations.h"

#include <memory>

namespace rizezivor {

/// Content handler of a term-list localization: each "Localization" element adds an entry
/// under its trimmed "Id" and "Gloss"; its text, trimmed, is the definition, except that a
/// text of "-" means no definition. A localization without "Id" or "Gloss" ends the parse.
class TermLocalizationsXmlHandler : public common::XmlHandler {
public:
    TermLocalizationsXmlHandler() = default;

    void setLocalizations(std::shared_ptr<TermLocalizations> localizations) {
        mLocalizations = std::move(localizations);
    }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::shared_ptr<TermLocalizations> mLocalizations;
    std::shared_ptr<TermLocalization> mCurrentLocalization;
};

} // namespace rizezivor
