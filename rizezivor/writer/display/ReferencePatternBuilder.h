#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// The separators and extra material that shape the reference patterns of a collection.
/// A null separator stands for its default.
struct ReferenceSeparators {
    common::String chapterVerse;  // ":" by default
    common::String verseRange;    // "-"
    common::String chapterRange;  // "—" (U+2014)
    common::String verseList;     // ","
    /// Alternatives separated by "|"; a backslash makes the next character literal (the
    /// stored form of the writer escapes regular-expression characters that way).
    common::String extraMaterial;

    /// The same settings with every null separator replaced by its default.
    ReferenceSeparators withDefaults() const;
};

/// Builds the texts of the regular expressions that find scripture references, from the
/// collection's book-name characters and its separators. Every piece that comes from data
/// (separators, extra material, book names, their characters) is quoted, so that it matches
/// itself and adds no capturing group: the groups of the reference pattern are always
///   1 extra before, 2 book name, 3 chapter-range form, 4/5 first chapter/verse, 6 range
///   separator, 7/8 second chapter/verse, 9 chapter-with-list form, 10 chapter, 11 separator
///   after the chapter, 12 verse or chapter list, 13 extra after.
class ReferencePatternBuilder {
public:
    static constexpr int GROUP_EXTRA_BEFORE = 1;
    static constexpr int GROUP_BOOK_NAME = 2;
    static constexpr int GROUP_CHAPTER_RANGE = 3;
    static constexpr int GROUP_FIRST_CHAPTER = 4;
    static constexpr int GROUP_FIRST_VERSE = 5;
    static constexpr int GROUP_RANGE_SEPARATOR = 6;
    static constexpr int GROUP_SECOND_CHAPTER = 7;
    static constexpr int GROUP_SECOND_VERSE = 8;
    static constexpr int GROUP_CHAPTER_WITH_LIST = 9;
    static constexpr int GROUP_CHAPTER = 10;
    static constexpr int GROUP_SEPARATOR = 11;
    static constexpr int GROUP_LIST = 12;
    static constexpr int GROUP_EXTRA_AFTER = 13;

    /// The book-name part for a collection whose names hold these non-letter characters:
    /// an optional "1 ", "2 " or "3 ", a letter, then letters, marks, white space and those
    /// characters ("<" and ">" left out, so that a name never spans markup). The part after
    /// the first letter takes at most maxNameLength characters (0: no bound): a name longer
    /// than every book name can never be looked up, and the bound keeps the search linear
    /// in long runs of words.
    static common::String bookNamePattern(const common::String& nonWordCharacters, int maxNameLength = 0);
    /// The book-name part that matches exactly one name.
    static common::String literalBookNamePattern(const common::String& name);
    /// The whole reference pattern around a book-name part.
    static common::String referencePattern(const common::String& bookNamePattern, const ReferenceSeparators& separators);
    /// An item of a verse list (range separator: the verse-range separator) or of a chapter
    /// list (the chapter-range separator): group 1 the first number, group 2 the number after
    /// the range separator.
    static common::String listItemPattern(const common::String& rangeSeparator);
    /// The extra-material group: "(" alternatives ")?", or "()" when there are none.
    static common::String extraMaterialGroup(const common::String& extraMaterial);
    /// The alternatives of a stored extra-material text, unescaped, blank ones left out.
    static common::StringList splitExtraMaterial(const common::String& extraMaterial);
};

} // namespace rizezivor
