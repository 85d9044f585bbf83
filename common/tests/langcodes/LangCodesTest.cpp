/*
 * Checks how rows of a tab-separated language code table become entries of a LangCodes list, and
 * how that list is searched and sorted. Most tests go through parse, which joins a new list to a
 * new parser, and several use the five entries of sampleCodes, addressed by index. The last test
 * rebuilds such a table from the installed iso-codes data, so the same rules are tried on
 * thousands of real rows; it is skipped when the data is absent.
 */
#include "common/langcodes/LangCodeInfo.h"
#include "common/langcodes/LangCodes.h"
#include "common/langcodes/LangCodesParser.h"
#include "common/tests/langcodes/IsoCodesTestSupport.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <memory>
#include <vector>

using common::LangCodeInfo;
using common::LangCodes;
using common::LangCodesParser;
using common::String;
using common::StringList;

namespace {

const char16_t* const kHeader = u"Id\tPart2B\tPart2T\tPart1\tScope\tLanguage_Type\tRef_Name\tComment";

// The parser fills the list it was given, so setLangCodes has to come before readFromLines, which
// throws without a list. The result is complete when this returns; rejected lines simply leave no
// entry.
std::shared_ptr<LangCodes> parse(const StringList& lines) {
    auto codes = std::make_shared<LangCodes>();
    LangCodesParser parser;
    parser.setLangCodes(codes);
    parser.readFromLines(lines);
    return codes;
}

/// A small table: English and French with two-letter codes, Ghotuo and Alumu-Tesu without.
std::shared_ptr<LangCodes> sampleCodes() {
    // The order of the rows matters, as tests expect Ghotuo at index 0 and French at 3. French has
    // different codes in its second and third columns, "fre" and "fra", which shows up a mix-up of
    // columns.
    return parse({String(kHeader), String(u"aaa\t\t\t\tI\tL\tGhotuo\t"), String(u"aab\t\t\t\tI\tL\tAlumu-Tesu\t"),
                  String(u"eng\teng\teng\ten\tI\tL\tEnglish\t"), String(u"fra\tfre\tfra\tfr\tI\tL\tFrench\t"),
                  String(u"enm\tenm\tenm\t\tI\tH\tMiddle English (1100-1500)\t")});
}

} // namespace

TEST(LangCodeInfoTest, TwoLetterCodeTest) {
    struct Case {
        String code;
        bool expected;
    };
    // Length alone does not decide: two blanks are two characters long and still count as no code.
    // Null and empty text give the same answer.
    const Case cases[] = {{String(u"en"), true},  {String(u""), false},  {String(), false},
                          {String(u"  "), false}, {String(u"eng"), false}, {String(u"e"), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LangCodeInfo(String(u"eng"), c.code, String(u"English")).hasLangCode2Letter(), c.expected);
    }
}

TEST(LangCodesParserTest, ReadsRowsAndSkipsEverythingElse) {
    auto codes = sampleCodes();
    ASSERT_EQ(codes->size(), 5); // the header gives no entry
    EXPECT_EQ(codes->get(0)->getLangCode(), u"aaa");
    EXPECT_EQ(codes->get(0)->getLangCode2Letter(), u""); // empty, not null
    EXPECT_FALSE(codes->get(0)->hasLangCode2Letter());
    EXPECT_EQ(codes->get(0)->getLangName(), u"Ghotuo");
    EXPECT_EQ(codes->get(1)->getLangName(), u"Alumu"); // the name ends at the hyphen
    EXPECT_EQ(codes->get(2)->getLangCode2Letter(), u"en");
    EXPECT_EQ(codes->get(3)->getLangCode(), u"fra"); // the Id column, not Part2B
    EXPECT_EQ(codes->get(4)->getLangName(), u"Middle English");
}

TEST(LangCodesParserTest, NameStopsAtOtherCharactersAndRunsIntoTheComment) {
    struct Case {
        const char16_t* line;
        const char16_t* name;
    };
    // A name runs on until a character such as an apostrophe or a parenthesis, while tabs and
    // commas do not end it, so a comment can become part of it. "Name", a tab and "(a comment)"
    // stop at the parenthesis, and trimming the tab leaves "Name". Trimming also takes the
    // carriage return of a line end but keeps the double blank inside "Spaced  out".
    const Case cases[] = {
        {u"gaa\t\t\t\tI\tL\tGa'anda\t", u"Ga"},
        {u"ain\t\t\t\tI\tL\tAinu (Japan)\t", u"Ainu"},
        {u"xyz\t\t\t\tI\tL\tName\tsee also, other", u"Name\tsee also, other"},
        {u"xyz\t\t\t\tI\tL\tName\t(a comment)", u"Name"},
        {u"xyz\t\t\t\tI\tL\t  Spaced  out \r", u"Spaced  out"},
        {u"xyz\t\t\t\tI\tL\tÖmie", u"Ömie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.line));
        auto codes = parse({String(c.line)});
        ASSERT_EQ(codes->size(), 1);
        EXPECT_EQ(codes->get(0)->getLangName(), c.name);
    }
}

TEST(LangCodesParserTest, MalformedLinesAreSkippedWithoutNotice) {
    // Most of these lines miss the row shape in one point, so a loosened rule shows up as an entry
    // under the traced line. The header needs no rule of its own: its "Scope" and "Language_Type"
    // are longer than the one character those columns allow.
    const String bad[] = {
        String(),
        String(u""),
        String(u"   "),
        String(kHeader),
        String(u"eng"),
        String(u"eng\teng\teng\ten\tI\tL"),           // no name
        String(u"eng\teng\teng\ten\tI\tL\t"),         // empty name
        String(u"eng\teng\teng\ten\tI\tL\t'Quoted"),  // the name must start with a word character
        String(u"en\t\t\t\tI\tL\tTwo letters"),       // the Id needs three word characters
        String(u"eng\t\t\t\tIL\tL\tScope too long"),  // Scope and type are one character each
        String(u"eng\t\t\ten\tI\t\tNo type"),
        String(u"eng,eng,eng,en,I,L,Commas"),
        String(u"e-g\t\t\t\tI\tL\tHyphen"),
        String(u"\t\t\t\t\t\t\t\t\t\t\t\t"),
        String(u"eng\t\t\t\tI\tL\t\xD800"), // a lone surrogate is no word character
    };
    for (const String& line : bad) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(parse({line})->isEmpty());
    }
    // The search is not anchored: a row after other text still counts.
    auto codes = parse({String(u"#xaaa\t\t\t\tI\tL\tGhotuo")});
    // The Id is made of the three word characters right before the first tab, which is why "#x" is
    // left out.
    ASSERT_EQ(codes->size(), 1);
    EXPECT_EQ(codes->get(0)->getLangCode(), u"aaa");
}

TEST(LangCodesParserTest, ReadingEmptiesTheListFirstAndNeedsAList) {
    auto codes = sampleCodes();
    LangCodesParser parser;
    EXPECT_EQ(parser.getLangCodes(), nullptr);
    EXPECT_THROW(parser.readFromLines({String(u"eng\t\t\ten\tI\tL\tEnglish")}), common::NullPointerException);
    parser.setLangCodes(codes);
    parser.readFromLines({String(u"deu\tger\tdeu\tde\tI\tL\tGerman")});
    // The list held five entries before this read. The parser works on the same object as the
    // test, so the change is visible through codes without fetching the list again.
    ASSERT_EQ(codes->size(), 1);
    EXPECT_EQ(codes->get(0)->getLangName(), u"German");
}

TEST(LangCodesTest, NameFromCodeOrTag) {
    auto codes = sampleCodes();
    struct Case {
        String code;
        const char16_t* name;
    };
    // A code is tried by its beginning, in any letter case: "engl" and "eng-GB" both match by
    // "eng". In "xyz-en" neither "xyz" nor "xy" is known, and the "en" after the hyphen is not
    // looked at. The word "null" counts as no code, even with blanks around it.
    const Case cases[] = {
        {String(), u""},
        {String(u"null"), u""},
        {String(u" NuLL\t"), u""},
        {String(u"ENG"), u"English"},
        {String(u"en"), u"English"},
        {String(u"en-US"), u"English"}, // "en-" is no three-letter code; "en" is a two-letter one
        {String(u"eng-GB"), u"English"},
        {String(u"engl"), u"English"},
        {String(u"fr-CA"), u"French"},
        {String(u"enm"), u"Middle English"},
        {String(u"aab"), u"Alumu"},
        {String(u"e"), u""},
        {String(u"xx"), u""},
        {String(u"xyz-en"), u""},
        // An empty two-letter code means "none": it must not name the first such language.
        {String(u""), u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        String name = codes->getLangNameFromCode(c.code);
        // An unknown code must give an empty name and not a null one. The two are different states
        // of String, so this is checked apart from the text.
        EXPECT_FALSE(name.isNull());
        EXPECT_EQ(name, c.name);
    }
}

TEST(LangCodesTest, CodeAndNameLookups) {
    auto codes = sampleCodes();
    // This lookup takes two-letter codes only, so "eng" fails although English is in the list.
    EXPECT_TRUE(codes->hasLanguageCode2Letter(String(u"en")));
    EXPECT_TRUE(codes->hasLanguageCode2Letter(String(u"FR")));
    EXPECT_FALSE(codes->hasLanguageCode2Letter(String(u"eng"))); // in the list, but not two letters
    EXPECT_FALSE(codes->hasLanguageCode2Letter(String(u"de")));
    EXPECT_FALSE(codes->hasLanguageCode2Letter(String(u"")));
    EXPECT_FALSE(codes->hasLanguageCode2Letter(String()));

    // This one accepts either form: "ENG" matches the three-letter code and "Fr" the two-letter
    // one, both without regard to case.
    EXPECT_TRUE(codes->hasLanguageCode(String(u"ENG")));
    EXPECT_TRUE(codes->hasLanguageCode(String(u"Fr")));
    EXPECT_TRUE(codes->hasLanguageCode(String(u"aaa")));
    EXPECT_FALSE(codes->hasLanguageCode(String(u"de")));
    EXPECT_FALSE(codes->hasLanguageCode(String()));
    EXPECT_FALSE(codes->hasLanguageCode(String(u""))); // no language has the code ""

    // The whole name has to match apart from its case, and the result is the very object held in
    // the list, as the pointers are compared.
    EXPECT_EQ(codes->getLangCodeInfoFromName(String(u"FRENCH")), codes->get(3));
    EXPECT_EQ(codes->getLangCodeInfoFromName(String(u"Fren")), nullptr);
    EXPECT_EQ(codes->getLangCodeInfoFromName(String()), nullptr);
}

TEST(LangCodesTest, SortByLanguageName) {
    LangCodes codes;
    // Five of the names added here fold to "ewe", so their order rests on the ties alone. "AAB"
    // and "aab" are equal even by code when case is ignored, and there the two-letter codes "aa"
    // and "ab" decide.
    codes.addLangCode(String(u"zzb"), String(u""), String(u"Éwe"));
    codes.addLangCode(String(u"nnn"), String(u""), String(u""));
    codes.addLangCode(String(u"oaa"), String(u""), String(u"Oaxaca"));
    codes.addLangCode(String(u"zza"), String(u""), String(u"ewe"));
    codes.addLangCode(String(u"nan"), String(u""), String(u"Ñandeva"));
    codes.addLangCode(String(u"aaa"), String(u""), String(u"EWE"));
    // A blank name counts as no name, so this entry is placed by its code next to "nnn" and not in
    // front of the named ones.
    codes.addLangCode(String(u"mmm"), String(u""), String(u" "));
    codes.addLangCode(String(u"mam"), String(u""), String(u"Mam"));
    codes.add(nullptr);
    codes.addLangCode(String(u"AAB"), String(u"ab"), String(u"ewe"));
    codes.addLangCode(String(u"aab"), String(u"aa"), String(u"ewe"));
    codes.sortByLanguageName();

    std::vector<String> order;
    for (const auto& info : codes) order.push_back(info ? info->getLangCode() : String(u"<null>"));
    // Case and accents do not count (ties go by code, then two-letter code); "Ñ" sorts as "N";
    // nameless entries follow by code, and a null entry comes last.
    const std::vector<String> expected = {u"aaa", u"aab", u"AAB", u"zza", u"zzb", u"mam", u"nan",
                                          u"oaa", u"mmm", u"nnn", u"<null>"};
    EXPECT_EQ(order, expected);
}

TEST(LangCodesIsoTableTest, ReadsTheDebianIsoCodesTable) {
    auto entries = isocodes::readTable("639-3");
    if (entries.empty()) GTEST_SKIP() << "iso-codes is not installed";

    // The JSON entries written back as rows of the tab-separated code table.
    StringList lines = {String(kHeader)};
    // The expected counts come from the JSON data and ICU's character properties, not from the
    // parser, so the two sides can be compared.
    int expectedRows = 0;
    int expectedTwoLetter = 0;
    for (const auto& entry : entries) {
        String name = isocodes::text(*entry, u"name");
        // The third column stays empty because an entry keeps only the Id, the two-letter code and
        // the name.
        lines.push_back(isocodes::text(*entry, u"alpha_3") + u"\t" + isocodes::text(*entry, u"bibliographic") +
                        u"\t\t" + isocodes::text(*entry, u"alpha_2") + u"\t" + isocodes::text(*entry, u"scope") +
                        u"\t" + isocodes::text(*entry, u"type") + u"\t" + name + u"\t");
        // A row is read when its name starts with a word character (a few start with "'").
        UChar32 first;
        // This reads a whole code point, so a first letter stored as a surrogate pair is judged as
        // one character and not by its first half.
        U16_GET(name.data(), 0, 0, name.length(), first);
        bool startsWithWordCharacter = u_hasBinaryProperty(first, UCHAR_ALPHABETIC) || u_isdigit(first);
        if (startsWithWordCharacter) {
            ++expectedRows;
            if (!isocodes::text(*entry, u"alpha_2").isEmpty()) ++expectedTwoLetter;
        }
    }
    auto codes = parse(lines);
    // A lower bound keeps the comparisons below from passing on a table of which only a small part
    // was read.
    ASSERT_GT(expectedRows, 7000);
    EXPECT_EQ(codes->size(), expectedRows);

    int twoLetter = 0;
    for (const auto& info : *codes) {
        if (info->hasLangCode2Letter()) ++twoLetter;
        EXPECT_EQ(info->getLangCode().length(), 3);
        EXPECT_FALSE(info->getLangName().isEmpty());
    }
    EXPECT_EQ(twoLetter, expectedTwoLetter);

    EXPECT_EQ(codes->getLangNameFromCode(String(u"eng")), u"English");
    EXPECT_EQ(codes->getLangNameFromCode(String(u"en-GB")), u"English");
    EXPECT_EQ(codes->getLangNameFromCode(String(u"fr")), u"French");
    EXPECT_EQ(codes->getLangNameFromCode(String(u"de-AT")), u"German");
    EXPECT_EQ(codes->getLangNameFromCode(String(u"ain")), u"Ainu");   // "Ainu (Japan)"
    EXPECT_EQ(codes->getLangNameFromCode(String(u"aab")), u"Alumu");  // "Alumu-Tesu"
    EXPECT_EQ(codes->getLangNameFromCode(String(u"alu")), u"");       // "'Are'are" gives no row
    EXPECT_TRUE(codes->hasLanguageCode2Letter(String(u"ZH")));
    EXPECT_FALSE(codes->hasLanguageCode2Letter(String(u"zz")));
    ASSERT_NE(codes->getLangCodeInfoFromName(String(u"english")), nullptr);
    EXPECT_EQ(codes->getLangCodeInfoFromName(String(u"english"))->getLangCode(), u"eng");

    // Sorting may only move entries, so the size is kept to show that none are lost or doubled.
    const int size = codes->size();
    codes->sortByLanguageName();
    ASSERT_EQ(codes->size(), size);
    // The index is looked up in the list as it now stands, so it tells the place after sorting; -1
    // means that the code is absent.
    auto position = [&codes](const char16_t* code) {
        for (int i = 0; i < codes->size(); ++i) {
            if (codes->get(i)->getLangCode() == code) return i;
        }
        return -1;
    };
    // "Ömie" sorts as "Omie": after "Omi", before "Omok"; the two "Ainu" go by code.
    EXPECT_LT(position(u"omi"), position(u"aom"));
    EXPECT_LT(position(u"aom"), position(u"omk"));
    // Both names are cut to "Ainu" at the parenthesis and tie. Asking for exactly the next index
    // also shows that nothing was sorted between them.
    EXPECT_EQ(position(u"ain"), position(u"aib") + 1);
}
