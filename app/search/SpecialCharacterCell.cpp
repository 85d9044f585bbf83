/*
 * Splices a key's text into the query field's text and works out the new cursor.
 */
#include "search/SpecialCharacterCell.h"

#include <algorithm>

namespace app {

SpecialCharacterCell::Edit SpecialCharacterCell::insert(const common::String& text, int selectionStart,
                                                        int selectionEnd, const common::String& key) {
    const common::String field = text.isNull() ? common::String(u"") : text;
    const int length = field.length();
    // The two ends may come in either order: "abcd" with 3 and 1 gives start 1 and end 3, so the
    // key "x" makes "axd" with the cursor at 2.
    int start = std::clamp(std::min(selectionStart, selectionEnd), 0, length);
    int end = std::clamp(std::max(selectionStart, selectionEnd), 0, length);
    if (key.isNull() || key.isEmpty()) return Edit{field, end};
    common::String result = field.substring(0, start);
    result.append(key);
    result.append(field.substring(end));
    return Edit{result, start + key.length()};
}

}  // namespace app
