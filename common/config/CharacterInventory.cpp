/*
 * Counts the characters of texts by code point in a hash map. Text is split into code points, with
 * surrogate pairs joined, and each one goes through addChar, which creates an entry or raises its
 * count; whole inventories can be merged in the same way. The map has no useful order, so each
 * method that returns a list copies out what it needs and sorts it. Text lists are sorted by the
 * characters themselves and the entry list by code point, and these two orders can differ above
 * U+FFFF.
 */
#include "common/config/CharacterInventory.h"

#include "common/text/StringUtils.h"

#include <algorithm>

namespace common {

namespace {

// Lead units (D800 to DBFF) and trail units (DC00 to DFFF) are separate ranges, so one unit is
// enough to tell which half of a pair it can be.
bool isLeadSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isTrailSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

} // namespace

// Compares instead of subtracting, so no pair of code point values can overflow.
int CharacterInventory::CharacterInfoComparator::compare(const CharacterInfo& a, const CharacterInfo& b) noexcept {
    if (a.getCodePoint() > b.getCodePoint()) return 1;
    if (a.getCodePoint() < b.getCodePoint()) return -1;
    return 0;
}

void CharacterInventory::addCharsFromString(const String& text) {
    // A text of nothing but blanks adds no entries, yet blanks inside a text with other characters
    // are counted: "a b" adds three entries, one of them for the space.
    if (StringUtils::isBlank(text)) return;
    const std::u16string_view units = text.view();
    std::size_t i = 0;
    while (i < units.size()) {
        const char16_t unit = units[i];
        // The bounds test must come before the look at the next unit, since a lead surrogate can
        // be the last unit of the text. A lead without a trail falls to the other branch and is
        // counted as itself.
        if (isLeadSurrogate(unit) && i + 1 < units.size() && isTrailSurrogate(units[i + 1])) {
            // Each half carries 10 bits, and the pair counts from 0x10000. For D83D DE00: 0x3D
            // shifted left by 10 is 0xF400, the trail gives 0x200, and 0x10000 + 0xF400 + 0x200 is
            // 0x1F600.
            const std::int32_t codePoint = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            addChar(codePoint, String(units.data() + i, 2));
            i += 2;
        } else {
            addChar(unit, String(units.data() + i, 1));
            i += 1;
        }
    }
}

// The character text matters only when the entry is created; for a code point already present it
// is ignored and the first text stays.
void CharacterInventory::addChar(std::int32_t codePoint, const String& character) {
    // One lookup both finds and inserts. A new entry starts as a null pointer and has to be filled
    // at once, because the other methods dereference entries without a test.
    auto [entry, created] = mEntries.try_emplace(codePoint);
    if (created) {
        entry->second = std::make_shared<CharacterInfo>(codePoint, character);
    } else {
        entry->second->incCount();
    }
}

void CharacterInventory::addFromCharacterInventory(const CharacterInventory& other) {
    // Adding an inventory to itself doubles every count, so 3 becomes 6, and no entry is created.
    if (&other == this) {
        for (auto& [codePoint, info] : mEntries) info->setCount(info->getCount() * 2);
        return;
    }
    for (const auto& [codePoint, info] : other.mEntries) {
        auto [entry, created] = mEntries.try_emplace(codePoint);
        if (created) {
            // A new object keeps later counting in one inventory from changing the other. The
            // constructor sets the count to 1, so the real count is copied after it; the
            // directionality is worked out from the code point again, not taken from the source
            // entry.
            entry->second = std::make_shared<CharacterInfo>(codePoint, info->getChar());
            entry->second->setCount(info->getCount());
        } else {
            entry->second->setCount(entry->second->getCount() + info->getCount());
        }
    }
}

StringList CharacterInventory::getAllCharacters() const {
    StringList characters;
    characters.reserve(mEntries.size());
    for (const auto& [codePoint, info] : mEntries) characters.push_back(info->getChar());
    // Sorting by UTF-16 units puts U+1F600, which starts with D83D, before U+FFFD, although its
    // code point is greater.
    std::sort(characters.begin(), characters.end());
    return characters;
}

StringList CharacterInventory::getLowerCaseCharacters() const {
    StringList characters;
    // No space is reserved here because the number of lower-case entries isn't known before the
    // loop.
    for (const auto& [codePoint, info] : mEntries) {
        if (info->isLowerCase()) characters.push_back(info->getChar());
    }
    std::sort(characters.begin(), characters.end());
    return characters;
}

// The pointers are shared with the map, so a change made through the list, such as setCount,
// changes the inventory. The vector itself is a separate copy, and sorting it leaves the map
// alone.
std::vector<CharacterInventory::CharacterInfoPtr> CharacterInventory::getCharacterInfoList() const {
    std::vector<CharacterInfoPtr> entries;
    entries.reserve(mEntries.size());
    for (const auto& [codePoint, info] : mEntries) entries.push_back(info);
    std::sort(entries.begin(), entries.end(), CharacterInfoComparator());
    return entries;
}

// Uses find so that asking for an absent code point creates no entry. The result is the
// inventory's own object, not a copy.
CharacterInventory::CharacterInfoPtr CharacterInventory::get(std::int32_t codePoint) const {
    auto found = mEntries.find(codePoint);
    return found == mEntries.end() ? nullptr : found->second;
}

} // namespace common

