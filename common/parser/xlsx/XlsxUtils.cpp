/*
 * Converts column letters to numbers and tidies package paths, both treating null as empty text.
 */
#include "common/parser/xlsx/XlsxUtils.h"

#include "common/text/StringUtils.h"

#include <limits>

namespace common {

int32_t XlsxUtils::columnLettersToIndex(const String& letters) {
    const String upper = StringUtils::nullToEmpty(letters).toUpperCase();
    int64_t column = 0;
    for (char16_t c : upper) {
        if (c < u'A' || c > u'Z') continue;
        // Base 26 with digits 1 to 26 and no zero: "AB" gives 1, then 1 * 26 + 2 = 28.
        column = column * 26 + (c - u'A' + 1);
        // Testing after each letter keeps the 64-bit value far from overflow in the next
        // multiplication.
        if (column > std::numeric_limits<int32_t>::max()) return 0;
    }
    return static_cast<int32_t>(column);
}

String XlsxUtils::normaliseZipPath(const String& path) {
    const String slashed = StringUtils::nullToEmpty(path).replace(u'\\', u'/');
    StringList kept;
    for (const String& piece : StringUtils::split(slashed, u'/')) {
        if (StringUtils::isBlank(piece) || piece == u".") continue;
        if (piece == u"..") {
            // "xl/../../a" ends here: the first ".." removes "xl" and the second finds nothing to
            // remove.
            if (kept.empty()) return String();
            kept.pop_back();
        } else {
            kept.push_back(piece);
        }
    }
    return StringUtils::joinStrings(kept, String(u"/"));
}

} // namespace common
