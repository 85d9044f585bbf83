/*
 * Checks one writing system from construction to loading from LDML: its code, names, roles, font,
 * character lists, comparison and sort method. Most tests build an object from a code, change it
 * through its setters and read it back, because several getters derive or store a value on first
 * use and the order of calls then matters. Null, blank and empty inputs are told apart throughout,
 * since they lead to different stored states. The last two tests feed a hand-built LDML document
 * into initialiseFromLdml and read the resulting names and sort rules.
 */
#include "common/writingsystem/WritingSystem.h"

#include "common/config/CharacterInventory.h"
#include "common/ldml/Ldml.h"
#include "common/tests/appdef/TextEnumChecks.h"
#include "common/writingsystem/StringCompare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using common::Ldml;
using common::String;
using common::StringCompare;
using common::StringList;
using common::SortMethodType;
using common::TextDirection;
using common::Translations;
using common::WritingSystem;
using common::WritingSystemType;
using common::WritingSystemTypes;

// The lookup by text is exact: "Main" finds nothing although "main" is a constant's text, and a
// null text finds nothing either. "MAIN" fails as a constant name because the constant with the
// text "main" is named VERNACULAR.
TEST(WritingSystemTypeTest, ConstantsAndLookups) {
    enumtest::expectConstants<WritingSystemType>({
        {"VERNACULAR", u"main"},
        {"GLOSS", u"gloss"},
        {"FORMATTING", u"formatting"},
        {"INTERFACE", u"interface"},
    });
    EXPECT_FALSE(WritingSystemType::fromString(u"Main").has_value());
    EXPECT_FALSE(WritingSystemType::fromString(String()).has_value());
    enumtest::expectValueOfFails<WritingSystemType>("MAIN");
}

// Absence takes two forms among these defaults. The keyboard id and the input button text are
// null, while the alphabet text is present and empty, so callers that test isNull() get different
// answers for fields that were equally left unset.
TEST(WritingSystemTest, NewWritingSystemDefaults) {
    WritingSystem ws(u"ee");
    EXPECT_EQ(ws.getCode(), u"ee");
    EXPECT_TRUE(ws.isEnabled());
    EXPECT_FALSE(ws.isUsedForGloss());
    EXPECT_FALSE(ws.isAudio());
    EXPECT_FALSE(ws.isFirstVernacular());
    EXPECT_FALSE(ws.hasType());
    EXPECT_EQ(ws.getTextDirection(), TextDirection::LEFT_TO_RIGHT);
    EXPECT_EQ(ws.getFontRelativeSize(), 100);
    EXPECT_TRUE(ws.getKeyboardId().isNull());
    EXPECT_FALSE(ws.hasKeyboardId());
    EXPECT_FALSE(ws.hasReversalFilename());
    EXPECT_FALSE(ws.hasFeatures());
    EXPECT_FALSE(ws.hasInputButtons());
    EXPECT_TRUE(ws.getInputButtonsAsString().isNull());
    EXPECT_FALSE(ws.hasDisplayNames());
    EXPECT_FALSE(ws.hasAbbrevNames());
    EXPECT_EQ(ws.getSortMethod().getSortType(), SortMethodType::DEFAULT);
    // Present and empty, unlike an absent alphabet.
    EXPECT_EQ(ws.getAlphabetAsString(), u"");
    // Eleven entries, one for each piece between the spaces: five signs, four brackets and the two
    // inverted marks.
    EXPECT_EQ(ws.getIgnoreCharsAsString(), u"- + = ~ * ( ) [ ] \u00A1 \u00BF");
    ASSERT_TRUE(ws.getIgnoreChars().has_value());
    EXPECT_EQ(ws.getIgnoreChars()->size(), 11u);

    // Braces are needed here: with parentheses, the line would declare a function instead of an
    // object. A null code is turned into an empty one.
    WritingSystem fromNull{String()};
    EXPECT_EQ(fromNull.getCode(), u"");
    EXPECT_FALSE(fromNull.hasLanguageTag());
    EXPECT_FALSE(fromNull.isAudio());
}

// Direction and audio are read from the code by exact, case-sensitive matching. The code "ar"
// counts alone or before a hyphen, so "arb" stays left to right and "AR" does too. The part
// "-audio" counts at the end or in the middle, as in "xyz-audio-test", but "-AUDIO" does not. Both
// can hold at once, as for "ar-audio".
TEST(WritingSystemTest, DirectionAndAudioFromTheConstructorCode) {
    struct Case {
        const char16_t* code;
        bool rightToLeft;
        bool audio;
    };
    const Case cases[] = {
        {u"ar", true, false},       {u"ar-SA", true, false},        {u"arb", false, false},
        {u"AR", false, false},      {u"en-audio", false, true},     {u"xyz-audio-test", false, true},
        {u"en-AUDIO", false, false}, {u"ar-audio", true, true},
    };
    for (const Case& c : cases) {
        WritingSystem ws(c.code);
        SCOPED_TRACE(String(c.code));
        EXPECT_EQ(ws.getTextDirection().isRTL(), c.rightToLeft);
        EXPECT_EQ(ws.isAudio(), c.audio);
    }

    WritingSystem ws(u"en");
    // Changing the code later does not derive direction or audio again, so "ar-audio" leaves the
    // object left to right and not audio. A caller who wants the other direction must set it
    // explicitly.
    ws.setCode(u"ar-audio");
    EXPECT_EQ(ws.getCode(), u"ar-audio");
    EXPECT_EQ(ws.getTextDirection(), TextDirection::LEFT_TO_RIGHT);
    EXPECT_FALSE(ws.isAudio());
    ws.setTextDirection(TextDirection::fromString(u"rtl"));
    EXPECT_TRUE(ws.getTextDirection().isRTL());
}

// The code for the locale keeps language and script but drops the region: "zh-Hant-TW" gives
// "zh-Hant" and "en-US" gives "en".
TEST(WritingSystemTest, CodeParts) {
    WritingSystem ws(u"zh-Hant-TW");
    EXPECT_EQ(ws.getCodeForLocale(), u"zh-Hant");
    EXPECT_EQ(ws.getFirstPartOfCode(), u"zh");
    ws.setCode(u"en-US");
    EXPECT_EQ(ws.getCodeForLocale(), u"en");
    // Unlike direction and audio, the language tag follows a later setCode: the region is the one
    // of "en-US", although the object was built with a Chinese code.
    EXPECT_EQ(ws.getLanguageTag().getRegion(), u"US");
    EXPECT_FALSE(WritingSystem(u" ").hasLanguageTag());
}

// The whole code must fit the tag grammar, so a trailing hyphen, a trailing line break, an
// underscore or a bare "x" with nothing after it fails. The good cases cover the optional parts in
// turn: script, numeric region, extended language, one or two variants, extension and private use.
// A tag like "sgn-BE-FR" has two region-like parts and passes only as one of the fixed old tags.
TEST(WritingSystemTest, Bcp47Tags) {
    struct Case {
        const char16_t* code;
        bool wellFormed;
    };
    const Case cases[] = {
        {u"en", true},
        {u"en-US", true},
        {u"zh-Hant-TW", true},
        {u"es-419", true},
        {u"zh-yue-HK", true},
        {u"sl-rozaj-biske", true},
        {u"de-CH-1901", true},
        {u"en-US-x-private", true},
        {u"de-DE-u-co-phonebk", true},
        {u"x-whatever", true},
        {u"i-klingon", true},
        {u"zh-min-nan", true},
        {u"sgn-BE-FR", true},
        {u"en-fonipa", true},
        {u"I-KLINGON", false}, // grandfathered tags match only as shown
        {u"X-whatever", false},
        {u"en_US", false},
        {u"en\n", false},
        {u"en-", false},
        {u"-en", false},
        {u"a", false},
        {u"toolonglanguage", false},
        {u"en-US-", false},
        {u"en-x", false},
        {u"", false},
        {u"   ", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.code));
        EXPECT_EQ(WritingSystem(c.code).hasBCP47LanguageTag(), c.wellFormed);
    }
}

// The name to display is looked for in steps: the text for the language asked for, then the
// default entry, then the first text that is not blank, and "" when there is none. A blank text
// counts as no text at each step. The name used with the code takes the first non-blank entry even
// when a default exists, hence "Ewe (de) [ee]".
TEST(WritingSystemTest, NamesAndTheirFallbacks) {
    WritingSystem ws(u"ee");
    EXPECT_EQ(ws.getFirstNameAndCode(), u"ee");
    EXPECT_EQ(ws.getNameToDisplay(u"fr"), u"");

    ws.getNames().add(u"fr", u"");
    ws.getNames().add(u"de", u"Ewe (de)");
    EXPECT_EQ(ws.getNameToDisplay(u"fr"), u"Ewe (de)"); // blank text: the first non-blank one
    ws.getNames().add(Translations::DEFAULT(), u"Ewe");
    EXPECT_EQ(ws.getNameToDisplay(u"fr"), u"Ewe");      // blank text: the default entry
    EXPECT_EQ(ws.getNameToDisplay(u"de"), u"Ewe (de)");
    EXPECT_EQ(ws.getNameToDisplay(u"xx"), u"Ewe");
    EXPECT_EQ(ws.getFirstNameAndCode(), u"Ewe (de) [ee]");
    EXPECT_TRUE(ws.hasDisplayNames());

    auto names = std::make_shared<Translations>();
    names->add(u"en", u"Ewe");
    // The shared object itself is taken, not a copy, so later changes through either side are seen
    // by both.
    ws.setNames(names);
    EXPECT_EQ(&ws.getNames(), names.get());
    EXPECT_EQ(ws.getFirstNameAndCode(), u"Ewe [ee]");

    EXPECT_FALSE(ws.hasAbbrevNames());
    // An entry with blank text exists in the list but does not count as having abbreviations.
    ws.getAbbrevNames().add(u"en", u" ");
    EXPECT_FALSE(ws.hasAbbrevNames());
    ws.getAbbrevNames().add(u"fr", u"EW");
    EXPECT_TRUE(ws.hasAbbrevNames());
}

// Roles form an ordered set: adding VERNACULAR twice keeps one, so three calls leave two entries.
// The order is that of the constants and not of the calls, which is why VERNACULAR comes first
// although INTERFACE was added before it.
TEST(WritingSystemTest, Roles) {
    WritingSystem ws(u"en");
    ws.addType(WritingSystemType::INTERFACE);
    ws.addType(WritingSystemType::VERNACULAR);
    ws.addType(WritingSystemType::VERNACULAR);
    EXPECT_TRUE(ws.hasType());
    EXPECT_TRUE(ws.isVernacular());
    EXPECT_TRUE(ws.isInterfaceLanguage());
    EXPECT_FALSE(ws.isGloss());
    ASSERT_EQ(ws.getTypes().size(), 2u);
    EXPECT_EQ(*ws.getTypes().begin(), WritingSystemType::VERNACULAR); // ordinal order

    // setType replaces the whole set, while addType only extends it.
    ws.setType(WritingSystemType::GLOSS);
    EXPECT_EQ(ws.getTypes(), (WritingSystemTypes{WritingSystemType::GLOSS}));
    ws.removeType(WritingSystemType::GLOSS);
    EXPECT_FALSE(ws.hasType());
    // FORMATTING is a role without being one of the three asked for below, so hasType() alone does
    // not tell that a language is used for content or interface.
    ws.setTypes({WritingSystemType::FORMATTING});
    EXPECT_TRUE(ws.hasType());
    EXPECT_FALSE(ws.isVernacular() || ws.isGloss() || ws.isInterfaceLanguage());
}

// An unset family is built from the code as "font-" plus the code at the first read. The order of
// calls matters: the read before setCode fixes "font-ee", which the new code does not change.
TEST(WritingSystemTest, FontFamily) {
    WritingSystem ws(u"ee");
    EXPECT_FALSE(ws.usesSystemFont());
    EXPECT_EQ(ws.getFontFamily(), u"font-ee");
    ws.setCode(u"fr");
    EXPECT_EQ(ws.getFontFamily(), u"font-ee"); // derived once, then kept
    ws.setFontFamily(u"System");
    EXPECT_TRUE(ws.usesSystemFont());
    EXPECT_EQ(ws.getFontFamily(), u"System");
    // Setting null forgets the stored family, so the next read derives it afresh from the current
    // code, now "fr".
    ws.setFontFamily(String());
    EXPECT_FALSE(ws.usesSystemFont());
    EXPECT_EQ(ws.getFontFamily(), u"font-fr");
}

TEST(WritingSystemTest, SpaceSeparatedLists) {
    WritingSystem ws(u"xx");
    // Runs of spaces separate entries once, and spaces at the ends give no entries.
    ws.setAlphabet(u"  a   b c  ");
    EXPECT_EQ(*ws.getAlphabet(), (StringList{u"a", u"b", u"c"}));
    EXPECT_EQ(ws.getAlphabetAsString(), u"a b c");

    // Only the space character splits, so the tab is a piece of its own and is then trimmed to an
    // empty entry. Joining three entries with single spaces leaves two spaces between "a" and "b".
    ws.setAlphabet(u"a \t b");
    EXPECT_EQ(*ws.getAlphabet(), (StringList{u"a", u"", u"b"})); // white space other than spaces
    EXPECT_EQ(ws.getAlphabetAsString(), u"a  b");

    // A blank text clears the list instead of storing an empty one, and the joined text is then
    // null, not "". The code "xx" has no default alphabet to fall back on.
    ws.setAlphabet(u"   ");
    EXPECT_FALSE(ws.getAlphabet().has_value());
    EXPECT_TRUE(ws.getAlphabetAsString().isNull());
    EXPECT_FALSE(ws.hasAlphabet());

    // Entries may be written as code points. The doubled backslash passes six plain characters to
    // the setter, which turns them into the one character U+200D.
    ws.setIgnoreChars(u"U+0301 \\u200D");
    EXPECT_EQ(*ws.getIgnoreChars(), (StringList{u"\u0301", u"\u200D"}));
    ws.setIgnoreChars(u"");
    EXPECT_FALSE(ws.getIgnoreChars().has_value());

    ws.setInputButtons(u"\u014B  \u0254|O");
    EXPECT_TRUE(ws.hasInputButtons());
    EXPECT_EQ(ws.getInputButtonsAsString(), u"\u014B \u0254|O");

    // A leading empty entry leaves no space in front of "a", whereas an empty entry in the middle
    // does leave a second space.
    EXPECT_EQ(WritingSystem::getStringListAsString(StringList{u"", u"a", u"b"}), u"a b");
    EXPECT_EQ(WritingSystem::getStringListAsString(StringList{}), u"");
}

// Reading the alphabet of a language with a built-in one stores that default in the object. The
// code is matched without regard to case and may have three letters, as "BAM" shows, but a region
// makes it a different code: "en-GB" has no default although "en" has.
TEST(WritingSystemTest, DefaultAlphabets) {
    struct Case {
        const char16_t* code;
        std::size_t letters;
    };
    const Case cases[] = {
        {u"en", 26}, {u"EN", 26}, {u"fr", 26}, {u"de", 26}, {u"pt", 26},
        {u"id", 26}, {u"es", 27}, {u"bm", 27}, {u"BAM", 27},
    };
    for (const Case& c : cases) {
        WritingSystem ws(c.code);
        SCOPED_TRACE(String(c.code));
        EXPECT_TRUE(ws.hasDefaultAlphabet());
        ASSERT_TRUE(ws.hasAlphabet());
        EXPECT_EQ(ws.getAlphabet()->size(), c.letters);
        EXPECT_EQ(ws.getAlphabetAsString(), ws.getDefaultAlphabet()); // now stored
    }
    for (const char16_t* code : {u"en-GB", u"xx", u"es-419"}) {
        WritingSystem ws(code);
        EXPECT_FALSE(ws.hasDefaultAlphabet()) << String(code);
        EXPECT_TRUE(ws.getDefaultAlphabet().isNull());
        EXPECT_FALSE(ws.hasAlphabet());
    }

    WritingSystem spanish(u"es");
    spanish.setAlphabet(u" ");
    EXPECT_EQ(spanish.getAlphabet()->at(14), u"\u00F1");
    EXPECT_EQ(spanish.getAlphabetAsString(), WritingSystem::ALPHABET_SPANISH);

    // An alphabet of one's own is kept.
    WritingSystem own(u"en");
    own.setAlphabet(u"b a");
    EXPECT_EQ(*own.getAlphabet(), (StringList{u"b", u"a"}));
}

TEST(WritingSystemTest, RemovingIgnoreCharacters) {
    WritingSystem ws(u"es");
    // The brackets and the inverted mark are in the default list and go; "!" is not and stays.
    EXPECT_EQ(ws.removeIgnoreChars(u"(\u00A1Hola!)"), u"Hola!");
    // Direction marks go first and the ends are trimmed afterwards, so the spaces outside the
    // marks do not survive.
    EXPECT_EQ(ws.removeIgnoreChars(u" \u200FHola\u200F "), u"Hola");
    EXPECT_EQ(ws.removeIgnoreChars(u"\u202Bx\u2069 [y]"), u"x y");
    EXPECT_EQ(ws.removeIgnoreChars(u""), u"");

    // Entries are removed in list order, literally and whole.
    ws.setIgnoreChars(u"ab - [");
    // "ab" is looked for before "-" goes, so the "ab" that leaves behind stays.
    EXPECT_EQ(ws.removeIgnoreChars(u"a-b [x] .*"), u"ab x] .*");
    EXPECT_EQ(ws.removeIgnoreChars(u"aab"), u"a");
    // Both faces begin with the same high surrogate. Removing single code units would damage the
    // second one, which must stay intact.
    ws.setIgnoreChars(u"\U0001F600 -"); // a surrogate pair is removed whole
    EXPECT_EQ(ws.removeIgnoreChars(u"x\U0001F600-\U0001F601"), u"x\U0001F601");
    ws.setIgnoreChars(u"a \t b"); // an empty entry removes nothing
    EXPECT_EQ(ws.removeIgnoreChars(u"cab"), u"c");
    // Without a list, direction marks and outer spaces are still removed, but the brackets stay.
    ws.setIgnoreChars(u"");
    EXPECT_EQ(ws.removeIgnoreChars(u" (a) \u200E"), u"(a)");

    EXPECT_TRUE(WritingSystem::removeBidiControlChars(String()).isNull());
    // The joiner U+200D is not a direction mark and is kept.
    EXPECT_EQ(WritingSystem::removeBidiControlChars(WritingSystem::BIDI_CONTROL_CHARS + u"a\u200D"), u"a\u200D");
}

TEST(WritingSystemTest, OrdinalComparison) {
    WritingSystem ws(u"en");
    EXPECT_LT(WritingSystem::compare(u"B", u"a"), 0);
    EXPECT_LT(WritingSystem::compare(u"cd", u"cde"), 0);
    EXPECT_GT(WritingSystem::compare(u"\u00E9", u"z"), 0);
    EXPECT_EQ(WritingSystem::compare(u"a", u"a"), 0);
    // Code units, not code points: a supplementary character before U+FFFD.
    EXPECT_LT(WritingSystem::compare(u"\U0001F600", u"\uFFFD"), 0);

    // The comparer first takes out the ignored characters of its writing system and trims, then
    // compares ordinally. Texts that differ only in those parts are equal to it.
    const StringCompare compare(ws);
    EXPECT_EQ(compare.compare(u"Hola", u"(Hola)"), 0);
    EXPECT_EQ(compare.compare(u" Hola", u"Hola "), 0);
    EXPECT_LT(compare.compare(u"Zebra", u"apple"), 0);
    EXPECT_GT(compare.compare(u"[b]", u"a"), 0);

    StringList titles{u"(b)", u"a", u"B", u"b", u"\u00E1"};
    // A stable sort is needed for a fixed result: "(b)" and "b" have the same key, so only their
    // order in the input decides which comes first.
    std::stable_sort(titles.begin(), titles.end(), compare);
    EXPECT_EQ(titles, (StringList{u"B", u"a", u"(b)", u"b", u"\u00E1"})); // equal keys keep their order
}

TEST(WritingSystemTest, SortingTheAlphabet) {
    WritingSystem ws(u"xx");
    ws.sortAlphabet(); // empty: nothing
    ws.setAlphabet(u"b (a) A a");
    // The default order leaves out ignored characters, so "(a)" ties with "a" and stays in front
    // of it as in the input.
    ws.sortAlphabet();
    EXPECT_EQ(ws.getAlphabetAsString(), u"A (a) a b");
    // A comparer passed in replaces the default one completely. This one reverses the raw order,
    // where the bracket (0x28) counts, so "(a)" falls to the end.
    ws.sortAlphabet([](const String& a, const String& b) { return -WritingSystem::compare(a, b); });
    EXPECT_EQ(ws.getAlphabetAsString(), u"b a A (a)");
    ws.setAlphabet(u" ");
    ws.sortAlphabet();
    EXPECT_FALSE(ws.getAlphabet().has_value());
}

TEST(WritingSystemTest, Diacritics) {
    EXPECT_EQ(WritingSystem::removeDiacritics(u"\u00E9"), u"e");
    EXPECT_EQ(WritingSystem::removeDiacritics(u"\u00F1"), u"n");
    EXPECT_EQ(WritingSystem::removeDiacritics(u"\u1EC7"), u"e"); // two marks
    EXPECT_EQ(WritingSystem::removeDiacritics(u"\u0254\u0301"), u"\u0254");
    EXPECT_EQ(WritingSystem::removeDiacritics(u"\u00F8"), u"\u00F8"); // no decomposition

    EXPECT_TRUE(WritingSystem(u"es").checkAlphabetForDiacritics());
    EXPECT_FALSE(WritingSystem(u"en").checkAlphabetForDiacritics());
    EXPECT_FALSE(WritingSystem(u"bm").checkAlphabetForDiacritics());
    WritingSystem none(u"xx");
    none.setAlphabet(u"");
    EXPECT_FALSE(none.checkAlphabetForDiacritics());
}

TEST(WritingSystemTest, CharacterInventoryIsCreatedOnFirstUse) {
    WritingSystem ws(u"en");
    // The second call must return the inventory that the first one created; a fresh one would not
    // have counted the two letters.
    ws.getCharacterInventory().addCharsFromString(u"aa");
    EXPECT_EQ(ws.getCharacterInventory().get(u'a')->getCount(), 2);
    auto inventory = std::make_shared<common::CharacterInventory>();
    ws.setCharacterInventory(inventory);
    EXPECT_EQ(&ws.getCharacterInventory(), inventory.get());
}

namespace {

/// A document whose collation has the given sort-rules type and rules.
std::shared_ptr<Ldml> ldmlWith(const String& sortRulesType) {
    // No rules are added here; a test that needs them fills getCollation().getRules() before
    // loading.
    auto ldml = std::make_shared<Ldml>();
    ldml->getCollation().setSortRulesType(sortRulesType);
    return ldml;
}

} // namespace

TEST(WritingSystemTest, LdmlNamesAreAddedAsDefaults) {
    WritingSystem ws(u"ee");
    ws.getNames().add(Translations::DEFAULT(), u"Old name");
    auto ldml = std::make_shared<Ldml>();
    ldml->setLanguageName(u"Eʋegbe");
    ldml->setAbbreviation(u"Eʋe");
    ws.initialiseFromLdml(*ldml);
    // The language name replaces the text of the default entry and also adds one more key, so one
    // entry becomes two.
    EXPECT_EQ(ws.getNames().size(), 2);
    EXPECT_EQ(ws.getNames().getString(Translations::DEFAULT()), u"Eʋegbe");
    EXPECT_EQ(ws.getAbbrevNames().getString(Translations::DEFAULT()), u"Eʋe");
    EXPECT_EQ(ws.getSortMethod().getSortType(), SortMethodType::DEFAULT);

    // A blank name and a null abbreviation add no entries, so they cannot hide a fallback name.
    WritingSystem blank(u"ee");
    ldml->setLanguageName(u" ");
    ldml->setAbbreviation(String());
    blank.initialiseFromLdml(*ldml);
    EXPECT_TRUE(blank.getNames().isEmpty());
    EXPECT_FALSE(blank.hasAbbrevNames());
}

TEST(WritingSystemTest, LdmlSortMethods) {
    {
        WritingSystem ws(u"xx");
        auto ldml = ldmlWith(u"otherlanguage");
        ldml->getCollation().setSameAsLangCode(u"fr");
        ws.initialiseFromLdml(*ldml);
        EXPECT_EQ(ws.getSortMethod().getSortType(), SortMethodType::SAME_AS);
        EXPECT_EQ(ws.getSortMethod().getSameAsLangCode(), u"fr");
    }
    {
        WritingSystem ws(u"xx");
        auto ldml = ldmlWith(u"customsimple");
        // For the simple type, a "p" rule starts a new line and an "s" rule joins the current one.
        // The reset and the "t" rule add nothing, so "B" is left out and the second line is "b
        // bb".
        auto& rules = ldml->getCollation().getRules();
        rules.addResetRule()->setValue(u"z");
        rules.add(u"p", u"a");
        rules.add(u"s", u"A");
        rules.add(u"p", u"b");
        rules.add(u"t", u"B");
        rules.add(u"s", u"bb");
        ws.initialiseFromLdml(*ldml);
        EXPECT_EQ(ws.getSortMethod().getSortType(), SortMethodType::SIMPLE);
        EXPECT_EQ(ws.getSortMethod().getSimpleLines(), (StringList{u"a A", u"b bb"}));
        // Loading the same document twice must not append the lines again.
        ws.initialiseFromLdml(*ldml);
        EXPECT_EQ(ws.getSortMethod().getSimpleLines().size(), 2u);
    }
    {
        WritingSystem ws(u"xx");
        auto ldml = ldmlWith(u"CustomICU");
        auto& rules = ldml->getCollation().getRules();
        // Each reset starts a line of rules and the relations after it are written as ICU
        // operators: "p" as "<", "s" as "<<", "t" as "<<<" and "i" as "=". A type ending in "c"
        // takes the starred form for a run of characters. The unknown type and the reset with
        // neither value nor position leave no trace, and the underscore in the position becomes a
        // space.
        rules.addResetRule()->setValue(u"a");
        rules.add(u"p", u"b");
        rules.add(u"pc", u"xyz");
        rules.add(u"unknown", u"q");
        rules.addResetRule()->setResetPosition(u"last_variable");
        rules.add(u"s", u"c");
        rules.add(u"t", u"C");
        rules.add(u"i", u"d");
        rules.add(u"sc", u"ef");
        rules.add(u"tc", u"gh");
        rules.add(u"ic", u"jk");
        rules.addResetRule(); // neither value nor position
        ws.initialiseFromLdml(*ldml);
        EXPECT_EQ(ws.getSortMethod().getSortType(), SortMethodType::ICU_RULES);
        const String expected(u"&a<b <* xyz\n&[last variable]<<c<<<C=d <<* ef <<<* gh =* jk\n");
        EXPECT_EQ(ws.getSortMethod().getRules(), expected);

        // Rules already there are kept.
        ldml->getCollation().getRules().clear();
        ws.initialiseFromLdml(*ldml);
        EXPECT_EQ(ws.getSortMethod().getRules(), expected);
    }
    {
        WritingSystem ws(u"xx");
        ws.initialiseFromLdml(*ldmlWith(u"CustomICU"));
        EXPECT_EQ(ws.getSortMethod().getRules(), u""); // stored even when empty
        // An unrecognised type leaves the sort type as it was, while a null type sets it back to
        // DEFAULT.
        ws.initialiseFromLdml(*ldmlWith(u"Unknown"));
        EXPECT_EQ(ws.getSortMethod().getSortType(), SortMethodType::ICU_RULES);
        ws.initialiseFromLdml(*ldmlWith(String()));
        EXPECT_EQ(ws.getSortMethod().getSortType(), SortMethodType::DEFAULT);
    }
}
