/*
 * Defines the marker kinds as an enumeration with texts, and a compact set of them. A kind stands
 * in three places that must agree: its row in kEntries, its declaration in the class and its
 * numbered definition below the class. The set uses a kind's ordinal as its bit position, so a
 * kind named in the marker table ends up as one bit that Marker and Markers test later.
 */
#pragma once

#include "common/lang/TextEnum.h"

#include <bitset>
#include <cstddef>

namespace rizezivor {

/// The kinds by which SFM/USFM markers are classified; a marker carries a set of them.
/// The text of each constant is its own name.
class SfmMarkerType : public common::TextEnum<SfmMarkerType> {
    // A new kind goes at the end of kEntries with the next number, 36; a row put in the middle
    // would shift the later rows away from their numbers.
    KAV_TEXT_ENUM(SfmMarkerType)
    static constexpr common::EnumEntry kEntries[] = {
        {"BLANK_LINE", u"BLANK_LINE"},
        {"BLOCK", u"BLOCK"},
        {"BOOK_HEADER", u"BOOK_HEADER"},
        {"CHAPTER_NUMBER", u"CHAPTER_NUMBER"},
        {"CHAPTER_CHARACTER", u"CHAPTER_CHARACTER"},
        {"CHAPTER_LABEL", u"CHAPTER_LABEL"},
        {"CHARACTER_STYLING", u"CHARACTER_STYLING"},
        {"COMMENT", u"COMMENT"},
        {"CROSS_REF", u"CROSS_REF"},
        {"ENDING", u"ENDING"},
        {"FOOTNOTE", u"FOOTNOTE"},
        {"GLOSSARY", u"GLOSSARY"},
        {"ID", u"ID"},
        {"ILLUSTRATION", u"ILLUSTRATION"},
        {"INLINE", u"INLINE"},
        {"INTRODUCTION", u"INTRODUCTION"},
        {"INVISIBLE", u"INVISIBLE"},
        {"LINK", u"LINK"},
        {"LIST", u"LIST"},
        {"LIST_ITEM", u"LIST_ITEM"},
        {"LIST_ITEM_SETTINGS", u"LIST_ITEM_SETTINGS"},
        {"MAJOR_TITLE", u"MAJOR_TITLE"},
        {"NOTES", u"NOTES"},
        {"PARAGRAPH", u"PARAGRAPH"},
        {"POETRY", u"POETRY"},
        {"REFERENCE", u"REFERENCE"},
        {"RUBY", u"RUBY"},
        {"SIDEBAR", u"SIDEBAR"},
        {"SPECIAL_TEXT", u"SPECIAL_TEXT"},
        {"SECTION_HEADING", u"SECTION_HEADING"},
        {"TABLE", u"TABLE"},
        {"VERSE_NUMBER", u"VERSE_NUMBER"},
        {"HORIZONTAL_LINE", u"HORIZONTAL_LINE"},
        {"STORY", u"STORY"},
        {"QUIZ", u"QUIZ"},
        {"VIDEO", u"VIDEO"},
    };
    // Declared const here and defined below, because a class is incomplete inside its own body and
    // cannot hold a constexpr member of its own type.
    static const SfmMarkerType BLANK_LINE;
    static const SfmMarkerType BLOCK;
    static const SfmMarkerType BOOK_HEADER;
    static const SfmMarkerType CHAPTER_NUMBER;
    static const SfmMarkerType CHAPTER_CHARACTER;
    static const SfmMarkerType CHAPTER_LABEL;
    static const SfmMarkerType CHARACTER_STYLING;
    static const SfmMarkerType COMMENT;
    static const SfmMarkerType CROSS_REF;
    static const SfmMarkerType ENDING;
    static const SfmMarkerType FOOTNOTE;
    static const SfmMarkerType GLOSSARY;
    static const SfmMarkerType ID;
    static const SfmMarkerType ILLUSTRATION;
    // When a marker has a kinds set, this kind alone decides Marker::isInline, so ResourceParser
    // keeps a line that opens with such a marker whole as text.
    static const SfmMarkerType INLINE;
    static const SfmMarkerType INTRODUCTION;
    static const SfmMarkerType INVISIBLE;
    static const SfmMarkerType LINK;
    static const SfmMarkerType LIST;
    static const SfmMarkerType LIST_ITEM;
    static const SfmMarkerType LIST_ITEM_SETTINGS;
    static const SfmMarkerType MAJOR_TITLE;
    static const SfmMarkerType NOTES;
    static const SfmMarkerType PARAGRAPH;
    static const SfmMarkerType POETRY;
    static const SfmMarkerType REFERENCE;
    static const SfmMarkerType RUBY;
    static const SfmMarkerType SIDEBAR;
    static const SfmMarkerType SPECIAL_TEXT;
    static const SfmMarkerType SECTION_HEADING;
    static const SfmMarkerType TABLE;
    static const SfmMarkerType VERSE_NUMBER;
    static const SfmMarkerType HORIZONTAL_LINE;
    static const SfmMarkerType STORY;
    static const SfmMarkerType QUIZ;
    static const SfmMarkerType VIDEO;

    /// The constant whose text equals `text` exactly; an invalid-argument error otherwise.
    static SfmMarkerType valueOf(const common::String& text);
};

// The number is the place of the kind's row in kEntries, counted from 0: INLINE has 14 and stands
// in the fifteenth row. The inline keyword lets many source files include these definitions
// without a clash at link time.
inline constexpr SfmMarkerType SfmMarkerType::BLANK_LINE{0};
inline constexpr SfmMarkerType SfmMarkerType::BLOCK{1};
inline constexpr SfmMarkerType SfmMarkerType::BOOK_HEADER{2};
inline constexpr SfmMarkerType SfmMarkerType::CHAPTER_NUMBER{3};
inline constexpr SfmMarkerType SfmMarkerType::CHAPTER_CHARACTER{4};
inline constexpr SfmMarkerType SfmMarkerType::CHAPTER_LABEL{5};
inline constexpr SfmMarkerType SfmMarkerType::CHARACTER_STYLING{6};
inline constexpr SfmMarkerType SfmMarkerType::COMMENT{7};
inline constexpr SfmMarkerType SfmMarkerType::CROSS_REF{8};
inline constexpr SfmMarkerType SfmMarkerType::ENDING{9};
inline constexpr SfmMarkerType SfmMarkerType::FOOTNOTE{10};
inline constexpr SfmMarkerType SfmMarkerType::GLOSSARY{11};
inline constexpr SfmMarkerType SfmMarkerType::ID{12};
inline constexpr SfmMarkerType SfmMarkerType::ILLUSTRATION{13};
inline constexpr SfmMarkerType SfmMarkerType::INLINE{14};
inline constexpr SfmMarkerType SfmMarkerType::INTRODUCTION{15};
inline constexpr SfmMarkerType SfmMarkerType::INVISIBLE{16};
inline constexpr SfmMarkerType SfmMarkerType::LINK{17};
inline constexpr SfmMarkerType SfmMarkerType::LIST{18};
inline constexpr SfmMarkerType SfmMarkerType::LIST_ITEM{19};
inline constexpr SfmMarkerType SfmMarkerType::LIST_ITEM_SETTINGS{20};
inline constexpr SfmMarkerType SfmMarkerType::MAJOR_TITLE{21};
inline constexpr SfmMarkerType SfmMarkerType::NOTES{22};
inline constexpr SfmMarkerType SfmMarkerType::PARAGRAPH{23};
inline constexpr SfmMarkerType SfmMarkerType::POETRY{24};
inline constexpr SfmMarkerType SfmMarkerType::REFERENCE{25};
inline constexpr SfmMarkerType SfmMarkerType::RUBY{26};
inline constexpr SfmMarkerType SfmMarkerType::SIDEBAR{27};
inline constexpr SfmMarkerType SfmMarkerType::SPECIAL_TEXT{28};
inline constexpr SfmMarkerType SfmMarkerType::SECTION_HEADING{29};
inline constexpr SfmMarkerType SfmMarkerType::TABLE{30};
inline constexpr SfmMarkerType SfmMarkerType::VERSE_NUMBER{31};
// From here on the numbers pass 31, so a 32-bit mask would not hold the set.
inline constexpr SfmMarkerType SfmMarkerType::HORIZONTAL_LINE{32};
inline constexpr SfmMarkerType SfmMarkerType::STORY{33};
inline constexpr SfmMarkerType SfmMarkerType::QUIZ{34};
inline constexpr SfmMarkerType SfmMarkerType::VIDEO{35};

/// A set of marker kinds (empty when the marker has no kind).
class SfmMarkerTypeSet {
public:
    // The empty set is also what Marker::getMarkerTypes gives for a null marker or one without
    // kinds, so callers cannot tell these cases apart.
    SfmMarkerTypeSet() = default;
    SfmMarkerTypeSet(std::initializer_list<SfmMarkerType> types) {
        for (const auto& type : types) add(type);
    }

    // Adding a kind twice changes nothing, so a table cell naming INLINE twice still gives size 1.
    void add(const SfmMarkerType& type) { mBits.set(static_cast<std::size_t>(type.ordinal())); }
    void remove(const SfmMarkerType& type) { mBits.reset(static_cast<std::size_t>(type.ordinal())); }
    // The bitset's test checks its range and throws beyond the last bit; in a noexcept method that
    // would end the program, so ordinals must stay below 64.
    bool contains(const SfmMarkerType& type) const noexcept {
        return mBits.test(static_cast<std::size_t>(type.ordinal()));
    }
    bool isEmpty() const noexcept { return mBits.none(); }
    int size() const noexcept { return static_cast<int>(mBits.count()); }

    // Compares contents only; the order in which kinds were added leaves no trace.
    friend bool operator==(const SfmMarkerTypeSet& a, const SfmMarkerTypeSet& b) noexcept {
        return a.mBits == b.mBits;
    }

private:
    // One bit per kind at its ordinal: LIST and INLINE set bits 18 and 14. The 36 kinds use bits 0
    // to 35, which leaves room for 28 more before the width must grow.
    std::bitset<64> mBits;
};

} // namespace rizezivor
