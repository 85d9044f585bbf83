/*
 * Checks find-and-replace rules: the single Change, the ordered Changes list that runs the enabled
 * ones, and ChangesParser, which fills a list from XML or tab-delimited lines. A Change compiles
 * its pattern when applied and keeps it until its texts or the flags differ. A rule that cannot be
 * applied returns the text as it was and logs a line, so the rules after it still run. The parser
 * appends to a list that the caller must set beforehand.
 */
#include "common/config/Change.h"
#include "common/config/Changes.h"
#include "common/config/ChangesParser.h"
#include "common/config/ChangesXmlHandler.h"
#include "common/config/Translations.h"
#include "common/lang/Log.h"
#include "common/text/Regex.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using common::Change;
using common::Changes;
using common::ChangesParser;
using common::String;
using common::StringList;
using common::Translations;

namespace {

/// Collects the log lines written while it lives.
class LogCapture {
public:
    // The sink is global and captures this object's address, so an instance must stay where it was
    // built, and only one should live at a time: a second would take over the sink of the first.
    LogCapture() {
        common::Log::setSink([this](common::LogLevel, const std::string& line) { mLines.push_back(line); });
    }
    // Without this reset, later log lines would be written through a pointer to a destroyed
    // object. The sink is set to null, not back to an earlier one.
    ~LogCapture() { common::Log::setSink(nullptr); }
    const std::vector<std::string>& lines() const { return mLines; }

private:
    std::vector<std::string> mLines;
};

// Joins the names without a separator, so one comparison checks both number and order. A rule
// without a default name contributes its first name, and one without any name contributes nothing.
std::string ruleNames(const Changes& changes) {
    std::string names;
    for (const auto& change : changes) names += change->getName().toUtf8();
    return names;
}

// A rules file with the cases the reader must handle: names by language, a rule without a
// name attribute, texts with outer spaces, an unknown element and strays outside any rule.
constexpr char16_t kChangesXml[] = uR"xml(<?xml version="1.0" encoding="utf-8"?>
<changes>
  <name lang="en">stray name</name>
  <find>stray</find>
  <change name="Quotes">
    <name lang="fr">Guillemets</name>
    <find>"(\w+)"</find>
    <replace>« \1 »</replace>
    <comment>ignored</comment>
  </change>
  <group>
    <change>
      <name lang="en">Spaced dash</name>
      <name lang="de">Strich</name>
      <find> -- </find>
      <replace> &#x2014; </replace>
    </change>
  </group>
  <change name="  "><find>x</find></change>
  <replace>stray</replace>
</changes>
)xml";

} // namespace

TEST(ChangeTest, ConstructorsAndNames) {
    Change nameOnly(u"Only a name");
    EXPECT_TRUE(nameOnly.isEnabled());
    EXPECT_EQ(nameOnly.getFind(), u"");
    EXPECT_EQ(nameOnly.getReplace(), u"");
    EXPECT_EQ(nameOnly.getNames().getString(Translations::DEFAULT()), u"Only a name");
    // An empty find text means the rule does nothing; it is not treated as a pattern that matches
    // at every position.
    EXPECT_EQ(nameOnly.findAndReplace(u"some text", 0), u"some text");

    Change blankName(u" \t", u"a", u"b");
    // A blank name given to the constructor is not stored at all, not even as a blank entry.
    EXPECT_TRUE(blankName.getNames().isEmpty());
    EXPECT_FALSE(blankName.hasName());
    EXPECT_EQ(blankName.getName(), u"");
    EXPECT_EQ(blankName.getName(u"fr"), u"");
    EXPECT_FALSE(Change(String()).hasName());

    Change named(u"Dashes", u"--", u"\u2014");
    named.setName(u"fr", u"Tirets");
    named.setName(u"de", u"   ");
    EXPECT_EQ(named.getName(), u"Dashes");
    EXPECT_EQ(named.getName(u"fr"), u"Tirets");
    EXPECT_EQ(named.getName(u"de"), u"Dashes"); // blank falls back to the first name
    EXPECT_EQ(named.getName(u"es"), u"Dashes");
    named.setName(u"Dash rule");
    // The default name was replaced, not added. Together with "fr" and the blank "de" entry, which
    // does count, that makes three.
    EXPECT_EQ(named.getNames().size(), 3);
    EXPECT_EQ(named.getName(), u"Dash rule");
}

TEST(ChangeTest, CopyIsIndependentOfItsSource) {
    Change source(u"Dashes", u"--", u"\u2014");
    source.setName(u"fr", u"Tirets");
    source.setEnabled(false);
    // The enabled flag is only looked at by the list. Applying the source here also means it is
    // copied after its pattern has been used.
    EXPECT_EQ(source.findAndReplace(u"a--b", 0), u"a\u2014b"); // a rule applies even when disabled

    Change copy(source);
    EXPECT_FALSE(copy.isEnabled());
    EXPECT_EQ(copy.getFind(), u"--");
    EXPECT_EQ(copy.getReplace(), u"\u2014");
    EXPECT_EQ(copy.getName(u"fr"), u"Tirets");
    EXPECT_EQ(copy.findAndReplace(u"a--b", 0), u"a\u2014b");

    // Names must be copied deeply; a shared set would let these changes show up in the source,
    // which has to keep its default and "fr" names only.
    copy.setName(u"fr", u"Autre");
    copy.setName(u"de", u"Striche");
    EXPECT_EQ(source.getName(u"fr"), u"Tirets");
    EXPECT_EQ(source.getNames().size(), 2);
}

TEST(ChangeTest, FindAndReplaceConvertsTheReplacementEscapes) {
    struct Row {
        const char* what;
        const char16_t* find;
        const char16_t* replace;
        const char16_t* text;
        const char16_t* expected;
    };
    // Both \1 and $1 refer to a group. An escape such as \n becomes the control character, while a
    // doubled backslash keeps it as text: x\\ny comes out as x\ny. Inserted text is not searched
    // again, so replacing a by aa in "banana" gives "baanaanaa" and ends.
    const Row rows[] = {
        {"backslash group references", uR"((\w+) (\w+))", uR"(\2 \1)", u"hello world", u"world hello"},
        {"dollar group references", uR"((\w+) (\w+))", u"$2 $1", u"hello world", u"world hello"},
        {"whole match", u"b+", uR"([$0])", u"abbc", u"a[bb]c"},
        {"every match, one pass", u"a", u"aa", u"banana", u"baanaanaa"},
        {"line feed", u"-", uR"(x\ny)", u"a-b", u"ax\nyb"},
        {"escaped line feed", u"-", uR"(x\\ny)", u"a-b", uR"(ax\nyb)"},
        {"carriage return and tab", u"-", uR"(\r\t)", u"a-b", u"a\r\tb"},
        {"escaped tab", u"-", uR"(\\t)", u"a-b", uR"(a\tb)"},
        {"backslash-u code", u" ", uR"(\u00A0)", u"a b", u"a\u00A0b"},
        {"U+ code", u"--", u"U+2014", u"a--b", u"a\u2014b"},
        {"escaped dollar", u"x", uR"(\$1)", u"axb", u"a$1b"},
        {"double backslash", u"x", uR"(\\)", u"axb", uR"(a\b)"},
        {"case matters with no flags", u"a", u"x", u"aA", u"xA"},
        {"outer spaces of the find text count", u" a ", u"_", u"b a c", u"b_c"},
        {"no match", u"z", u"y", u"abc", u"abc"},
        {"empty text", u"a", u"b", u"", u""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Change change(u"", row.find, row.replace);
        EXPECT_EQ(change.findAndReplace(String(row.text), 0), row.expected);
        // A second call must give the same result, so the first must not leave behind anything
        // that changes the next.
        EXPECT_EQ(change.findAndReplace(String(row.text), 0), row.expected); // again, from the cache
    }
}

TEST(ChangeTest, RulesThatCannotApplyLeaveTheTextUnchanged) {
    struct Row {
        const char* what;
        const char16_t* find;
        const char16_t* replace;
    };
    // The first two rows fail when the pattern is compiled; the others have a valid pattern but
    // refer to a group it does not have. Both kinds must look the same to the caller.
    const Row rows[] = {
        {"unclosed parenthesis", u"(ab", u"x"},
        {"dangling quantifier", u"*a", u"x"},
        {"missing group", u"(b)", uR"(\3)"},
        {"missing group by dollar", u"(b)", u"$3"},
        {"group of a pattern without groups", u"b", u"$1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        Change change(u"Broken", row.find, row.replace);
        EXPECT_EQ(change.findAndReplace(u"abc", 0), u"abc");
        EXPECT_EQ(change.findAndReplace(u"abcb", 0), u"abcb");
        // The failure is remembered after the first call, so a broken rule run over many texts
        // does not flood the log. The line carries the rule's name so that it can be found.
        ASSERT_EQ(log.lines().size(), 1u); // logged once per rule, not per call
        EXPECT_NE(log.lines()[0].find("Broken"), std::string::npos) << log.lines()[0];
    }
    // A null find text makes the rule do nothing, whereas a null replacement counts as empty and
    // deletes the match. A null input text stays null.
    Change nullFind(u"", String(), u"x");
    EXPECT_EQ(nullFind.findAndReplace(u"abc", 0), u"abc");
    Change nullReplace(u"", u"b", String());
    EXPECT_EQ(nullReplace.findAndReplace(u"abc", 0), u"ac");
    Change any(u"", u"b", u"x");
    EXPECT_TRUE(any.findAndReplace(String(), 0).isNull());
}

// How a replacement written wrongly in other ways comes out is open; it must never stop the
// program, and what it gives is kept stable here.
TEST(ChangeTest, MalformedReplacementsDoNotStopTheProgram) {
    struct Row {
        const char* what;
        const char16_t* find;
        const char16_t* replace;
        const char16_t* expected;
    };
    const Row rows[] = {
        {"lone dollar", u"b", u"$", u"abc"},
        {"dollar before a letter", u"b", u"$x", u"abc"},
        {"dollar before a brace", u"b", u"${", u"abc"},
        {"unknown group name", u"b", u"${name}", u"abc"},
        {"lone trailing backslash", u"b", uR"(x\)", u"axc"},
        {"only a backslash", u"b", uR"(\)", u"ac"},
        {"more digits than groups", u"(b)", u"$12", u"ab2c"},
        {"backslash-u with more than four digits", u"b", uR"(\u110000)", u"a\u110000c"},
        {"U+ code beyond Unicode", u"b", u"U+110000", u"a\U000110000c"},
        {"U+ code of eight digits", u"b", u"U+FFFFFFFF", u"a\U000FFFFFFFFc"},
        {"lone surrogate code", u"b", uR"(\uD800)", u"a\xD800" u"c"},
        {"backslash-u without digits", u"b", uR"(\u)", u"ac"},
        {"code giving a dollar", u"b", uR"(\u0024)", u"abc"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LogCapture log;
        Changes changes;
        changes.add(u"Malformed", row.find, row.replace);
        // This second rule shows that the list carries on: its effect must appear on whatever the
        // malformed rule returned.
        changes.add(u"Next", u"a", u"A");
        String result;
        EXPECT_NO_THROW(result = changes.get(0)->findAndReplace(u"abc", 0));
        EXPECT_EQ(result, row.expected);
        // The rules after it still run.
        String expectedAfterList = String(row.expected).replace(u"a", u"A");
        EXPECT_EQ(changes.findAndReplace(u"abc", 0), expectedAfterList);
    }
}

TEST(ChangeTest, RunawayPatternTimesOutAndLeavesTheTextUnchanged) {
    LogCapture log;
    Changes changes;
    // The nested repeats can split a run of x in exponentially many ways, and without a y every
    // one of them is tried before the match fails. Only a time limit ends this in reasonable time.
    auto runaway = changes.add(u"Runaway", u"(x+x+)+y", u"z");
    changes.add(u"After", u"x", u"w");
    const String text = String(std::u16string(40, u'x'));
    EXPECT_EQ(runaway->findAndReplace(text, 0), text);
    EXPECT_EQ(runaway->findAndReplace(text, 0), text);
    // The timed-out rule passes its input on unchanged, so the next rule still turns all 40
    // characters into w.
    EXPECT_EQ(changes.findAndReplace(text, 0), String(std::u16string(40, u'w')));
    // Three timed-out calls, two direct and one through the list, log one line. Unlike a pattern
    // that does not compile, a timeout does not disable the rule, as the short text below shows.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Runaway"), std::string::npos) << log.lines()[0];

    // A text the pattern handles quickly still goes through.
    EXPECT_EQ(runaway->findAndReplace(u"xxy", 0), u"z");
}

TEST(ChangeTest, PatternIsCompiledForTheFlagsItIsAppliedWith) {
    Change change(u"", u"abc", u"x");
    // The cached pattern is only valid for the flags it was compiled with. Switching to 0 and back
    // must recompile, or the second call would still ignore case.
    EXPECT_EQ(change.findAndReplace(u"ABC abc", common::Regex::CaseInsensitive), u"x x");
    EXPECT_EQ(change.findAndReplace(u"ABC abc", 0), u"ABC x");
    EXPECT_EQ(change.findAndReplace(u"ABC abc", common::Regex::CaseInsensitive), u"x x");
    // Flag bits the engine does not know make the rule unusable, not the program stop.
    LogCapture log;
    EXPECT_EQ(change.findAndReplace(u"ABC abc", 66), u"ABC abc");
    EXPECT_EQ(change.findAndReplace(u"ABC abc", -1), u"ABC abc");
    // Two different bad flag values give one line, so the failure is remembered for the rule and
    // not for each value.
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ChangeTest, SettersDropTheCachedPattern) {
    Change change(u"", u"a", u"b");
    EXPECT_EQ(change.findAndReplace(u"aa", 0), u"bb");
    change.setReplace(u"b");
    EXPECT_EQ(change.findAndReplace(u"aa", 0), u"bb");
    change.setReplace(u"c");
    EXPECT_EQ(change.findAndReplace(u"aa", 0), u"cc");
    // The new pattern matches only the last a, so "aa" becomes "ac"; the old one would have given
    // "cc".
    change.setFind(u"a$");
    EXPECT_EQ(change.findAndReplace(u"aa", 0), u"ac");

    // A rule that was broken works once its find text is mended, and a new failure is logged.
    LogCapture log;
    change.setFind(u"(a");
    EXPECT_EQ(change.findAndReplace(u"aa", 0), u"aa");
    change.setFind(u"(a)");
    EXPECT_EQ(change.findAndReplace(u"aa", 0), u"cc");
    change.setFind(u"[a");
    EXPECT_EQ(change.findAndReplace(u"aa", 0), u"aa");
    change.clearPattern();
    EXPECT_EQ(change.findAndReplace(u"aa", 0), u"aa");
    // One line each for "(a" and "[a", and a third because clearPattern also forgets the failure,
    // so the unchanged "[a" is compiled and reported again.
    EXPECT_EQ(log.lines().size(), 3u);
}

TEST(ChangesTest, AppliesEnabledRulesInOrder) {
    Changes changes;
    EXPECT_FALSE(changes.isDefault());
    EXPECT_EQ(changes.findAndReplace(u"a", 0), u"a");

    auto aToB = changes.add(u"a to b", u"a", u"b");
    auto bToC = changes.add(u"b to c", u"b", u"c");
    // Each rule works on the output of the one before: a becomes b, then b becomes c. With the
    // order swapped, b to c finds nothing yet and the result stays b.
    EXPECT_EQ(changes.findAndReplace(u"a", 0), u"c");
    changes.reorder(1, 0);
    EXPECT_EQ(changes.findAndReplace(u"a", 0), u"b");

    bToC->setEnabled(false);
    aToB->setEnabled(false);
    EXPECT_EQ(changes.findAndReplace(u"ab", 0), u"ab");

    auto named = changes.add(u"Named");
    EXPECT_TRUE(named->isEnabled());
    EXPECT_EQ(named->getFind(), u"");
    EXPECT_EQ(changes.findAndReplace(u"ab", 0), u"ab");

    changes.setDefault(true);
    EXPECT_TRUE(changes.isDefault());
}

TEST(ChangesTest, ReorderMovesBeforeTheRuleAtTo) {
    struct Row {
        int from;
        int to;
        const char* expected;
    };
    // The target index refers to the list before the move. Moving 0 to 3 puts "1" in front of "4",
    // giving 2314, so after removal it is inserted at 2. A target equal to the size, as in 0 to 4,
    // moves the rule to the end.
    const Row rows[] = {{0, 3, "2314"}, {3, 0, "4123"}, {1, 1, "1234"}, {0, 4, "2341"}, {2, 1, "1324"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.from) + " to " + std::to_string(row.to));
        Changes changes;
        for (const char16_t* name : {u"1", u"2", u"3", u"4"}) changes.add(String(name));
        changes.reorder(row.from, row.to);
        EXPECT_EQ(ruleNames(changes), row.expected);
    }
}

TEST(ChangesTest, LoadFromStringsByFieldCount) {
    Changes changes;
    // The number of fields decides their meaning: one is the find text, two are find and replace,
    // and three or more start with the name. A name therefore shifts the other fields by one.
    changes.loadFromStrings({
        u"--",                          // find only
        u"a\tb",                        // find and replace
        u"Name\t x \ty",                // name, find, replace; spaces kept
        u"Five\tf\tr\textra\tmore",     // further fields ignored
        u"\tnothing",                   // blank find: skipped
        u"Blank\t \tr",                 // blank find: skipped
        u"",                            // no fields
        u"Trailing\tt\t",               // a trailing tab adds no field
    });
    // Three of the eight lines give no rule. The assertion also protects the loop below, which
    // indexes the expected rows by the list's size.
    ASSERT_EQ(changes.size(), 5);
    struct Expected {
        const char16_t* name;
        const char16_t* find;
        const char16_t* replace;
    };
    const Expected expected[] = {
        {u"", u"--", u""}, {u"", u"a", u"b"}, {u"Name", u" x ", u"y"}, {u"Five", u"f", u"r"}, {u"", u"Trailing", u"t"},
    };
    for (int i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& change = changes.get(i);
        EXPECT_TRUE(change->isEnabled());
        EXPECT_EQ(change->getName(), expected[i].name);
        EXPECT_EQ(change->getFind(), expected[i].find);
        EXPECT_EQ(change->getReplace(), expected[i].replace);
    }
    // Loading appends and never clears, so an empty input leaves the five rules in place.
    changes.loadFromStrings({});
    EXPECT_EQ(changes.size(), 5);
}

TEST(ChangesParserTest, TabDelimitedLinesNeedExactlyThreeFields) {
    auto changes = std::make_shared<Changes>();
    changes->add(u"Existing");
    ChangesParser parser;
    parser.setChanges(changes);
    // Only the first and fifth lines have exactly three fields. The fifth has an empty name and
    // find text but is kept, unlike in loadFromStrings, which skips a blank find text.
    parser.readFromTabDelimitedLines({u"Name\tfind\treplace", u"a\tb", u"one", u"A\tB\tC\tD", u"\t\tr", u"\t\t", u""});
    ASSERT_EQ(changes->size(), 3);
    EXPECT_EQ(changes->get(0)->getName(), u"Existing");
    EXPECT_TRUE(changes->get(0)->isEnabled());
    EXPECT_EQ(changes->get(1)->getName(), u"Name");
    EXPECT_EQ(changes->get(1)->getFind(), u"find");
    EXPECT_EQ(changes->get(1)->getReplace(), u"replace");
    // Rules read this way start disabled, whereas those from loadFromStrings and from XML are
    // enabled.
    EXPECT_FALSE(changes->get(1)->isEnabled());
    // No blank test here; two tabs alone make two fields, not three.
    EXPECT_EQ(changes->get(2)->getFind(), u"");
    EXPECT_EQ(changes->get(2)->getReplace(), u"r");
    EXPECT_FALSE(changes->get(2)->isEnabled());

    // The same two-field line does give a rule through the list's own reader.
    Changes loaded;
    loaded.loadFromStrings({u"a\tb"});
    EXPECT_EQ(loaded.size(), 1);

    ChangesParser withoutList;
    LogCapture log;
    // Without a list the lines are dropped with one log message; no list is created and nothing is
    // thrown.
    withoutList.readFromTabDelimitedLines({u"Name\tfind\treplace"});
    EXPECT_EQ(withoutList.getChanges(), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(ChangesParserTest, ReadsTheRulesFile) {
    auto changes = std::make_shared<Changes>();
    ChangesParser parser;
    parser.setChanges(changes);
    ASSERT_TRUE(parser.parseString(kChangesXml)) << parser.getErrorMessage();
    // Three change elements count, including the one nested in the unknown group element. The
    // name, find and replace elements outside any change must not create a rule or alter one.
    ASSERT_EQ(changes->size(), 3);

    const auto& quotes = changes->get(0);
    EXPECT_TRUE(quotes->isEnabled());
    EXPECT_EQ(quotes->getName(), u"Quotes");
    EXPECT_EQ(quotes->getName(u"fr"), u"Guillemets");
    EXPECT_EQ(quotes->getFind(), uR"re("(\w+)")re");
    EXPECT_EQ(quotes->getReplace(), uR"(« \1 »)");

    const auto& dash = changes->get(1);
    EXPECT_TRUE(dash->isEnabled());
    // Names with a language do not fill the default name; that comes from the name attribute
    // alone.
    EXPECT_FALSE(dash->getNames().hasTranslation(Translations::DEFAULT()));
    EXPECT_EQ(dash->getName(u"en"), u"Spaced dash");
    EXPECT_EQ(dash->getName(u"de"), u"Strich");
    // The outer spaces belong to the pattern and must survive parsing, or the rule would also
    // match dashes without spaces around them.
    EXPECT_EQ(dash->getFind(), u" -- ");
    EXPECT_EQ(dash->getReplace(), u" \u2014 ");

    const auto& unnamed = changes->get(2);
    EXPECT_FALSE(unnamed->hasName());
    EXPECT_EQ(unnamed->getFind(), u"x");
    EXPECT_EQ(unnamed->getReplace(), u"");

    // The rules run in file order: the quotes become « hi », then the spaced dashes become an em
    // dash, and finally the unnamed rule deletes the x, which leaves a trailing space.
    EXPECT_EQ(changes->findAndReplace(u"say \"hi\" -- then x", 0), u"say « hi » \u2014 then ");
}

TEST(ChangesParserTest, ReadsARulesFileFromDiskAndAppends) {
    // The process id keeps test processes running at the same time from sharing the file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kav-changes-" + std::to_string(::getpid()) + ".xml");
    {
        // The stream lives in its own block so that it is flushed and closed before the parser
        // opens the file.
        std::ofstream out(file, std::ios::binary);
        out << String(kChangesXml).toUtf8();
    }
    auto changes = std::make_shared<Changes>();
    changes->add(u"Existing");
    ChangesParser parser;
    parser.setChanges(changes);
    // EXPECT instead of ASSERT lets the test go on after a failed parse and still remove the file.
    EXPECT_TRUE(parser.parseFile(String::fromUtf8(file.string()))) << parser.getErrorMessage();
    std::filesystem::remove(file);
    EXPECT_EQ(ruleNames(*changes), "ExistingQuotesSpaced dash");
    EXPECT_EQ(parser.getChanges(), changes);
}

TEST(ChangesParserTest, FailedParseKeepsTheRulesReadBefore) {
    auto changes = std::make_shared<Changes>();
    ChangesParser parser;
    parser.setChanges(changes);
    EXPECT_FALSE(parser.parseString(u"<changes>\n<change name=\"One\"><find>a</find></change>\n<change name=\"Two\">\n"
                                    u"<find>b</replace>\n</changes>"));
    EXPECT_NE(parser.getErrorMessage().indexOf(u"Line"), -1) << parser.getErrorMessage();
    // The first rule is complete before the mismatched closing tag stops the parse. Whether the
    // unfinished second one is in the list is left open, hence at least one.
    ASSERT_GE(changes->size(), 1);
    EXPECT_EQ(changes->get(0)->getName(), u"One");
    EXPECT_EQ(changes->get(0)->getFind(), u"a");

    ChangesParser withoutList;
    // The missing list matters only once a rule has to be stored: this document fails with an
    // error message, while an empty changes element parses.
    EXPECT_FALSE(withoutList.parseString(u"<changes><change name=\"One\"/></changes>"));
    EXPECT_FALSE(withoutList.getErrorMessage().isNull());
    EXPECT_TRUE(withoutList.parseString(u"<changes/>"));
}
