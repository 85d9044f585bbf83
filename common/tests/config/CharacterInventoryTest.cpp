/*
 * Exercises an inventory that counts the characters of a text by Unicode code point, and the
 * single entries it holds. Most tests feed text through addCharsFromString and compare the whole
 * content at once through countsOf, which flattens the entries to pairs of code point and count.
 * Counts add up over successive calls on one inventory, so an expected list depends on the steps
 * before it in the same test. The last test builds entries directly, without an inventory, and
 * compares their properties with ICU constants.
 */
#include "common/config/CharacterInventory.h"

#include <unicode/uchar.h>

#include <gtest/gtest.h>

using common::CharacterInfo;
using common::CharacterInventory;
using common::String;
using common::StringList;

namespace {

/// Code point and count of every entry, in the order of getCharacterInfoList.
std::vector<std::pair<int, int>> countsOf(const CharacterInventory& inventory) {
    std::vector<std::pair<int, int>> counts;
    // The entries come in ascending code point order, so expected vectors must be written in that
    // order; the right counts in another order fail.
    for (const auto& info : inventory.getCharacterInfoList()) counts.emplace_back(info->getCodePoint(), info->getCount());
    return counts;
}

} // namespace

TEST(CharacterInventoryTest, CountsCodePoints) {
    CharacterInventory inventory;
    // Three spaces are blank text and String() holds no text, so neither call may create an entry.
    inventory.addCharsFromString(u"   ");
    inventory.addCharsFromString(String());
    EXPECT_TRUE(inventory.isEmpty());

    // The space now stands at 1, not 4, because the three spaces given earlier were not counted.
    inventory.addCharsFromString(u"a a");
    EXPECT_EQ(countsOf(inventory), (std::vector<std::pair<int, int>>{{0x20, 1}, {0x61, 2}}));

    // Once the text is not blank, white space and line breaks count too.
    inventory.addCharsFromString(u"\n\U0001F600e\u0301\U0001F600");
    // The space and both "a" come from the previous call. Each emoji takes two UTF-16 units but
    // counts once, giving 2 for the pair. The "e" and its combining accent stay two entries, so
    // the text is not composed to U+00E9 first.
    EXPECT_EQ(countsOf(inventory), (std::vector<std::pair<int, int>>{
                                       {0x0A, 1}, {0x20, 1}, {0x61, 2}, {0x65, 1}, {0x301, 1}, {0x1F600, 2}}));
    auto emoji = inventory.get(0x1F600);
    ASSERT_TRUE(emoji);
    EXPECT_EQ(emoji->getChar(), u"\U0001F600");
    // The length is in UTF-16 units, hence 2 for one code point beyond U+FFFF.
    EXPECT_EQ(emoji->getChar().length(), 2);
    EXPECT_EQ(emoji->getCodePointAsHex(), u"1F600");
    EXPECT_TRUE(inventory.hasCharacter(0x301));
    EXPECT_FALSE(inventory.hasCharacter(0x62));
}

TEST(CharacterInventoryTest, LoneSurrogatesCountAsThemselves) {
    CharacterInventory inventory;
    // The order matters: with the low surrogate first, the two cannot pair up, whereas D83D
    // followed directly by DC00 would be the single code point U+1F400. The final 0 ends the text.
    const char16_t units[] = {0xDC00, u'x', 0xD83D, 0};
    inventory.addCharsFromString(String(units));
    EXPECT_EQ(countsOf(inventory), (std::vector<std::pair<int, int>>{{0x78, 1}, {0xD83D, 1}, {0xDC00, 1}}));
    EXPECT_EQ(inventory.get(0xD83D)->getChar(), String(std::u16string(1, char16_t(0xD83D))));
}

TEST(CharacterInventoryTest, SortedLists) {
    CharacterInventory inventory;
    inventory.addCharsFromString(u"\uE000\U0001F600A1\u00E9a");
    // Code units: the surrogate pair (D83D ...) before U+E000; code points: after it.
    EXPECT_EQ(inventory.getAllCharacters(), (StringList{u"1", u"A", u"a", u"\u00E9", u"\U0001F600", u"\uE000"}));
    EXPECT_EQ(countsOf(inventory).back().first, 0x1F600);
    // The digit, the capital, the emoji and U+E000 drop out, and what is left keeps its order.
    EXPECT_EQ(inventory.getLowerCaseCharacters(), (StringList{u"a", u"\u00E9"}));

    CharacterInventory empty;
    EXPECT_TRUE(empty.getAllCharacters().empty());
    EXPECT_TRUE(empty.getCharacterInfoList().empty());
}

TEST(CharacterInventoryTest, Merging) {
    CharacterInventory book1;
    book1.addCharsFromString(u"bbb c");
    CharacterInventory book2;
    book2.addCharsFromString(u"bb\u05D0");

    CharacterInventory collection;
    collection.addFromCharacterInventory(book2);
    EXPECT_EQ(countsOf(collection), countsOf(book2));
    EXPECT_NE(collection.get(u'b'), book2.get(u'b')); // copies, not shared

    // Counts of a shared code point are summed: 2 from book2 and 3 from book1 make 5 for "b". The
    // others occur in one book each and keep their count of 1.
    collection.addFromCharacterInventory(book1);
    EXPECT_EQ(countsOf(collection),
              (std::vector<std::pair<int, int>>{{0x20, 1}, {0x62, 5}, {0x63, 1}, {0x5D0, 1}}));
    EXPECT_EQ(collection.get(0x5D0)->getDirectionality(), U_RIGHT_TO_LEFT);
    EXPECT_EQ(book2.get(u'b')->getCount(), 2); // the source is unchanged

    // Source and target are the same object here, and each "b" must be added exactly once more: 5
    // + 5 = 10.
    collection.addFromCharacterInventory(collection);
    EXPECT_EQ(collection.get(u'b')->getCount(), 10);

    CharacterInventory::CharacterInfoComparator byCodePoint;
    // The exact results -1, 1 and 0 are expected, not just their signs. "b" comes before "c" even
    // though its count of 10 is higher.
    EXPECT_EQ(byCodePoint.compare(*collection.get(u'b'), *collection.get(u'c')), -1);
    EXPECT_EQ(byCodePoint.compare(*collection.get(u'c'), *collection.get(u'b')), 1);
    EXPECT_EQ(byCodePoint.compare(*collection.get(u'c'), *collection.get(u'c')), 0);
}

TEST(CharacterInfoTest, UnicodeProperties) {
    // One row of expected values; type and direction hold ICU's general category and bidirectional
    // class constants.
    struct Case {
        int codePoint;
        const char* name;
        const char16_t* hex;
        int8_t type;
        int8_t direction;
        bool letter;
        bool lowerCase;
    };
    // Several rows separate properties that often go together: U+02B0 is lower case although its
    // category is modifier letter, and U+0627 is a letter without being lower case. Control,
    // unassigned and surrogate code points have an empty name. The hex form is padded to four
    // digits but not cut, so 0x0A gives 000A and 0x10FFFF gives 10FFFF.
    const Case cases[] = {
        {0x61, "LATIN SMALL LETTER A", u"0061", U_LOWERCASE_LETTER, U_LEFT_TO_RIGHT, true, true},
        {0x41, "LATIN CAPITAL LETTER A", u"0041", U_UPPERCASE_LETTER, U_LEFT_TO_RIGHT, true, false},
        {0xE9, "LATIN SMALL LETTER E WITH ACUTE", u"00E9", U_LOWERCASE_LETTER, U_LEFT_TO_RIGHT, true, true},
        {0x31, "DIGIT ONE", u"0031", U_DECIMAL_DIGIT_NUMBER, U_EUROPEAN_NUMBER, false, false},
        {0x20, "SPACE", u"0020", U_SPACE_SEPARATOR, U_WHITE_SPACE_NEUTRAL, false, false},
        {0x301, "COMBINING ACUTE ACCENT", u"0301", U_NON_SPACING_MARK, U_DIR_NON_SPACING_MARK, false, false},
        {0x627, "ARABIC LETTER ALEF", u"0627", U_OTHER_LETTER, U_RIGHT_TO_LEFT_ARABIC, true, false},
        {0x2B0, "MODIFIER LETTER SMALL H", u"02B0", U_MODIFIER_LETTER, U_LEFT_TO_RIGHT, true, true},
        {0x1F600, "GRINNING FACE", u"1F600", U_OTHER_SYMBOL, U_OTHER_NEUTRAL, false, false},
        {0x0A, "", u"000A", U_CONTROL_CHAR, U_BLOCK_SEPARATOR, false, false},
        {0x378, "", u"0378", U_UNASSIGNED, U_LEFT_TO_RIGHT, false, false},
        {0xD800, "", u"D800", U_SURROGATE, U_LEFT_TO_RIGHT, false, false},
        {0x10FFFF, "", u"10FFFF", U_UNASSIGNED, U_BOUNDARY_NEUTRAL, false, false},
    };
    for (const Case& c : cases) {
        CharacterInfo info(c.codePoint, String::fromCodePoint(static_cast<char32_t>(c.codePoint)));
        // Names the row in a failure message, since the checks below sit on the same source lines
        // for each row.
        SCOPED_TRACE(String(c.hex));
        EXPECT_EQ(info.getCount(), 1);
        EXPECT_EQ(info.getName(), String::fromUtf8(std::string_view(c.name)));
        EXPECT_EQ(info.getCodePointAsHex(), c.hex);
        EXPECT_EQ(info.getType(), c.type);
        EXPECT_EQ(info.getDirectionality(), c.direction);
        EXPECT_EQ(info.isLetter(), c.letter);
        EXPECT_EQ(info.isLowerCase(), c.lowerCase);
    }

    CharacterInfo info(0x61, u"a");
    info.incCount();
    EXPECT_EQ(info.getCount(), 2);
    // An entry built for 0x627 reports U_RIGHT_TO_LEFT_ARABIC in the table above, so the value
    // read here is still the one belonging to 0x61.
    info.setCodePoint(0x627);
    EXPECT_EQ(info.getDirectionality(), U_LEFT_TO_RIGHT); // not recomputed
}
