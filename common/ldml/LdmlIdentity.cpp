/*
 * Builds the locale identifier from the stored subtags; each later subtag brings its own hyphen,
 * so "sr" and "Latn" without a territory give "sr-Latn".
 */
#include "common/ldml/LdmlIdentity.h"

#include "common/text/StringUtils.h"

namespace common {

String LdmlIdentity::getLocaleIdentifier() const {
    String identifier(u"");
    if (StringUtils::isNotBlank(mLanguage)) identifier = mLanguage;
    for (const String* subtag : {&mScript, &mTerritory, &mVariant}) {
        if (StringUtils::isNotBlank(*subtag)) identifier.append(u'-').append(*subtag);
    }
    return identifier;
}

} // namespace common
