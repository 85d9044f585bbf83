/*
 * Creates an entry with an empty element list, and derives the keyword form that looser matching
 * uses.
 */
#include "rizezivor/library/GlossaryEntry.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

GlossaryEntry::GlossaryEntry(const common::String& keyword)
    : mKeyword(keyword), mElements(std::make_shared<Elements>()) {}

common::String GlossaryEntry::getKeywordWithoutEndPunctuation() const {
    if (mKeyword.isNull()) return mKeyword;
    // Trimming comes second, so "Ark :" becomes "Ark".
    return common::StringUtils::removeEndPunctuation(mKeyword).trim();
}

} // namespace rizezivor
