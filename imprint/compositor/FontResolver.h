#pragma once

#include "common/text/String.h"

namespace imprint {

/// Which font families exist. fontconfig always offers some font for any name, so a family
/// exists only when the font it resolves to carries that family name, or a name the font
/// configuration declares as its same-metric stand-in (as "Helvetica" is bound to a URW sans).
/// Any thread.
class FontResolver {
public:
    static bool familyExists(const common::String& family);
    /// The family the system draws its interface with, for the bold and regular fallbacks.
    static common::String systemFamily();

private:
    static bool askFontconfig(const common::String& family);
};

}  // namespace imprint
