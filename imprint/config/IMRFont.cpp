/*
 * Stores a font's three values as given, without checking that the family or file exists.
 */
#include "imprint/config/IMRFont.h"

namespace imprint {

IMRFont::IMRFont(common::String title, common::String fontFamily, std::optional<common::String> fileName)
    : mTitle(std::move(title)), mFontFamily(std::move(fontFamily)), mFileName(std::move(fileName)) {}

}  // namespace imprint
