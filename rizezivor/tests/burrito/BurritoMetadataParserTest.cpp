// Vedodurod Burrito metadata: members read by kind, localized texts, book names, ingredients by
// kind and scope, copyright statements; member order against permutations made with jq.
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "rizezivor/parser/aquifer/AquiferMetadataParser.h"
#include "rizezivor/parser/burrito/BurritoMetadataParser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

using common::String;
using rizezivor::BurritoIngredient;
using rizezivor::BurritoMetadata;
using rizezivor::BurritoMetadataParser;

namespace {

std::shared_ptr<BurritoMetadata> parse(const char* utf8) { return BurritoMetadataParser().parse(String::fromUtf8(utf8)); }

// Keeps the order of the list, so comparing the result checks which ingredients were chosen and
// also their sequence.
std::vector<std::string> pathsOf(const std::vector<std::shared_ptr<BurritoIngredient>>& list) {
    std::vector<std::string> paths;
    for (const auto& ingredient : list) paths.push_back(ingredient->getPath().toUtf8());
    return paths;
}

// One document that mixes good members with the awkward ones: repeated and blank scope keys,
// elements of the wrong kind, sizes that are no whole number or too large, book keys differing
// only in case, and several licence files. The tests below address its entries by position and
// count, so adding or moving a member here changes their expected values. It is a raw string, so
// its backslash escapes reach the JSON parser undecoded.
const char* const kBundle = R"({
  "format": "Rizezivor Burrito",
  "meta": {"version": "1.0.0", "defaultLocale": "fr", "dateCreated": "2026-01-02T03:04:05Z"},
  "identification": {"name": {"en": "Sample", "fr": "Exemple"}, "description": {"de": "Probe", "en": "Sample text"},
                     "abbreviation": "SMP"},
  "languages": [{"tag": "fr", "name": {"fr": "Fran\u00e7ais"}}, "not an object", {"scriptDirection": "RTL"}, {}],
  "type": {"flavorType": {"name": "rizezivor", "flavor": {"name": "textTranslation", "usfmVersion": "3.0",
           "translationType": "firstTranslation", "audience": "common", "projectType": "standard"},
           "currentScope": {"GEN": [], "EXO": [], " ": [], "GEN": ["1"]}}},
  "localizedNames": {"book-gen": {"abbr": {"fr": "Gn"}, "short": {"en": "Genesis"}, "long": "plain text"},
                     "book-GEN": {}, "gen": {}, "book-exo": "not an object"},
  "ingredients": {
    "ingredients/GEN.USFM": {"mimeType": "text/x-usfm", "size": 1200, "scope": {"GEN": []}},
    "ingredients/EXO.usfm": {"mimeType": "text/x-usfm", "size": "12a"},
    "ingredients/LEV.usfm": {"size": 12.5, "scope": {}},
    "ingredients/NUM.usx": {"size": 3000000000, "scope": {"NUM": [], "NUM": [], "": []}},
    "ingredients/front.md": {"scope": {"FRT": []}},
    "ingredients/names.json": {"scope": {"GEN": [], "EXO": []}},
    "ingredients/LICENSE.MD": {"mimeType": "text/markdown"},
    "ingredients/scoped/license.md": {"scope": {"GEN": []}},
    "license.md.bak": {},
    "skipped": "not an object",
    "license.md": {}
  },
  "copyright": {"shortStatements": [{"statement": "A"}, "skip", {"statement": "  "}, {"statement": ""},
                                    {"statement": "B"}, {"other": "C"}]},
  "unknownMember": {"format": "ignored"}
})";

} // namespace

// Blank texts, texts without an object and a null object all give the same empty record.
TEST(BurritoMetadataParserTest, NothingToReadGivesEmptyMetadata) {
    // The last entry goes through the overload that takes an object, with a null pointer; the
    // others start from text, including valid JSON whose top level is an array.
    std::vector<std::shared_ptr<BurritoMetadata>> empties = {
        parse(""), parse("   \t\n"), parse("[1, 2]"), parse("not json"),
        BurritoMetadataParser().parse(std::shared_ptr<common::JsonObject>())};
    for (const auto& metadata : empties) {
        // Stops the test here, because the checks below dereference the record.
        ASSERT_TRUE(metadata);
        EXPECT_EQ(metadata->getFormat(), u"");
        EXPECT_FALSE(metadata->isRizezivorBurrito());
        EXPECT_EQ(metadata->getMeta().getVersion(), u"");
        // The locale is the field with a preset value: it reads "en" even when nothing was read,
        // while the texts around it are empty.
        EXPECT_EQ(metadata->getMeta().getDefaultLocale(), u"en");
        EXPECT_TRUE(metadata->getLanguages().empty());
        // An empty language list gives a null pointer and not an empty language, so callers have
        // to test it.
        EXPECT_EQ(metadata->getFirstLanguage(), nullptr);
        EXPECT_EQ(metadata->getFlavorType().getName(), u"");
        EXPECT_TRUE(metadata->getFlavorType().getCurrentScope().empty());
        EXPECT_TRUE(metadata->getBookNames().isEmpty());
        EXPECT_TRUE(metadata->getIngredients().isEmpty());
        EXPECT_FALSE(metadata->getCopyright().hasStatements());
        EXPECT_EQ(metadata->getCopyright().getFirstStatement(), u"");
        EXPECT_EQ(metadata->getCopyright().getAllStatements(), u"");
    }
}

// Every member of the bundle fixture lands in its field, in document order, and members of the
// wrong kind leave their fields as they were.
TEST(BurritoMetadataParserTest, ReadsEveryMemberByKind) {
    auto metadata = parse(kBundle);
    EXPECT_TRUE(metadata->isRizezivorBurrito());
    EXPECT_EQ(metadata->getMeta().getVersion(), u"1.0.0");
    EXPECT_EQ(metadata->getMeta().getDefaultLocale(), u"fr");
    EXPECT_EQ(metadata->getMeta().getDateCreated(), u"2026-01-02T03:04:05Z");
    // The default locale's text, else the first text in document order; a plain text is no
    // localized object.
    EXPECT_EQ(metadata->getIdentification().getName(), u"Exemple");
    EXPECT_EQ(metadata->getIdentification().getDescription(), u"Probe");
    EXPECT_FALSE(metadata->getIdentification().hasAbbreviation());

    ASSERT_EQ(metadata->getLanguages().size(), 3u); // the text element is skipped, {} still counts
    EXPECT_EQ(metadata->getFirstLanguage()->getTag(), u"fr");
    EXPECT_EQ(metadata->getFirstLanguage()->getName(), u"Fran\u00e7ais");
    EXPECT_FALSE(metadata->getFirstLanguage()->isRightToLeft());
    // This language has no scriptDirection member, so the value is the preset "ltr". The next
    // check reads "RTL" in capitals, so the comparison ignores case.
    EXPECT_EQ(metadata->getFirstLanguage()->getScriptDirection(), u"ltr");
    EXPECT_TRUE(metadata->getLanguages()[1]->isRightToLeft());
    EXPECT_FALSE(metadata->getLanguages()[2]->hasTag());

    const auto& flavorType = metadata->getFlavorType();
    EXPECT_TRUE(flavorType.isRizezivor());
    EXPECT_TRUE(flavorType.getFlavor().isTextTranslation());
    EXPECT_EQ(flavorType.getFlavor().getUsfmVersion(), u"3.0");
    EXPECT_EQ(flavorType.getFlavor().getTranslationType(), u"firstTranslation");
    EXPECT_EQ(flavorType.getFlavor().getAudience(), u"common");
    EXPECT_EQ(flavorType.getFlavor().getProjectType(), u"standard");
    // The fixture writes GEN, EXO, a blank key and GEN again. The blank is dropped and the repeat
    // adds nothing, so GEN keeps its first place.
    EXPECT_EQ(flavorType.getCurrentScope(), (std::vector<String>{u"GEN", u"EXO"}));
    EXPECT_TRUE(flavorType.hasScopeBookCode(u"GEN"));
    // Scope codes are compared exactly, unlike the book name lookup below, which accepts "gen".
    EXPECT_FALSE(flavorType.hasScopeBookCode(u"gen"));

    const auto& names = metadata->getBookNames();
    // Three of the four members remain, since "book-exo" is not an object. An empty object still
    // counts, as "book-GEN" shows.
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names.get(0)->getBookCode(), u"GEN");
    EXPECT_EQ(names.get(0)->getAbbrev(), u"Gn");
    EXPECT_EQ(names.get(0)->getShortName(), u"Genesis");
    // The long name is given as a plain text, not an object of locales, and so stays unset.
    EXPECT_FALSE(names.get(0)->hasLongName());
    EXPECT_EQ(names.get(1)->getBookCode(), u"GEN");
    // The code is what follows "book-" in the key, in upper case. The key "gen" lacks that prefix,
    // so its entry stays in the list with an empty code.
    EXPECT_EQ(names.get(2)->getBookCode(), u"");
    // Entries 0 and 1 both carry the code GEN. The lookup settles on "book-gen" for either
    // spelling of the code, and "book-GEN" is reached by its exact key.
    EXPECT_EQ(names.getFromCode(u"GEN"), names.get(0));
    EXPECT_EQ(names.getFromCode(u"gen"), names.get(0));
    EXPECT_EQ(names.getFromKey(u"book-GEN"), names.get(1));
    EXPECT_EQ(names.getFromCode(u"EXO"), nullptr); // its member is no object
    EXPECT_EQ(names.getFromCode(String()), nullptr);

    const auto& ingredients = metadata->getIngredients();
    // The fixture has eleven members here; the one whose value is a text is skipped.
    EXPECT_EQ(ingredients.size(), 10);
    EXPECT_EQ(ingredients.get(0)->getMimeType(), u"text/x-usfm");
    EXPECT_EQ(ingredients.get(0)->getSize(), 1200);
    // A size that cannot be taken as a whole number in range becomes 0 and does not drop the
    // ingredient. 3000000000 is beyond 2147483647, the largest signed 32-bit value.
    for (int i : {1, 2, 3}) EXPECT_EQ(ingredients.get(i)->getSize(), 0) << i; // 12a, 12.5, 3000000000
    EXPECT_EQ(ingredients.get(3)->getScope(), (std::vector<String>{u"NUM"}));
    // EXO.usfm has no scope and LEV.usfm an empty one, so neither is listed although both end in
    // .usfm. The ending of GEN.USFM shows that capitals do not matter.
    EXPECT_EQ(pathsOf(ingredients.getUsfmIngredients()), (std::vector<std::string>{"ingredients/GEN.USFM"}));
    EXPECT_EQ(pathsOf(ingredients.getUsxIngredients()), (std::vector<std::string>{"ingredients/NUM.usx"}));
    EXPECT_EQ(pathsOf(ingredients.getRizezivorIngredients()),
              (std::vector<std::string>{"ingredients/GEN.USFM", "ingredients/NUM.usx"}));
    // A licence file with a scope counts as ordinary Markdown. LICENSE.MD and the last license.md
    // have none and are left out.
    EXPECT_EQ(pathsOf(ingredients.getMarkdownIngredients()),
              (std::vector<std::string>{"ingredients/front.md", "ingredients/scoped/license.md"}));
    EXPECT_EQ(pathsOf(ingredients.getJsonIngredients()), (std::vector<std::string>{"ingredients/names.json"}));
    ASSERT_TRUE(ingredients.hasLicenseIngredient());
    // Two files qualify, LICENSE.MD and license.md; the first in document order is taken. The one
    // under scoped/ is passed over because it has a scope.
    EXPECT_EQ(ingredients.getLicenseIngredient()->getPath(), u"ingredients/LICENSE.MD");
    EXPECT_EQ(ingredients.get(1)->getFirstScopeCode(), u"");

    // The text element, the two blank statements and the object without a statement member leave
    // no gaps in the list.
    EXPECT_EQ(metadata->getCopyright().getStatements(), (std::vector<String>{u"A", u"B"}));
    EXPECT_EQ(metadata->getCopyright().getAllStatements(), u"A\nB");
    EXPECT_EQ(metadata->getCopyright().getFirstStatement(), u"A");
}

// The record's own rules: blank values ignored where a field is never blank, exact and folded
// comparisons where each is asked, the licence file found by its own name only.
TEST(BurritoMetadataParserTest, RecordRules) {
    auto metadata = parse(R"({"meta": {"defaultLocale": "   "}, "format": "rIzEzIvOr BuRrItO",
        "identification": {"name": {"fr": "Nom"}},
        "type": {"flavorType": {"name": "Rizezivor", "flavor": {"name": "TextTranslation"}}},
        "ingredients": {"a/license.md.bak": {}, "a/license.md/x": {}, "nested/License.Md": {"scope": {"GEN": []}}}})");
    EXPECT_TRUE(metadata->isRizezivorBurrito());
    // The blank locale does not replace the preset. With "en" in force and only a French name
    // present, the next check gets "Nom" by fallback.
    EXPECT_EQ(metadata->getMeta().getDefaultLocale(), u"en");
    EXPECT_EQ(metadata->getIdentification().getName(), u"Nom");
    // The flavor names are compared exactly, so a capital first letter is enough to fail, while
    // the format above matches in any case.
    EXPECT_FALSE(metadata->getFlavorType().isRizezivor());
    EXPECT_FALSE(metadata->getFlavorType().isGloss());
    EXPECT_FALSE(metadata->getFlavorType().getFlavor().isTextTranslation());
    // Three near misses: a name that goes on after .md, a folder called license.md, and a proper
    // file name that has a scope.
    EXPECT_FALSE(metadata->getIngredients().hasLicenseIngredient());

    rizezivor::BurritoLanguage language;
    language.setScriptDirection(u" ");
    // A blank direction is ignored and the preset stays.
    EXPECT_EQ(language.getScriptDirection(), u"ltr");
    language.setScriptDirection(u"Rtl");
    EXPECT_TRUE(language.isRightToLeft());
    BurritoIngredient blank;
    EXPECT_FALSE(blank.isUsfm() || blank.isUsx() || blank.isMarkdown() || blank.isJson());
}

// The fallback text of a localized object is the first in document order (it used to follow the
// member map's hash order), decoded once: a written backslash stays a backslash.
TEST(BurritoMetadataParserTest, LocalizedFallbackIsFirstTextInDocumentOrder) {
    // The third row skips an object and an array to reach the first text. In the fourth, the
    // requested "en" wins over an earlier member. In the fifth, the JSON holds an escaped
    // backslash followed by n, so the result is those two characters; decoding it twice would give
    // a line break. The last row holds a real \t escape, which does become a tab.
    struct Case {
        const char* names;
        const char16_t* expected;
    } cases[] = {
        {R"({"zz": "last-named first", "aa": "second"})", u"last-named first"},
        {R"({"aa": "second", "zz": "last-named first"})", u"second"},
        {R"({"x": {}, "y": [], "q": "after kinds"})", u"after kinds"},
        {R"({"k1": "a\\nb", "en": "English"})", u"English"},
        {R"({"k1": "a\\nb"})", u"a\\nb"},
        {R"({"k1": "tab\there"})", u"tab\there"},
    };
    for (const Case& c : cases) {
        auto object = common::JsonParser().parse(String::fromUtf8(c.names));
        EXPECT_EQ(BurritoMetadataParser::getLocalizedValue(object.get(), u"en"), String(c.expected)) << c.names;
    }
    // Without an object, or without a text in it, the result is a null String rather than an empty
    // one, so a caller can tell that nothing was found.
    EXPECT_TRUE(BurritoMetadataParser::getLocalizedValue(nullptr, u"en").isNull());
    auto noText = common::JsonParser().parse(u"{\"a\": {}}");
    EXPECT_TRUE(BurritoMetadataParser::getLocalizedValue(noText.get(), u"en").isNull());
}

namespace {

// Runs jq over the input and returns what it prints. The filter is put between single quotes for
// the shell, so it must not contain one itself. Every call writes the same file, which is why the
// output is read to its end before returning. If jq cannot start or prints nothing, the result is
// empty.
std::string runJq(const std::string& filter, const std::string& input, const std::string& options = "-c") {
    const std::string path = ::testing::TempDir() + "burrito-permute.json";
    // The stream closes at the end of the statement, so the whole document is on disk before jq
    // reads it.
    std::ofstream(path) << input;
    std::string out;
    if (FILE* pipe = popen(("jq " + options + " '" + filter + "' " + path).c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
        pclose(pipe);
    }
    return out;
}

/// What the reader gives for a document, with its lists in the order read.
std::string summary(const BurritoMetadata& metadata) {
    std::string out = metadata.getIdentification().getName().toUtf8() + "|";
    for (const auto& name : metadata.getBookNames()) out += name->getKey().toUtf8() + "=" + name->getShortName().toUtf8() + ",";
    out += "|";
    for (const auto& ingredient : metadata.getIngredients()) {
        out += ingredient->getPath().toUtf8() + ":" + std::to_string(ingredient->getSize()) + ":";
        for (const auto& code : ingredient->getScope()) out += code.toUtf8() + ";";
    }
    out += "|";
    for (const auto& code : metadata.getFlavorType().getCurrentScope()) out += code.toUtf8() + ";";
    return out;
}

} // namespace

// jq rewrites the fixture with the members of every object reversed or sorted: each variant
// gives the same fields, with the lists in the variant's own document order (so reversing twice
// gives back the first result), never an order of the reader's own.
TEST(BurritoMetadataParserTest, MemberPermutationsByJq) {
    if (std::system("command -v jq >/dev/null 2>&1") != 0) GTEST_SKIP() << "jq is not installed";
    // walk visits objects at every depth, so nested scopes and locale maps are reversed too.
    // Arrays keep their order, as only objects are rewritten.
    const std::string reverse = "walk(if type == \"object\" then to_entries | reverse | from_entries else . end)";
    const std::string original = runJq(".", kBundle);
    const std::string reversed = runJq(reverse, kBundle);
    const std::string twice = runJq(reverse + " | " + reverse, kBundle);
    const std::string sorted = runJq(".", kBundle, "-c -S");
    // An empty output would be read as empty metadata on every side and the comparisons of
    // equality would pass without testing anything.
    ASSERT_FALSE(original.empty());
    auto read = [](const std::string& text) { return BurritoMetadataParser().parse(String::fromUtf8(text)); };
    auto first = read(original);
    auto back = read(reversed);
    EXPECT_EQ(summary(*first), summary(*read(twice)));
    // jq merges the repeated GEN keys of the fixture into one. The reader drops the repeats
    // itself, so both paths must give the same summary.
    EXPECT_EQ(summary(*first), summary(*parse(kBundle)));
    // Shows that the reversal took effect; otherwise the order checks that follow would prove
    // little.
    EXPECT_NE(summary(*first), summary(*back));
    // Reversed: the lists run backwards, and the fallback name is the other language's.
    EXPECT_EQ(back->getIngredients().get(0)->getPath(), u"license.md");
    EXPECT_EQ(back->getFlavorType().getCurrentScope(), (std::vector<String>{u"EXO", u"GEN"}));
    // The default locale "fr" has no description, so the first text is used: "Probe" in the
    // fixture order, but the English one once "en" comes before "de".
    EXPECT_EQ(back->getIdentification().getDescription(), u"Sample text");
    // Lookups do not depend on the order.
    for (const auto& metadata : {first, back, read(sorted)}) {
        EXPECT_EQ(metadata->getIdentification().getName(), u"Exemple");
        ASSERT_TRUE(metadata->getBookNames().getFromCode(u"GEN"));
        // In the reversed and sorted variants the empty "book-GEN" stands ahead of "book-gen".
        // Taking the first entry whose code is GEN would give an empty abbreviation there, so the
        // lookup must not depend on position.
        EXPECT_EQ(metadata->getBookNames().getFromCode(u"GEN")->getAbbrev(), u"Gn");
        ASSERT_TRUE(metadata->getIngredients().getLicenseIngredient());
        // Among the files without a scope the first still wins, so the answer changes for the
        // reversed variant alone. The test compares shared pointers, and the copy in the loop
        // points to the same record as back.
        EXPECT_EQ(metadata->getIngredients().getLicenseIngredient()->getPath(),
                  metadata == back ? u"license.md" : u"ingredients/LICENSE.MD");
        EXPECT_EQ(pathsOf(metadata->getIngredients().getUsfmIngredients()), (std::vector<std::string>{"ingredients/GEN.USFM"}));
        EXPECT_EQ(metadata->getIngredients().size(), 10);
    }
}

// The Aquifer metadata reader hands its bundle block to this reader, under the block's own key
// or the published resource schema's; without a block the record holds empty metadata.
TEST(BurritoMetadataParserTest, AquiferMetadataCarriesTheBundleBlock) {
    rizezivor::AquiferMetadataParser aquifer;
    // Both keys are present, and the block under rizezivor_burrito is the one used.
    auto own = aquifer.parse(uR"({"rizezivor_burrito": {"format": "rizezivor burrito", "languages": [{"tag": "en"}]},
        "scripture_burrito": {"format": "other"}})");
    EXPECT_TRUE(own->getRizezivorBurrito()->isRizezivorBurrito());
    EXPECT_EQ(own->getRizezivorBurrito()->getFirstLanguage()->getTag(), u"en");
    auto schemaKey = aquifer.parse(uR"({"scripture_burrito": {"format": "other", "meta": {"version": "1.0"}}})");
    EXPECT_EQ(schemaKey->getRizezivorBurrito()->getMeta().getVersion(), u"1.0");
    // A block that is a text and not an object counts as no block.
    for (const char16_t* text : {u"", u"{}", u"{\"rizezivor_burrito\": \"text\"}"}) {
        auto none = aquifer.parse(text);
        ASSERT_TRUE(none->getRizezivorBurrito());
        EXPECT_EQ(none->getRizezivorBurrito()->getFormat(), u"");
    }
    auto replaced = aquifer.parse(u"{}");
    // Setting null must not leave a null behind, since callers use the record without testing it.
    replaced->setRizezivorBurrito(nullptr);
    ASSERT_TRUE(replaced->getRizezivorBurrito());
}
