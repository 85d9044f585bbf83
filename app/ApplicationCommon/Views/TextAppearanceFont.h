#pragma once

#include "common/text/String.h"

#include <vector>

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

    common::String id;
    common::String selectedFontFamily;
    std::vector<common::String> fontFamilies;
    common::String textColor;
};

}  // namespace app
