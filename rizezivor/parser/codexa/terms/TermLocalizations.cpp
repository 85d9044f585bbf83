/*
 * Files the new entry under its id first and sets the gloss afterwards, through the same shared
 * object the list holds.
 */
#include "rizezivor/parser/codexa/terms/TermLocalizations.h"

namespace rizezivor {

std::shared_ptr<TermLocalization> TermLocalizations::add(const common::String& id, const common::String& gloss) {
    auto localization = addNew(id);
    localization->setGloss(gloss);
    return localization;
}

} // namespace rizezivor
