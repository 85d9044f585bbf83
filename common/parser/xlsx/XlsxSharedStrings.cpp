/*
 * Looks up shared strings by position: get throws outside the list, while getFromIndex returns the
 * empty text.
 */
#include "common/parser/xlsx/XlsxSharedStrings.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <string>

namespace common {

const String& XlsxSharedStrings::get(int index) const {
    if (index < 0 || index >= size()) {
        throw IndexOutOfBoundsException("index " + std::to_string(index) + " outside the shared strings of size " +
                                        std::to_string(size()));
    }
    return mStrings[static_cast<std::size_t>(index)];
}

String XlsxSharedStrings::getFromIndex(const String& index) const {
    // The fallback -1 sends unreadable text into the same range test: with 3 strings, "2" gives
    // the last one and "3" the empty text.
    const int position = StringUtils::parseToInt(index, -1);
    if (position < 0 || position >= size()) return String(u"");
    return mStrings[static_cast<std::size_t>(position)];
}

} // namespace common
