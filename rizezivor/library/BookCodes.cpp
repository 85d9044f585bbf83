/*
 * Answers questions about book codes from one constant table of text cells: what a code's group,
 * name or numbers are, and which code belongs to a number or another scheme's code. A lookup by
 * key goes through hash maps that index the table, while the queries by position in a group and
 * the list builders scan the rows in table order. Cells stay text until a method needs a number,
 * so the numeric getters parse on each call. The yes/no questions rest on the group, sort index
 * and row lookups, which makes the table the one place to edit when a book changes.
 */
#include "rizezivor/library/BookCodes.h"

#include "rizezivor/library/BookSelectionItem.h"
#include "rizezivor/library/BookSelectionItems.h"

#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

// Code, OSIS code, English name, sort index, Codexa number, group, subgroup, chapters.
// Chapter counts follow the common English versification, except where the table keeps the
// larger count of another common versification (EST 16, DAN 14, JOL 4, BAR 6) or the Greek
// numbering (ESG 10). Rows without an OSIS code are no books of scripture.
constinit const std::array<BookCodes::Row, BookCodes::BOOK_COUNT> BookCodes::BOOK_CODES = {{
    {u"FRT", u"", u"Front Matter", u"1", u"A0", u"", u"", u""},
    {u"INT", u"", u"Introduction Matter", u"2", u"A7", u"", u"", u""},
    {u"GEN", u"Gen", u"Genesis", u"11", u"01", u"OT", u"Pentateuch", u"50"},
    {u"EXO", u"Exod", u"Exodus", u"12", u"02", u"OT", u"Pentateuch", u"40"},
    {u"LEV", u"Lev", u"Leviticus", u"13", u"03", u"OT", u"Pentateuch", u"27"},
    {u"NUM", u"Num", u"Numbers", u"14", u"04", u"OT", u"Pentateuch", u"36"},
    {u"DEU", u"Deut", u"Deuteronomy", u"15", u"05", u"OT", u"Pentateuch", u"34"},
    {u"JOS", u"Josh", u"Joshua", u"16", u"06", u"OT", u"Historical", u"24"},
    {u"JDG", u"Judg", u"Judges", u"17", u"07", u"OT", u"Historical", u"21"},
    {u"RUT", u"Ruth", u"Ruth", u"18", u"08", u"OT", u"Historical", u"4"},
    {u"1SA", u"1Sam", u"1 Samuel", u"19", u"09", u"OT", u"Historical", u"31"},
    {u"2SA", u"2Sam", u"2 Samuel", u"20", u"10", u"OT", u"Historical", u"24"},
    {u"1KI", u"1Kgs", u"1 Kings", u"21", u"11", u"OT", u"Historical", u"22"},
    {u"2KI", u"2Kgs", u"2 Kings", u"22", u"12", u"OT", u"Historical", u"25"},
    {u"1CH", u"1Chr", u"1 Chronicles", u"23", u"13", u"OT", u"Historical", u"29"},
    {u"2CH", u"2Chr", u"2 Chronicles", u"24", u"14", u"OT", u"Historical", u"36"},
    {u"EZR", u"Ezra", u"Ezra", u"25", u"15", u"OT", u"Historical", u"10"},
    {u"NEH", u"Neh", u"Nehemiah", u"26", u"16", u"OT", u"Historical", u"13"},
    {u"EST", u"Esth", u"Esther", u"27", u"17", u"OT", u"Historical", u"16"},
    {u"JOB", u"Job", u"Job", u"28", u"18", u"OT", u"PoetryWisdom", u"42"},
    {u"PSA", u"Ps", u"Psalms", u"29", u"19", u"OT", u"PoetryWisdom", u"150"},
    {u"PRO", u"Prov", u"Proverbs", u"30", u"20", u"OT", u"PoetryWisdom", u"31"},
    {u"ECC", u"Eccl", u"Ecclesiastes", u"31", u"21", u"OT", u"PoetryWisdom", u"12"},
    {u"SNG", u"Song", u"Song of Songs", u"32", u"22", u"OT", u"PoetryWisdom", u"8"},
    {u"ISA", u"Isa", u"Isaiah", u"33", u"23", u"OT", u"MajorProphet", u"66"},
    {u"JER", u"Jer", u"Jeremiah", u"34", u"24", u"OT", u"MajorProphet", u"52"},
    {u"LAM", u"Lam", u"Lamentations", u"35", u"25", u"OT", u"MajorProphet", u"5"},
    {u"EZK", u"Ezek", u"Ezekiel", u"36", u"26", u"OT", u"MajorProphet", u"48"},
    {u"DAN", u"Dan", u"Daniel", u"37", u"27", u"OT", u"MajorProphet", u"14"},
    {u"HOS", u"Hos", u"Hosea", u"38", u"28", u"OT", u"MinorProphet", u"14"},
    {u"JOL", u"Joel", u"Joel", u"39", u"29", u"OT", u"MinorProphet", u"4"},
    {u"AMO", u"Amos", u"Amos", u"40", u"30", u"OT", u"MinorProphet", u"9"},
    {u"OBA", u"Obad", u"Obadiah", u"41", u"31", u"OT", u"MinorProphet", u"1"},
    {u"JON", u"Jonah", u"Jonah", u"42", u"32", u"OT", u"MinorProphet", u"4"},
    {u"MIC", u"Mic", u"Micah", u"43", u"33", u"OT", u"MinorProphet", u"7"},
    {u"NAM", u"Nah", u"Nahum", u"44", u"34", u"OT", u"MinorProphet", u"3"},
    {u"HAB", u"Hab", u"Habakkuk", u"45", u"35", u"OT", u"MinorProphet", u"3"},
    {u"ZEP", u"Zeph", u"Zephaniah", u"46", u"36", u"OT", u"MinorProphet", u"3"},
    {u"HAG", u"Hag", u"Haggai", u"47", u"37", u"OT", u"MinorProphet", u"2"},
    {u"ZEC", u"Zech", u"Zechariah", u"48", u"38", u"OT", u"MinorProphet", u"14"},
    {u"MAL", u"Mal", u"Malachi", u"49", u"39", u"OT", u"MinorProphet", u"4"},
    {u"TOB", u"Tob", u"Tobit", u"80", u"68", u"DC", u"Deuterocanonical", u"14"},
    {u"JDT", u"Jdt", u"Judith", u"81", u"69", u"DC", u"Deuterocanonical", u"16"},
    {u"ESG", u"EsthGr", u"Greek Esther", u"82", u"70", u"DC", u"Deuterocanonical", u"10"},
    {u"WIS", u"Wis", u"Wisdom", u"83", u"71", u"DC", u"Deuterocanonical", u"19"},
    {u"SIR", u"Sir", u"Sirach", u"84", u"72", u"DC", u"Deuterocanonical", u"51"},
    {u"BAR", u"Bar", u"Baruch", u"85", u"73", u"DC", u"Deuterocanonical", u"6"},
    {u"LJE", u"EpJer", u"Letter of Jeremiah", u"86", u"74", u"DC", u"Deuterocanonical", u"1"},
    {u"S3Y", u"PrAzar", u"Prayer of Azariah", u"87", u"75", u"DC", u"Deuterocanonical", u"1"},
    {u"SUS", u"Sus", u"Susanna", u"88", u"76", u"DC", u"Deuterocanonical", u"1"},
    {u"BEL", u"Bel", u"Bel and the Dragon", u"89", u"77", u"DC", u"Deuterocanonical", u"1"},
    {u"1MA", u"1Macc", u"1 Maccabees", u"90", u"78", u"DC", u"Deuterocanonical", u"16"},
    {u"2MA", u"2Macc", u"2 Maccabees", u"91", u"79", u"DC", u"Deuterocanonical", u"15"},
    {u"1ES", u"1Esd", u"1 Esdras", u"92", u"82", u"DC", u"Deuterocanonical", u"9"},
    {u"MAN", u"PrMan", u"Prayer of Manasseh", u"93", u"84", u"DC", u"Deuterocanonical", u"1"},
    {u"PS2", u"AddPs", u"Psalm 151", u"94", u"85", u"DC", u"Deuterocanonical", u"1"},
    {u"3MA", u"3Macc", u"3 Maccabees", u"95", u"80", u"DC", u"Deuterocanonical", u"7"},
    {u"2ES", u"2Esd", u"2 Esdras", u"96", u"83", u"DC", u"Deuterocanonical", u"16"},
    {u"4MA", u"4Macc", u"4 Maccabees", u"97", u"81", u"DC", u"Deuterocanonical", u"18"},
    {u"ODA", u"Odes", u"Odes", u"98", u"86", u"DC", u"Deuterocanonical", u"14"},
    {u"PSS", u"PssSol", u"Psalms of Solomon", u"99", u"87", u"DC", u"Deuterocanonical", u"18"},
    {u"MAT", u"Matt", u"Matthew", u"140", u"41", u"NT", u"Gospel", u"28"},
    {u"MRK", u"Mark", u"Mark", u"141", u"42", u"NT", u"Gospel", u"16"},
    {u"LUK", u"Luke", u"Luke", u"142", u"43", u"NT", u"Gospel", u"24"},
    {u"JHN", u"John", u"John", u"143", u"44", u"NT", u"Gospel", u"21"},
    {u"ACT", u"Acts", u"Acts", u"144", u"45", u"NT", u"Acts", u"28"},
    {u"ROM", u"Rom", u"Romans", u"145", u"46", u"NT", u"PaulineEpistle", u"16"},
    {u"1CO", u"1Cor", u"1 Corinthians", u"146", u"47", u"NT", u"PaulineEpistle", u"16"},
    {u"2CO", u"2Cor", u"2 Corinthians", u"147", u"48", u"NT", u"PaulineEpistle", u"13"},
    {u"GAL", u"Gal", u"Galatians", u"148", u"49", u"NT", u"PaulineEpistle", u"6"},
    {u"EPH", u"Eph", u"Ephesians", u"149", u"50", u"NT", u"PaulineEpistle", u"6"},
    {u"PHP", u"Phil", u"Philippians", u"150", u"51", u"NT", u"PaulineEpistle", u"4"},
    {u"COL", u"Col", u"Colossians", u"151", u"52", u"NT", u"PaulineEpistle", u"4"},
    {u"1TH", u"1Thess", u"1 Thessalonians", u"152", u"53", u"NT", u"PaulineEpistle", u"5"},
    {u"2TH", u"2Thess", u"2 Thessalonians", u"153", u"54", u"NT", u"PaulineEpistle", u"3"},
    {u"1TI", u"1Tim", u"1 Timothy", u"154", u"55", u"NT", u"PaulineEpistle", u"6"},
    {u"2TI", u"2Tim", u"2 Timothy", u"155", u"56", u"NT", u"PaulineEpistle", u"4"},
    {u"TIT", u"Titus", u"Titus", u"156", u"57", u"NT", u"PaulineEpistle", u"3"},
    {u"PHM", u"Phlm", u"Philemon", u"157", u"58", u"NT", u"PaulineEpistle", u"1"},
    {u"HEB", u"Heb", u"Hebrews", u"158", u"59", u"NT", u"GeneralEpistle", u"13"},
    {u"JAS", u"Jas", u"James", u"159", u"60", u"NT", u"GeneralEpistle", u"5"},
    {u"1PE", u"1Pet", u"1 Peter", u"160", u"61", u"NT", u"GeneralEpistle", u"5"},
    {u"2PE", u"2Pet", u"2 Peter", u"161", u"62", u"NT", u"GeneralEpistle", u"3"},
    {u"1JN", u"1John", u"1 John", u"162", u"63", u"NT", u"GeneralEpistle", u"5"},
    {u"2JN", u"2John", u"2 John", u"163", u"64", u"NT", u"GeneralEpistle", u"1"},
    {u"3JN", u"3John", u"3 John", u"164", u"65", u"NT", u"GeneralEpistle", u"1"},
    {u"JUD", u"Jude", u"Jude", u"165", u"66", u"NT", u"GeneralEpistle", u"1"},
    {u"REV", u"Rev", u"Revelation", u"166", u"67", u"NT", u"Revelation", u"22"},
    {u"BAK", u"", u"Back Matter", u"500", u"A1", u"", u"", u""},
    {u"OTH", u"", u"Other Matter", u"501", u"A2", u"", u"", u""},
    {u"CNC", u"", u"Concordance", u"502", u"A8", u"", u"", u""},
    {u"GLO", u"", u"Glossary", u"503", u"A9", u"", u"", u""},
    {u"TDX", u"", u"Topical Index", u"504", u"B0", u"", u"", u""},
    {u"NDX", u"", u"Names Index", u"505", u"B1", u"", u"", u""},
}};

namespace {

// The lookups built from the table on first use; read-only afterwards.
struct BookCodeMaps {
    // Holds the row's position rather than a cell, so one find reaches all eight columns of the
    // row.
    std::unordered_map<String, std::size_t> bookIdMap;
    // Keys are the table's exact cell text, leading zero included: "01" finds GEN, "1" finds
    // nothing. Some keys are not decimal at all, such as "A0" for FRT.
    std::unordered_map<String, String> codexaNumberToBookIdMap;
    std::unordered_map<String, String> osisToBookIdMap;

    // Runs inside the initialisation of the static in maps(), so it must read the table directly.
    // Calling a BookCodes lookup from here would enter maps() again before the object exists,
    // which is undefined behaviour.
    BookCodeMaps() {
        for (std::size_t i = 0; i < BookCodes::BOOK_CODES.size(); ++i) {
            const BookCodes::Row& row = BookCodes::BOOK_CODES[i];
            String code(row[BookCodes::COLUMN_BOOK_ID]);
            // Assignment through operator[] overwrites an earlier entry, whereas emplace would
            // keep the first one; the rule for rows that share a key depends on this.
            bookIdMap[code] = i;
            codexaNumberToBookIdMap[String(row[BookCodes::COLUMN_CODEXA_NUMBER])] = code;
            // The rows that are no books of scripture have no OSIS code: the empty code names none of them.
            if (!row[BookCodes::COLUMN_OSIS].empty()) osisToBookIdMap[String(row[BookCodes::COLUMN_OSIS])] = code;
        }
    }

    // The pointer leads into the constant table, not into the map, so it stays valid for the whole
    // run and callers need not manage it. Null means the code has no row, which callers must test
    // before reading a column.
    const BookCodes::Row* findRow(const String& bookCode) const {
        auto it = bookIdMap.find(bookCode);
        return it == bookIdMap.end() ? nullptr : &BookCodes::BOOK_CODES[it->second];
    }
};

// A function-local static is initialised by the first caller while other threads that arrive
// meanwhile wait for it. Since the table itself is constant-initialised, this also works when the
// first call comes from another static object's initialiser.
const BookCodeMaps& maps() {
    static const BookCodeMaps instance;
    return instance;
}

// Uses find because operator[] would insert an entry for every unknown key, and the maps are const
// and shared between threads.
String lookUp(const std::unordered_map<String, String>& map, const String& key) {
    auto it = map.find(key);
    return it == map.end() ? String(u"") : it->second;
}

// A decimal integer with an optional sign and ASCII digits only; none for anything else.
std::optional<std::int64_t> parseDecimal(const String& text) {
    // Walks the text through a view, so dropping the sign moves the start of the view and leaves
    // the caller's text untouched.
    std::u16string_view digits = text.view();
    bool negative = false;
    if (!digits.empty() && (digits.front() == u'+' || digits.front() == u'-')) {
        negative = digits.front() == u'-';
        digits.remove_prefix(1);
    }
    // A sign alone leaves no digits and is rejected. The limit of ten digits keeps the sum at or
    // below 9,999,999,999, so the 64-bit value cannot overflow in the loop. Leading zeros count
    // towards the limit: "00000000001" has eleven digits and gives none.
    if (digits.empty() || digits.size() > 10) return std::nullopt;
    std::int64_t value = 0;
    for (char16_t c : digits) {
        // Spaces, decimal points, a second sign and digits of other scripts all end the parse
        // here, so "4 0" and "--4" give none.
        if (c < u'0' || c > u'9') return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    if (negative) value = -value;
    // Ten digits can still exceed 32 bits, as "3000000000" does. Checking after the sign is
    // applied lets "-2147483648" through while "2147483648" is refused.
    if (value > INT32_MAX || value < INT32_MIN) return std::nullopt;
    return value;
}

} // namespace

// The shared path for text columns. An unknown code and an empty cell both come back as "", so a
// caller that must tell them apart has to use findRow. The column is not range-checked and must be
// below COLUMN_COUNT.
String BookCodes::getColumn(const String& bookCode, std::size_t column) {
    const Row* row = maps().findRow(bookCode);
    return row ? String((*row)[column]) : String(u"");
}

int BookCodes::getSortIndexFromBookCode(const String& bookCode) {
    const Row* row = maps().findRow(bookCode);
    // The fallback of 1000 lies above the largest index in the table, 505, so unknown codes sort
    // after every known row.
    return row ? StringUtils::parseToInt(String((*row)[COLUMN_SORT_INDEX]), 1000) : 1000;
}

String BookCodes::getGroupFromBookCode(const String& bookCode) { return getColumn(bookCode, COLUMN_GROUP); }

String BookCodes::getSubGroupFromBookCode(const String& bookCode) { return getColumn(bookCode, COLUMN_SUB_GROUP); }

String BookCodes::getEnglishBookNameFromBookCode(const String& bookCode) {
    return getColumn(bookCode, COLUMN_BOOK_NAME);
}

String BookCodes::getCodexaNumberFromBookCode(const String& bookCode) {
    return getColumn(bookCode, COLUMN_CODEXA_NUMBER);
}

int BookCodes::getNumChaptersFromBookCode(const String& bookCode) {
    // An unknown code arrives here as "", the same text as an empty cell, so both take the
    // fallback 0.
    return StringUtils::parseToInt(getColumn(bookCode, COLUMN_NUMBER_CHAPTERS), 0);
}

String BookCodes::getOsisBookCodeFromCodexaBookCode(const String& bookCode) {
    // Goes to the row itself instead of getColumn, because getColumn would turn an unknown code
    // into "" and hide the difference between no row and a row without an OSIS code.
    const Row* row = maps().findRow(bookCode);
    return row ? String((*row)[COLUMN_OSIS]) : String::null();
}

String BookCodes::getBookCodeFromCodexaNumber(const String& codexaNumber) {
    return lookUp(maps().codexaNumberToBookIdMap, codexaNumber);
}

String BookCodes::getCodexaBookCodeFromOsisBookCode(const String& osisCode) {
    return lookUp(maps().osisToBookIdMap, osisCode);
}

String BookCodes::getBookCodeFromAquiferBookNumber(const String& number) {
    std::optional<std::int64_t> n = parseDecimal(number);
    // Zero passes this test but becomes "00", which no row carries, so it also ends as "".
    if (!n || *n < 0) return u"";
    // The table has no number 40: Malachi is 39 and Matthew 41. Numbers from 40 up therefore move
    // by one, so 39 stays MAL, 40 becomes 41 (MAT) and 66 becomes 67 (REV).
    std::int64_t codexa = *n >= 40 ? *n + 1 : *n;
    // Padding to two digits matches the key text of the map: 1 becomes "01" and finds GEN.
    return getBookCodeFromCodexaNumber(StringUtils::padWithInitialZeros(String::number(codexa), 2));
}

bool BookCodes::isRecognisedBookId(const String& bookCode) { return maps().findRow(bookCode) != nullptr; }

bool BookCodes::isOldTestamentBook(const String& bookCode) { return getGroupFromBookCode(bookCode) == u"OT"; }

bool BookCodes::isNewTestamentBook(const String& bookCode) { return getGroupFromBookCode(bookCode) == u"NT"; }

bool BookCodes::isDeuterocanonicalBook(const String& bookCode) { return getGroupFromBookCode(bookCode) == u"DC"; }

// Front and back matter rows have an empty group and unknown codes yield one too, so both fail the
// three comparisons.
bool BookCodes::isBibleBook(const String& bookCode) {
    String group = getGroupFromBookCode(bookCode);
    return group == u"OT" || group == u"NT" || group == u"DC";
}

bool BookCodes::isFrontOrBackMatterBook(const String& bookCode) {
    // Must come before the index test: an unknown code gets sort index 1000, which would otherwise
    // count as back matter.
    if (!isRecognisedBookId(bookCode)) return false;
    int sortIndex = getSortIndexFromBookCode(bookCode);
    // The scripture rows run from 11 to 166, between the two bounds. FRT (1) and INT (2) fall
    // below them, and BAK to NDX (500 to 505) above. A new row's sort index decides its answer
    // here.
    return sortIndex <= 9 || sortIndex >= 500;
}

String BookCodes::getBookIdFromGroupBookNumber(const String& group, int n) {
    int count = 0;
    for (const Row& row : BOOK_CODES) {
        // The count rises only for rows of the group, because && skips the increment on the
        // others. Table order thus defines the numbering: for "NT", n = 4 passes MAT, MRK and LUK
        // and returns JHN. The count is at least 1 when compared, so zero or a negative n matches
        // nothing.
        if (String(row[COLUMN_GROUP]).equalsIgnoreCase(group) && ++count == n) return String(row[COLUMN_BOOK_ID]);
    }
    return u"";
}

String BookCodes::getBookIdFromOTBookNumber(int n) { return getBookIdFromGroupBookNumber(u"OT", n); }

String BookCodes::getBookIdFromNTBookNumber(int n) { return getBookIdFromGroupBookNumber(u"NT", n); }

String BookCodes::getBookNameFromBookCode(const String& bookCode, const String& language) {
    // Keeps codes without a Bible group, such as GLO, from reaching the string lookup. For GEN the
    // key becomes "Bible_Book_GEN".
    if (!isBibleBook(bookCode)) return u"";
    return common::StringManager::INSTANCE.getString(String(u"Bible_Book_") + bookCode, language);
}

StringList BookCodes::getRecognisedBookCodes() {
    StringList codes;
    codes.reserve(BOOK_CODES.size());
    // Takes every row, front and back matter included, so the list is wider than the codes
    // isBibleBook accepts.
    for (const Row& row : BOOK_CODES) codes.emplace_back(row[COLUMN_BOOK_ID]);
    return codes;
}

std::shared_ptr<BookSelectionItems> BookCodes::getBibleBookSelections() {
    auto items = std::make_shared<BookSelectionItems>();
    for (const Row& row : BOOK_CODES) {
        // Deuterocanonical rows are left out, although isBibleBook accepts them. The result is 39
        // Old Testament items followed by 27 New Testament ones, in table order.
        if (row[COLUMN_GROUP] == u"OT" || row[COLUMN_GROUP] == u"NT") {
            items->add(std::make_shared<BookSelectionItem>(String(row[COLUMN_BOOK_ID]), String(row[COLUMN_BOOK_NAME])));
        }
    }
    return items;
}

} // namespace rizezivor
