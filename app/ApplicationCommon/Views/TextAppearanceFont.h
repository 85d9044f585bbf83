#pragma once

#include "common/text/String.h"

#include <vector>

namespace common {
class Fonts;
}

namespace app {

/// What the text-appearance screen shows for one collection: its id, the family in use, the
/// families offered and the colour name the family names are drawn in.
class TextAppearanceFont {
public:
    TextAppearanceFont(common::String id, common::String selectedFontFamily, std::vector<common::String> fontFamilies,
                       common::String textColor)
        : id(std::move(id)),
          selectedFontFamily(std::move(selectedFontFamily)),
          fontFamilies(std::move(fontFamilies)),
          textColor(std::move(textColor)) {}

    /// The name shown for the family: the display name of its first font in the publication's
    /// list (compared exactly), else that font's name, else its family; empty for a family the
    /// publication does not have.
    static common::String getFontDisplayName(const common::Fonts& fonts, const common::String& fontName);

    common::String id;
    common::String selectedFontFamily;
    std::vector<common::String> fontFamilies;
    common::String textColor;
};

}  // namespace app
