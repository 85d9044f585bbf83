#pragma once

#include "common/config/font/Font.h"
#include "common/config/font/FontHandling.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

namespace common {

/// The fonts of a publication or of a font group, in list order (no duplicates check), and
/// the font handling that goes with them.
///
/// Families are compared exactly by the family queries (remove, renameFamily, the variant and
/// display-name lookups, getFamilyNames) and ignoring case by getFont, hasFontWithProperties,
/// sortVariantsForFamily and the font ordering.
class Fonts : public ObjectList<Font> {
public:
    Fonts() = default;
    /// A deep copy of the fonts; the font handling starts afresh.
    Fonts(const Fonts& other);
    Fonts& operator=(const Fonts& other) = delete;

    using ObjectList<Font>::add;
    Ptr add(const String& family);
    Ptr add(const String& family, int index);
    using ObjectList<Font>::remove;
    /// Removes every font of exactly this family; a blank family removes nothing.
    void remove(const String& family);
    void renameFamily(const String& oldFamily, const String& newFamily);

    Ptr getFirst() const { return isEmpty() ? nullptr : get(0); }
    bool hasFonts() const noexcept { return !isEmpty(); }

    /// The best face: the first font of the family, weight and style (an empty style matches
    /// "normal"), else of the family, else of the weight, else the first font; null only for
    /// an empty list. Null arguments count as the empty text.
    Ptr getFont(const String& family, const String& weight, const String& style) const;
    /// Some font passes the full test of getFont.
    bool hasFontWithProperties(const String& family, const String& weight, const String& style) const;

    /// The last font whose file name without folder equals the given font's, ignoring case.
    Ptr getMatchingFont(const Font& font) const;
    /// Every font of the other list has a matching font here.
    bool contains(const Fonts& other) const;

    int getNumFontVariantsForFamily(const String& family) const;
    bool hasFont(const String& family) const { return getNumFontVariantsForFamily(family) > 0; }
    /// The first font of exactly this family; null for none or a blank family.
    Ptr getFirstFontVariantForFamily(const String& family) const;
    bool hasFontFamily(const String& family) const { return getFirstFontVariantForFamily(family) != nullptr; }
    /// The display name of the family's first font; the empty text when there is none.
    String getDisplayNameForFamily(const String& family) const;
    /// Some family has two or more fonts.
    bool hasFontVariants() const;
    /// The distinct families in order of first appearance.
    StringList getFamilyNames() const;
    int getFamilyCount() const { return static_cast<int>(getFamilyNames().size()); }

    /// A stable sort by the font ordering.
    void sort();
    /// Gathers the fonts of the family (ignoring case), sorted, where the first of them stood.
    void sortVariantsForFamily(const String& family);

    /// Some font's file name without folder equals the given one's, ignoring case.
    bool hasFilename(const String& filename) const;

    FontHandling& getFontHandling() noexcept { return mFontHandling; }
    const FontHandling& getFontHandling() const noexcept { return mFontHandling; }

    /// Removes the last font until at most one remains.
    void removeAllExeceptFirst();

private:
    FontHandling mFontHandling;
};

} // namespace common
