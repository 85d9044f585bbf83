#pragma once

#include "common/text/String.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

namespace rizezivor {

class BookSelectionItems;

/// The fixed table of the standard book codes (the three-character USFM book identifiers)
/// with their OSIS codes, English names, canonical sort indexes, Codexa book numbers,
/// groups, subgroups and chapter counts, and the lookups between them.
///
/// The table is compiled in. Its three lookup maps are built once, on first use, under the
/// guarantee of static initialisation; afterwards every operation only reads and any thread
/// may call it without locking. Keys compare exactly ("gen" is no book code); a null key
/// finds nothing.
class BookCodes {
public:
    static constexpr std::size_t COLUMN_BOOK_ID = 0;
    static constexpr std::size_t COLUMN_OSIS = 1;
    static constexpr std::size_t COLUMN_BOOK_NAME = 2;
    static constexpr std::size_t COLUMN_SORT_INDEX = 3;
    static constexpr std::size_t COLUMN_CODEXA_NUMBER = 4;
    static constexpr std::size_t COLUMN_GROUP = 5;
    static constexpr std::size_t COLUMN_SUB_GROUP = 6;
    static constexpr std::size_t COLUMN_NUMBER_CHAPTERS = 7;
    static constexpr std::size_t COLUMN_COUNT = 8;
    static constexpr std::size_t BOOK_COUNT = 94;

    /// One row: eight texts, numbers as decimal text, empty cells as the empty text.
    using Row = std::array<std::u16string_view, COLUMN_COUNT>;
    /// The rows in canonical table order; where two rows share a key the later one wins.
    static const std::array<Row, BOOK_COUNT> BOOK_CODES;

    /// Sort index of the code; 1000 for an unknown code.
    static int getSortIndexFromBookCode(const common::String& bookCode);
    /// "OT", "DC", "NT" or ""; "" for an unknown code.
    static common::String getGroupFromBookCode(const common::String& bookCode);
    static common::String getSubGroupFromBookCode(const common::String& bookCode);
    static common::String getEnglishBookNameFromBookCode(const common::String& bookCode);
    static common::String getCodexaNumberFromBookCode(const common::String& bookCode);
    /// Number of chapters; 0 for the rows without a count and for an unknown code.
    static int getNumChaptersFromBookCode(const common::String& bookCode);
    /// The OSIS code of a book code ("" for the rows without one); null for an unknown code.
    static common::String getOsisBookCodeFromCodexaBookCode(const common::String& bookCode);
    static common::String getBookCodeFromCodexaNumber(const common::String& codexaNumber);
    /// The book code of an OSIS code; "" for an unknown code, the empty one included.
    static common::String getCodexaBookCodeFromOsisBookCode(const common::String& osisCode);
    /// The book code of an Aquifer book number (1-66, no gap before the New Testament);
    /// "" for a text that is no integer or a number that names no book.
    static common::String getBookCodeFromAquiferBookNumber(const common::String& number);

    static bool isRecognisedBookId(const common::String& bookCode);
    static bool isOldTestamentBook(const common::String& bookCode);
    static bool isNewTestamentBook(const common::String& bookCode);
    static bool isDeuterocanonicalBook(const common::String& bookCode);
    /// Old Testament, New Testament or deuterocanonical.
    static bool isBibleBook(const common::String& bookCode);
    /// A recognised code whose sort index is 9 or less, or 500 or more.
    static bool isFrontOrBackMatterBook(const common::String& bookCode);

    /// The code of the n-th book (from 1) of the group, compared ignoring case; "" when the
    /// group has no n-th book.
    static common::String getBookIdFromGroupBookNumber(const common::String& group, int n);
    static common::String getBookIdFromOTBookNumber(int n);
    static common::String getBookIdFromNTBookNumber(int n);

    /// For a Bible book, the interface string "Bible_Book_" + code in the language; else "".
    static common::String getBookNameFromBookCode(const common::String& bookCode, const common::String& language);

    /// A new list of all book codes in table order.
    static common::StringList getRecognisedBookCodes();
    /// A new list with one item per Old and New Testament book (code and English name).
    static std::shared_ptr<BookSelectionItems> getBibleBookSelections();

private:
    static common::String getColumn(const common::String& bookCode, std::size_t column);
};

} // namespace rizezivor
