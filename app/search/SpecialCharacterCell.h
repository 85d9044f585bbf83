#pragma once

#include "common/text/String.h"

namespace app {

/// One special-character key: its text goes into the query field at the cursor, in place of
/// the selection when there is one.
class SpecialCharacterCell {
public:
    struct Edit {
        common::String text;
        /// Where the cursor stands after the inserted text, in UTF-16 units.
        int cursor = 0;
    };
    /// The field's text after the key text went in between `selectionStart` and
    /// `selectionEnd` (equal: no selection), clamped to the text; an empty key changes nothing.
    static Edit insert(const common::String& text, int selectionStart, int selectionEnd, const common::String& key);
};

}  // namespace app
