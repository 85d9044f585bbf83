/*
 * Feeds LDML documents to LdmlParser, checks the Ldml model it fills, and follows some models on
 * into a WritingSystem and the sort rules it derives. Most tests use parseLdml to get a model and
 * describeRules to flatten its rules into one line, so a single comparison covers their types,
 * values and order. A parser writes into the model it holds, and what it has read stays there even
 * if the parse fails later. The last two tests read installed CLDR files and are skipped without
 * them.
 */
#include "common/ldml/LdmlParser.h"

#include "common/writingsystem/WritingSystem.h"

#include <unicode/tblcoll.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using common::Ldml;
using common::LdmlParser;
using common::LdmlResetRule;
using common::String;
using common::WritingSystem;

namespace {

/// Parses the text into a new model; the parse must succeed.
std::shared_ptr<Ldml> parseLdml(const char16_t* xml) {
    auto ldml = std::make_shared<Ldml>();
    LdmlParser parser(ldml);
    // ASSERT_TRUE cannot be used in a function that returns a value. After a failed parse the
    // caller therefore still gets the model, with whatever was read up to the error.
    EXPECT_TRUE(parser.parseString(xml)) << parser.getErrorMessage();
    return ldml;
}

/// The rules as "type=value" (a reset with "@position"), separated by spaces.
String describeRules(const Ldml& ldml) {
    String text(u"");
    for (const auto& rule : ldml.getCollation().getRules()) {
        if (!text.isEmpty()) text.append(u' ');
        // A null value is written out as "<null>", so it cannot be taken for an empty one, which
        // leaves nothing after the equals sign.
        text.append(rule->getRuleType()).append(u'=').append(rule->getValue().isNull() ? u"<null>" : rule->getValue());
        // Only reset rules can hold a position. For other rules the cast gives null and the suffix
        // is left out.
        if (const auto* reset = dynamic_cast<const LdmlResetRule*>(rule.get()); reset && reset->hasResetPosition()) {
            text.append(u'@').append(reset->getResetPosition());
        }
    }
    return text;
}

// A language library definition: identity, the library's own elements, and tailoring rules in
// the XML rule form of the standard.
const char16_t kLibraryDefinition[] = uR"(<?xml version="1.0" encoding="utf-8"?>
<ldml>
  <identity>
    <version number="$Revision: 1 $"/>
    <language type="ee"/>
    <script type="Latn"/>
    <territory type="GH"/>
  </identity>
  <collations>
    <collation>
      <special xmlns:tessel="urn://tessel.example/ldml">
        <tessel:sortRulesType value="CustomICU"/>
      </special>
      <rules>
        <reset>d</reset>
        <p>ɖ</p>
        <t>Ɖ</t>
        <reset><last_variable/></reset>
        <p>'</p>
        <reset>e</reset>
        <s>é</s>
        <pc>ɛƐ</pc>
      </rules>
    </collation>
  </collations>
  <special xmlns:tessel="urn://tessel.example/ldml">
    <tessel:languageName value="Eʋegbe"/>
    <tessel:abbreviation value="ee"/>
  </special>
</ldml>)";

} // namespace

TEST(LdmlParserTest, ReadsALanguageLibraryDefinition) {
    auto ldml = parseLdml(kLibraryDefinition);
    EXPECT_EQ(ldml->getIdentity().getLanguage(), u"ee");
    EXPECT_EQ(ldml->getIdentity().getScript(), u"Latn");
    EXPECT_EQ(ldml->getIdentity().getTerritory(), u"GH");
    EXPECT_TRUE(ldml->getIdentity().getVariant().isNull());
    EXPECT_EQ(ldml->getIdentity().getLocaleIdentifier(), u"ee-Latn-GH");
    EXPECT_EQ(ldml->getLanguageName(), u"Eʋegbe");
    EXPECT_EQ(ldml->getAbbreviation(), u"ee");
    EXPECT_EQ(ldml->getCollation().getSortRulesType(), u"CustomICU");
    EXPECT_TRUE(ldml->getCollation().getSameAsLangCode().isNull());
    // The reset on last_variable has no text of its own, so its value is empty and only the
    // position follows. The apostrophe of the next rule is stored with a backslash, as ICU rule
    // syntax would otherwise read it as a quote.
    EXPECT_EQ(describeRules(*ldml),
              u"reset=d p=ɖ t=Ɖ reset=@last_variable p=\\' reset=e s=é pc=ɛƐ");
}

TEST(LdmlParserTest, WritingSystemFromADefinitionSortsAsItSays) {
    auto ldml = parseLdml(kLibraryDefinition);
    WritingSystem ws(u"ee");
    ws.initialiseFromLdml(*ldml);
    EXPECT_EQ(ws.getNameToDisplay(u"en"), u"Eʋegbe");
    // The definition gives its abbreviation without naming a display language, and the writing
    // system files it under "default".
    EXPECT_EQ(ws.getAbbrevNames().getString(u"default"), u"ee");
    const String& rules = ws.getSortMethod().getRules();
    // Each reset opens a line with "&". The elements p, s and t become "<", "<<" and "<<<", and pc
    // becomes "<*" followed by its letters, so the last group reads "&e<<é <* ɛƐ".
    EXPECT_EQ(rules, u"&d<ɖ<<<Ɖ\n&[last variable]<\\'\n&e<<é <* ɛƐ");

    // The rule text is valid ICU syntax and orders as the definition says.
    UErrorCode status = U_ZERO_ERROR;
    icu::RuleBasedCollator collator(icu::UnicodeString(rules.data(), rules.length()), status);
    // ICU reports bad rule syntax through the status, and the collator must not be used after such
    // a failure, so the test stops here.
    ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    auto compare = [&](const char16_t* a, const char16_t* b) {
        UErrorCode s = U_ZERO_ERROR;
        return collator.compare(icu::UnicodeString(a), icu::UnicodeString(b), s);
    };
    // The second letters are chosen to pull the other way. If "ɖ" were only a variant of "d", the
    // "z" and the "a" would decide and "dz" would come last; it comes first only because the two
    // letters differ at the primary level.
    EXPECT_LT(compare(u"dz", u"ɖa"), 0);
    EXPECT_LT(compare(u"ɖz", u"ea"), 0);
    EXPECT_LT(compare(u"ez", u"ɛa"), 0);
    EXPECT_LT(compare(u"ɛz", u"Ɛa"), 0); // star form: each a primary step
    EXPECT_LT(compare(u"Ɛz", u"fa"), 0);
}

TEST(LdmlParserTest, OtherLanguageAndSimpleRules) {
    auto other = parseLdml(uR"(<ldml xmlns:tessel="urn:t">
      <identity><language type="xyz"/></identity>
      <collations><tessel:sortRulesType value="OtherLanguage"/><alias source="fr" path="//ldml/collations"/></collations>
    </ldml>)");
    // The language to borrow from is the source attribute of the alias element; the path beside it
    // does not show up in the result.
    EXPECT_EQ(other->getCollation().getSameAsLangCode(), u"fr");
    WritingSystem borrowing(u"xyz");
    borrowing.initialiseFromLdml(*other);
    EXPECT_EQ(borrowing.getSortMethod().getSameAsLangCode(), u"fr");

    auto simple = parseLdml(uR"(<ldml xmlns:tessel="urn:t"><collations><collation>
      <tessel:sortRulesType value="CustomSimple"/>
      <rules><reset>a</reset><p>b</p><s>B</s><p>c</p><t>C</t><s>ch</s></rules>
    </collation></collations></ldml>)");
    WritingSystem ws(u"xx");
    ws.initialiseFromLdml(*simple);
    // In the simple form each p starts a line and an s joins it after a blank, while the reset and
    // the t add nothing. So c, C and ch give "c ch", without the capital.
    EXPECT_EQ(ws.getSortMethod().getSimpleLines(), (common::StringList{u"b B", u"c ch"}));
}

TEST(LdmlParserTest, RuleElementsAndTheirPlaces) {
    struct Case {
        const char16_t* rules; // the content of a collation element
        const char16_t* expected;
    };
    // A value is the text since the latest tag inside the rule, unchanged in its blanks. In
    // "a<before/>b" the child element drops the "a", becomes the position and leaves "b"; in the
    // same way the reset around first_tertiary_ignorable keeps only the final line break.
    // Apostrophes get a backslash in the other rules, but a reset keeps them as they are.
    const Case cases[] = {
        {u"<rules><reset>a</reset><p>b</p></rules>", u"reset=a p=b"},
        {u"<rules><reset>\n  <first_tertiary_ignorable/>\n</reset></rules>", u"reset=\n@first_tertiary_ignorable"},
        {u"<rules><s>'</s><reset>'</reset></rules>", u"s=\\' reset='"},
        {u"<rules><i>x'y''</i><sc>  a b </sc><tc/><ic>q</ic></rules>", u"i=x\\'y\\'\\' sc=  a b  tc= ic=q"},
        {u"<p>b</p><settings><p>c</p></settings>", u""},               // outside "rules"
        {u"<rules><x>b</x><P>c</P></rules>", u""},                       // unknown or other case
        {u"<reset>a</reset><rules><last_variable/></rules>", u""},       // no reset under "rules"
        {u"<rules><reset>a<before/>b</reset></rules>", u"reset=b@before"},
        {u"<rules><reset>a</reset><first_variable/></rules>", u"reset=a"}, // after the reset closed
    };
    for (const Case& c : cases) {
        const String xml = String(u"<ldml><collations><collation>") + c.rules + u"</collation></collations></ldml>";
        SCOPED_TRACE(xml);
        auto ldml = parseLdml(xml.data());
        EXPECT_EQ(describeRules(*ldml), c.expected);
    }
}

TEST(LdmlParserTest, IdentityAndExtensionElements) {
    auto bare = parseLdml(u"<ldml><identity><language type=\"en\"/><territory type=\"US\"/></identity></ldml>");
    // Parts that are missing leave no gap: without a script the territory follows the language
    // directly.
    EXPECT_EQ(bare->getIdentity().getLocaleIdentifier(), u"en-US");
    EXPECT_TRUE(bare->getLanguageName().isNull());
    EXPECT_TRUE(bare->getAbbreviation().isNull());
    EXPECT_TRUE(bare->getCollation().getSortRulesType().isNull());
    EXPECT_TRUE(bare->getCollation().getSameAsLangCode().isNull());
    EXPECT_TRUE(bare->getCollation().getRules().isEmpty());

    auto scriptOnly = parseLdml(u"<ldml><identity><script type=\"Latn\"/><language/></identity></ldml>");
    // Each part after the language brings its own hyphen, so an identity without a language starts
    // with one.
    EXPECT_EQ(scriptOnly->getIdentity().getLocaleIdentifier(), u"-Latn");
    EXPECT_TRUE(scriptOnly->getIdentity().getLanguage().isNull()); // no attribute, no change
    EXPECT_EQ(parseLdml(u"<ldml/>")->getIdentity().getLocaleIdentifier(), u"");

    auto variant = parseLdml(u"<ldml><identity><language type=\"\"/><variant type=\"VALENCIA\"/></identity></ldml>");
    EXPECT_EQ(variant->getIdentity().getLanguage(), u""); // present but empty is stored
    EXPECT_EQ(variant->getIdentity().getLocaleIdentifier(), u"-VALENCIA");

    // Only the "tessel" prefix as written, in this letter case; the last occurrence wins.
    auto names = parseLdml(uR"(<ldml xmlns:tessel="urn:t" xmlns:other="urn:t">
      <tessel:languageName value="First"/>
      <other:languageName value="Other"/>
      <tessel:LanguageName value="Case"/>
      <special><tessel:languageName value="Last"/></special>
      <tessel:abbreviation/>
    </ldml>)");
    // Both prefixes are bound to the same namespace name, yet "Other" is not taken, so the match
    // goes by the written prefix and not by the namespace.
    EXPECT_EQ(names->getLanguageName(), u"Last");
    EXPECT_TRUE(names->getAbbreviation().isNull());
}

TEST(LdmlParserTest, BadInputKeepsWhatWasRead) {
    auto ldml = std::make_shared<Ldml>();
    LdmlParser parser(ldml);
    EXPECT_FALSE(parser.parseString(u"<ldml><identity><language type=\"de\"/></identity><collations><rules><reset>a"
                                    u"</reset><p>b</p></rules>"));
    // The text ends before collations and ldml are closed, so the error appears only after the
    // identity and both rules have been stored.
    EXPECT_FALSE(parser.getErrorMessage().isNull());
    EXPECT_EQ(ldml->getIdentity().getLanguage(), u"de");
    EXPECT_EQ(describeRules(*ldml), u"reset=a p=b");

    LdmlParser missing(std::make_shared<Ldml>());
    // A file that cannot be opened is reported by the return value, as malformed text is, and not
    // by an exception.
    EXPECT_FALSE(missing.parseFile(u"/nonexistent/ldml/xx.xml"));

    // Without a model a parse reads nothing and does not fail.
    LdmlParser noModel(nullptr);
    EXPECT_TRUE(noModel.parseString(kLibraryDefinition));

    // Each parse fills the model the parser holds when it starts.
    auto second = std::make_shared<Ldml>();
    parser.setLdml(second);
    // This is the parser that failed above, so an earlier error does not stop a later parse. The
    // first model still says "de" afterwards, since only the newly set one is written to.
    EXPECT_TRUE(parser.parseString(u"<ldml><identity><language type=\"fr\"/></identity></ldml>"));
    EXPECT_EQ(second->getIdentity().getLanguage(), u"fr");
    EXPECT_EQ(ldml->getIdentity().getLanguage(), u"de");
}

namespace {

const std::filesystem::path kCldr = "/usr/share/unicode/cldr/common";

} // namespace

// Real locale files of the Unicode CLDR (Debian package unicode-cldr-core). Their collations
// are rule strings in "cr" elements, not the XML rule form, so no rules are read from them.
TEST(LdmlParserTest, ReadsCldrLocaleFiles) {
    if (!std::filesystem::exists(kCldr)) GTEST_SKIP() << "unicode-cldr-core is not installed";
    struct Case {
        const char* file;
        const char16_t* identifier;
    };
    const Case cases[] = {
        {"collation/fr.xml", u"fr"},
        {"collation/de.xml", u"de"},
        {"collation/sv.xml", u"sv"},
        {"collation/ar.xml", u"ar"},
        {"collation/th.xml", u"th"},
        {"collation/zh_Hant.xml", u"zh-Hant"},
        {"collation/bs_Cyrl.xml", u"bs-Cyrl"},
        {"collation/en_US_POSIX.xml", u"en-US-POSIX"},
        // Full locale files also name languages, scripts and territories in their display
        // names, under elements of the same names as the identity's.
        {"main/fr.xml", u"fr"},
        {"main/de.xml", u"de"},
        {"main/sr_Latn_BA.xml", u"sr-Latn-BA"},
        {"main/ca_ES_VALENCIA.xml", u"ca-ES-VALENCIA"},
        {"main/ar.xml", u"ar"},
    };
    // A new model is used for each file, because values left from the file before could hide an
    // element that was not read.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::filesystem::path path = kCldr / c.file;
        auto ldml = std::make_shared<Ldml>();
        LdmlParser parser(ldml);
        ASSERT_TRUE(parser.parseFile(String::fromUtf8(path.string()))) << parser.getErrorMessage();
        EXPECT_EQ(ldml->getIdentity().getLocaleIdentifier(), c.identifier);
        EXPECT_TRUE(ldml->getCollation().getRules().isEmpty());
        EXPECT_TRUE(ldml->getCollation().getSortRulesType().isNull());
        EXPECT_TRUE(ldml->getLanguageName().isNull());

        WritingSystem ws(ldml->getIdentity().getLocaleIdentifier());
        ws.initialiseFromLdml(*ldml);
        // A model without a sort type or rules leaves the writing system on its default sorting,
        // and without a language name it gets no display names.
        EXPECT_EQ(ws.getSortMethod().getSortType(), common::SortMethodType::DEFAULT);
        EXPECT_FALSE(ws.hasDisplayNames());
    }
}

TEST(LdmlParserTest, ReadsEveryCldrCollationFile) {
    if (!std::filesystem::exists(kCldr)) GTEST_SKIP() << "unicode-cldr-core is not installed";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kCldr / "collation")) {
        if (entry.path().extension() != ".xml") continue;
        SCOPED_TRACE(entry.path().string());
        auto ldml = std::make_shared<Ldml>();
        LdmlParser parser(ldml);
        // The test ends at the first file that does not parse, and the trace above names it.
        ASSERT_TRUE(parser.parseFile(String::fromUtf8(entry.path().string()))) << parser.getErrorMessage();
        // The identity names the file: "bs_Cyrl.xml" holds bs and Cyrl.
        EXPECT_EQ(ldml->getIdentity().getLocaleIdentifier().replace(u'-', u'_'),
                  String::fromUtf8(entry.path().stem().string()));
        ++files;
    }
    // Without this count a folder with no XML files would pass, as the loop would check nothing.
    EXPECT_GT(files, 100);
}
