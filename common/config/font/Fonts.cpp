/*
 * Keeps an ordered list of shared fonts and answers questions about its families, faces and file
 * names by scanning it from the front. List order therefore matters: it settles which of several
 * equal candidates is returned, and sorting or inserting can change the answers. Lookups hand out
 * the stored pointers, so a caller that edits a result edits the list's own font. The full face
 * test is shared by getFont, which falls back to looser tests, and hasFontWithProperties, which
 * does not.
 */
#include "common/config/font/Fonts.h"

#include "common/config/PropertyName.h"
#include "common/config/font/FontCompare.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace common {

namespace {

// Tests family, weight and style as text, ignoring case, so a request for "700" does not match a
// font stored as "bold". Only an empty style is lenient: a request for "normal" fails on a font
// that has no style property, while an empty one accepts it.
bool isFullMatch(const Font& font, const String& family, const String& weight, const String& style) {
    if (!family.equalsIgnoreCase(font.getFamily())) return false;
    // An absent weight equals no text, the empty one included.
    const String fontWeight = font.getPropertyValue(PropertyName::FONT_WEIGHT);
    if (fontWeight.isNull() || !weight.equalsIgnoreCase(fontWeight)) return false;
    const String fontStyle = font.getPropertyValue(PropertyName::FONT_STYLE);
    if (!fontStyle.isNull() && style.equalsIgnoreCase(fontStyle)) return true;
    // An empty style asks for an upright face; a font without a style counts as one.
    return style.isEmpty() && (fontStyle.isNull() || fontStyle == Font::NORMAL_STYLE);
}

bool hasWeight(const Font& font, const String& weight) {
    const String fontWeight = font.getPropertyValue(PropertyName::FONT_WEIGHT);
    return !fontWeight.isNull() && weight.equalsIgnoreCase(fontWeight);
}

} // namespace

Fonts::Fonts(const Fonts& other) : ObjectList<Font>() {
    // Each font is cloned instead of sharing its pointer, so editing a face in the copy leaves the
    // source list unchanged.
    for (const auto& font : other) ObjectList<Font>::add(std::make_shared<Font>(*font));
}

Fonts::Ptr Fonts::add(const String& family) {
    auto font = std::make_shared<Font>(family);
    ObjectList<Font>::add(font);
    return font;
}

Fonts::Ptr Fonts::add(const String& family, int index) {
    auto font = std::make_shared<Font>(family);
    ObjectList<Font>::add(index, font);
    return font;
}

void Fonts::remove(const String& family) {
    if (StringUtils::isBlank(family)) return;
    // Runs from the end because a removal shifts the later fonts down, which would make a forward
    // loop skip one.
    for (int i = size() - 1; i >= 0; --i) {
        if (mItems[static_cast<std::size_t>(i)]->getFamily() == family) removeAt(i);
    }
}

void Fonts::renameFamily(const String& oldFamily, const String& newFamily) {
    for (const auto& font : mItems) {
        if (font->getFamily() == oldFamily) font->setFamily(newFamily);
    }
}

// Each pass covers the whole list before the next, looser one starts. With A normal and B bold, a
// request for A bold gives A normal, because family outranks weight; a request for C bold finds no
// family and gives B.
Fonts::Ptr Fonts::getFont(const String& family, const String& weight, const String& style) const {
    const String familyText = StringUtils::nullToEmpty(family);
    const String weightText = StringUtils::nullToEmpty(weight);
    const String styleText = StringUtils::nullToEmpty(style);
    for (const auto& font : mItems) {
        if (isFullMatch(*font, familyText, weightText, styleText)) return font;
    }
    for (const auto& font : mItems) {
        if (familyText.equalsIgnoreCase(font->getFamily())) return font;
    }
    for (const auto& font : mItems) {
        if (hasWeight(*font, weightText)) return font;
    }
    return getFirst();
}

bool Fonts::hasFontWithProperties(const String& family, const String& weight, const String& style) const {
    const String weightText = StringUtils::nullToEmpty(weight);
    const String styleText = StringUtils::nullToEmpty(style);
    return std::any_of(mItems.begin(), mItems.end(),
                       [&](const Ptr& font) { return isFullMatch(*font, family, weightText, styleText); });
}

Fonts::Ptr Fonts::getMatchingFont(const Font& font) const {
    const String wanted = StringUtils::filenameWithoutPath(font.getFilename());
    Ptr match;
    for (const auto& candidate : mItems) {
        // There is no early exit, so a later font with the same file name replaces an earlier
        // match. Folders are ignored: "a/X.ttf" matches "b/x.TTF".
        if (StringUtils::filenameWithoutPath(candidate->getFilename()).equalsIgnoreCase(wanted)) match = candidate;
    }
    return match;
}

// An empty other list counts as contained. Several of its fonts may match the same font here, so
// this does not compare sizes.
bool Fonts::contains(const Fonts& other) const {
    return std::all_of(other.begin(), other.end(), [this](const Ptr& font) { return getMatchingFont(*font) != nullptr; });
}

// A blank family is not rejected here, unlike in getFirstFontVariantForFamily, so fonts whose
// family is empty are counted when the empty text is asked for.
int Fonts::getNumFontVariantsForFamily(const String& family) const {
    return static_cast<int>(
        std::count_if(mItems.begin(), mItems.end(), [&family](const Ptr& font) { return font->getFamily() == family; }));
}

Fonts::Ptr Fonts::getFirstFontVariantForFamily(const String& family) const {
    if (StringUtils::isBlank(family)) return nullptr;
    for (const auto& font : mItems) {
        if (font->getFamily() == family) return font;
    }
    return nullptr;
}

String Fonts::getDisplayNameForFamily(const String& family) const {
    for (const auto& font : mItems) {
        if (font->getFamily() == family) return font->getDisplayName();
    }
    return String(u"");
}

bool Fonts::hasFontVariants() const {
    std::unordered_map<String, int> counts;
    for (const auto& font : mItems) {
        // A new family's count starts at zero, so its second font makes it 2 and ends the scan.
        // Families that differ only in case are counted apart.
        if (++counts[font->getFamily()] >= 2) return true;
    }
    return false;
}

StringList Fonts::getFamilyNames() const {
    StringList names;
    std::unordered_set<String> seen;
    for (const auto& font : mItems) {
        // The set only detects repeats; the names come from the list, which keeps their order of
        // first appearance.
        if (seen.insert(font->getFamily()).second) names.push_back(font->getFamily());
    }
    return names;
}

void Fonts::sort() {
    // Fonts that compare as equal, such as two bold upright faces of one family, keep their
    // relative order.
    std::stable_sort(mItems.begin(), mItems.end(),
                     [](const Ptr& a, const Ptr& b) { return FontCompare()(*a, *b); });
}

// Splits the list into the family's fonts and the rest, sorts the former and puts them back as one
// block. For A, B bold, C, B regular the first B is at index 1 and the rest is A, C, so the result
// is A, B regular, B bold, C.
void Fonts::sortVariantsForFamily(const String& family) {
    std::vector<Ptr> variants;
    std::vector<Ptr> others;
    int firstIndex = -1;
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        if (family.equalsIgnoreCase(mItems[i]->getFamily())) {
            if (firstIndex < 0) firstIndex = static_cast<int>(i);
            variants.push_back(mItems[i]);
        } else {
            others.push_back(mItems[i]);
        }
    }
    // With no variant or a single one the list is already right; this also ensures that firstIndex
    // is not -1 below.
    if (variants.size() < 2) return;
    std::stable_sort(variants.begin(), variants.end(),
                     [](const Ptr& a, const Ptr& b) { return FontCompare()(*a, *b); });
    // All fonts before the first variant went into others, so firstIndex is at most its size and
    // still marks the same place.
    others.insert(others.begin() + firstIndex, variants.begin(), variants.end());
    mItems = std::move(others);
}

bool Fonts::hasFilename(const String& filename) const {
    const String wanted = StringUtils::filenameWithoutPath(filename);
    return std::any_of(mItems.begin(), mItems.end(), [&wanted](const Ptr& font) {
        return StringUtils::filenameWithoutPath(font->getFilename()).equalsIgnoreCase(wanted);
    });
}

// Removing from the end leaves the first font in place; an empty list is left as it is.
void Fonts::removeAllExeceptFirst() {
    while (size() > 1) removeAt(size() - 1);
}

} // namespace common
