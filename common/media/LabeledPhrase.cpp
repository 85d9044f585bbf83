/*
 * Cleans a phrase before it is kept; a null one becomes empty text.
 */
#include "common/media/LabeledPhrase.h"

#include "common/text/StringUtils.h"

namespace common {

void LabeledPhrase::setPhrase(const String& phrase) {
    const String text = StringUtils::nullToEmpty(phrase).trim();
    // Plain spaces can stand behind a leading no-break space, so both are skipped together.
    int start = 0;
    while (start < text.length() && (text[start] == u' ' || text[start] == u'\u00A0')) ++start;
    mPhrase = start == 0 ? text : text.substring(start);
}

} // namespace common
