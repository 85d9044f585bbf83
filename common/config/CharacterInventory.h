#pragma once

#include "common/config/CharacterInfo.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace common {

/// Which characters a body of text uses and how often: one entry per code point, owned by the
/// inventory. Every list it gives is sorted, so the order of the map never shows.
class CharacterInventory {
public:
    using CharacterInfoPtr = std::shared_ptr<CharacterInfo>;

    /// Orders entries by code point.
    class CharacterInfoComparator {
    public:
        /// 1, -1 or 0 as a's code point is greater than, smaller than or equal to b's.
        static int compare(const CharacterInfo& a, const CharacterInfo& b) noexcept;
        bool operator()(const CharacterInfoPtr& a, const CharacterInfoPtr& b) const noexcept {
            return compare(*a, *b) < 0;
        }
    };

    CharacterInventory() = default;

    /// Counts every code point of the text: a surrogate pair as one, a lone surrogate as
    /// itself, spaces and marks included. Nothing for a blank text.
    void addCharsFromString(const String& text);
    /// Increments the code point's entry, or creates it with the text and the count 1.
    void addChar(std::int32_t codePoint, const String& character);
    /// Adds the other inventory's counts; entries new here are copies, never shared.
    void addFromCharacterInventory(const CharacterInventory& other);

    /// The characters of all entries in ordinal order of their UTF-16 units.
    StringList getAllCharacters() const;
    /// The characters whose code point is lower case, in ordinal order of their UTF-16 units.
    StringList getLowerCaseCharacters() const;
    /// All entries (the objects themselves) by ascending code point.
    std::vector<CharacterInfoPtr> getCharacterInfoList() const;
    bool hasCharacter(std::int32_t codePoint) const { return mEntries.count(codePoint) > 0; }
    /// The entry of the code point; null when there is none.
    CharacterInfoPtr get(std::int32_t codePoint) const;

    int size() const noexcept { return static_cast<int>(mEntries.size()); }
    bool isEmpty() const noexcept { return mEntries.empty(); }

private:
    std::unordered_map<std::int32_t, CharacterInfoPtr> mEntries;
};

} // namespace common
