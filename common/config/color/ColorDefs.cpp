/*
 * Keeps a list of colour definitions with two name indexes and a per-theme cache of colour maps,
 * and resolves colour values through them. Appending extends the indexes in place, while
 * inserting, replacing, removing and reordering rebuild them, because position decides which
 * definition wins a name. A lookup tries the exact index, then the case-folded one. Resolution
 * asks the fallback list after this one and hands a name that no definition covers to the CSS
 * colour table.
 */
#include "common/config/color/ColorDefs.h"

#include "common/config/style/StyleGeneration.h"

#include "common/config/color/ColorUtils.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <unicode/stringoptions.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <vector>

namespace common {

namespace {

void requireDefinition(const ColorDefs::Ptr& definition) {
    if (!definition) throw NullPointerException("a colour definition list takes no null definition");
}

/// The full case folding that String::equalsIgnoreCase compares by: two names fold alike
/// exactly when they are equal ignoring case.
std::u16string folded(const String& name) {
    const std::u16string_view text = name.view();
    // For pure ASCII text, full case folding only turns A to Z into a to z, so this shortcut gives
    // the same key as ICU without the conversion.
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; })) {
        std::u16string lower(text);
        for (char16_t& c : lower) {
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 0x20);
        }
        return lower;
    }
    // This constructor only aliases the caller's text, and foldCase makes its own buffer before
    // writing. Folding can lengthen a text ("ß" becomes "ss"), so the length is read afterwards.
    icu::UnicodeString unicode(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
    unicode.foldCase(U_FOLD_CASE_DEFAULT);
    return std::u16string(reinterpret_cast<const char16_t*>(unicode.getBuffer()), static_cast<std::size_t>(unicode.length()));
}

} // namespace

ColorDefs::~ColorDefs() { StyleGeneration::advance(); }

ColorDefs& ColorDefs::operator=(const ColorDefs& other) {
    if (this == &other) return *this;
    // Copying first means that an exception while copying leaves this list as it was; the move
    // that follows cannot throw and also advances the count.
    ColorDefs copy(other);
    return *this = std::move(copy);
}

ColorDefs& ColorDefs::operator=(ColorDefs&& other) noexcept {
    mItems = std::move(other.mItems);
    mLookup = std::move(other.mLookup);
    mFoldedLookup = std::move(other.mFoldedLookup);
    mFallback = std::move(other.mFallback);
    mResolvedThemeColors = std::move(other.mResolvedThemeColors);
    mType = std::move(other.mType);
    StyleGeneration::advance();
    return *this;
}

std::shared_ptr<ColorDef> ColorDefs::add(const String& name) {
    auto definition = std::make_shared<ColorDef>(name);
    add(definition);
    return definition;
}

void ColorDefs::add(Ptr definition) {
    StyleGeneration::advance();
    requireDefinition(definition);
    ObjectList<ColorDef>::add(definition);
    enterInLookup(definition);
    mResolvedThemeColors.clear();
}

void ColorDefs::add(int index, Ptr definition) {
    requireDefinition(definition);
    ObjectList<ColorDef>::add(index, std::move(definition));
    // The new definition may now stand before another of the same name, which changes the winner
    // in the folded index, so a single new entry would not be enough.
    rebuildLookup();
}

void ColorDefs::set(int index, Ptr definition) {
    requireDefinition(definition);
    ObjectList<ColorDef>::set(index, std::move(definition));
    rebuildLookup();
}

ColorDefs::Ptr ColorDefs::removeAt(int index) {
    Ptr removed = ObjectList<ColorDef>::removeAt(index);
    rebuildLookup();
    return removed;
}

void ColorDefs::reorder(int from, int to) {
    ObjectList<ColorDef>::reorder(from, to);
    rebuildLookup();
}

void ColorDefs::clear() {
    StyleGeneration::advance();
    ObjectList<ColorDef>::clear();
    mLookup.clear();
    mFoldedLookup.clear();
    mResolvedThemeColors.clear();
}

ColorDefs::Ptr ColorDefs::getFromName(const String& name) const {
    if (StringUtils::isBlank(name)) return nullptr;
    // With "Blue" and then "BLUE" in the list, each is found by its exact name, while "blue" gets
    // "Blue" from the folded index.
    if (auto found = mLookup.find(name); found != mLookup.end()) return found->second;
    // Else the first definition in list order whose name equals it ignoring case.
    if (auto found = mFoldedLookup.find(folded(name)); found != mFoldedLookup.end()) return found->second;
    return nullptr;
}

void ColorDefs::setFallback(std::shared_ptr<const ColorDefs> fallback) {
    StyleGeneration::advance();
    mFallback = std::move(fallback);
    mResolvedThemeColors.clear();
}

ColorDefs::Ptr ColorDefs::getFromNameForResolving(const String& name) const {
    if (Ptr own = getFromName(name)) return own;
    // The fallback is asked for its own definitions only, not for those of a further fallback, so
    // the search ends after two lists.
    return mFallback ? mFallback->getFromName(name) : nullptr;
}

String ColorDefs::getColorStringFromName(const String& name, const String& theme) const {
    auto definition = getFromName(name);
    return definition ? definition->getColorString(theme) : String(u"");
}

void ColorDefs::removeUnusedColorDefs(const std::unordered_set<String>& usedNames) {
    // Erasing from the items directly avoids the rebuild that removeAt does for each definition.
    // One rebuild follows, or none when nothing was removed, and then the cache stays filled.
    auto removed = std::erase_if(mItems, [&usedNames](const Ptr& definition) {
        return usedNames.find(definition->getName()) == usedNames.end();
    });
    if (removed > 0) rebuildLookup();
}

// Every change that reorders or replaces definitions ends here, which moves the count on.
void ColorDefs::rebuildLookup() {
    StyleGeneration::advance();
    mLookup.clear();
    mFoldedLookup.clear();
    for (const auto& definition : mItems) enterInLookup(definition);
    mResolvedThemeColors.clear();
}

void ColorDefs::enterInLookup(const Ptr& definition) {
    // The exact index keeps the last definition entered under a name and the folded index the
    // first. Both hold only if definitions are entered in list order.
    mLookup.insert_or_assign(definition->getName(), definition);
    if (!definition->getName().isNull()) mFoldedLookup.try_emplace(folded(definition->getName()), definition);
}

std::shared_ptr<const ColorDefs::ColorMap> ColorDefs::getResolvedColorMap(const String& theme) const {
    if (StringUtils::isBlank(theme)) return std::make_shared<const ColorMap>();
    if (auto cached = mResolvedThemeColors.find(theme); cached != mResolvedThemeColors.end()) {
        return cached->second;
    }
    auto colors = std::make_shared<ColorMap>();
    for (const auto& definition : mItems) {
        if (StringUtils::isBlank(definition->getName())) continue;
        // The value goes one level deep: a colour that names another definition stays a name in
        // this map.
        colors->insert_or_assign(definition->getName(), definition->getColorString(theme));
    }
    // The fallback's colours fill in names the list lacks (read directly: its own cache would be
    // shared between lists).
    if (mFallback) {
        for (const auto& definition : mFallback->mItems) {
            if (StringUtils::isBlank(definition->getName())) continue;
            colors->try_emplace(definition->getName(), definition->getColorString(theme));
        }
    }
    // Emptying the cache drops only its own reference, so a caller still holding this map keeps it
    // unchanged.
    mResolvedThemeColors.emplace(theme, colors);
    return colors;
}

String ColorDefs::resolveColorToHex(const String& value, const String& theme) const {
    if (StringUtils::isBlank(value)) return value;

    String color = value;
    std::vector<String> followed; // chains are short; a linear check beats hashing here
    while (!color.startsWith(u"#")) {
        auto definition = getFromNameForResolving(color);
        if (!definition) break;
        // Definitions that name each other in a circle have no colour.
        if (std::find(followed.begin(), followed.end(), color) != followed.end()) return String(u"");
        followed.push_back(color);

        String next = definition->getColorString(theme);
        // A definition whose colour repeats its own name stops the chain at that name.
        bool followAgain = !next.startsWith(u"#") && next != color;
        color = std::move(next);
        if (!followAgain) break;
    }
    // An empty colour from the last definition also arrives here and stays empty.
    if (!color.startsWith(u"#")) color = ColorUtils::htmlColorNameToHexColor(color);
    return color;
}

} // namespace common
