/*
 * Checks how lines of the semicolon-separated script code list become LangScript entries, and how
 * LangScripts finds them again. A parser is given its target list first and then the lines, and
 * the tests read the result from that list. Handwritten lines cover the format and its edges,
 * while the last test sends a whole installed iso-codes table through the same parser, if there is
 * one.
 */
#include "common/tests/langcodes/IsoCodesTestSupport.h"
#include "common/text/Exceptions.h"
#include "common/writingsystem/LangScript.h"
#include "common/writingsystem/LangScripts.h"
#include "common/writingsystem/LangScriptsParser.h"

#include <gtest/gtest.h>

#include <memory>

using common::LangScript;
using common::LangScripts;
using common::LangScriptsParser;
using common::String;
using common::StringList;

namespace {

// The parser fills a list it is given rather than returning one, so the list must be set before
// reading. The shared pointer keeps it alive after the parser is gone.
std::shared_ptr<LangScripts> parseScripts(const StringList& lines) {
    auto scripts = std::make_shared<LangScripts>();
    LangScriptsParser parser;
    parser.setLangScripts(scripts);
    parser.readFromLines(lines);
    return scripts;
}

} // namespace

TEST(LangScriptsParserTest, ReadsCodeLines) {
    auto scripts = parseScripts({
        String(u"# ISO 15924 - Codes for the representation of names of scripts"),
        String(u"#Code;N°;English Name;Nom français;PVA;Unicode Version;Date"),
        String(u""),
        String(u"Latn;215;Latin;latin;Latin;1.1;2004-05-01"),
        String(u"Zyyy;998;Code for undetermined script; codet pour écriture indéterminée ;Common;;2004-05-29"),
        String(u"Qaaa;900;;;;;2004-05-29"),
    });
    // Of the six lines, the two that start with # and the empty one are skipped. The English name
    // comes from the third column and the French one from the fourth, and spaces around a name are
    // cut, as the entry Zyyy shows.
    ASSERT_EQ(scripts->size(), 3);
    const LangScript& latin = *scripts->get(0);
    EXPECT_EQ(latin.getCode(), u"Latn");
    EXPECT_EQ(latin.getNumber(), 215);
    EXPECT_EQ(latin.getTranslations().getString(String(u"en")), u"Latin");
    EXPECT_EQ(latin.getTranslations().getString(String(u"fr")), u"latin");
    EXPECT_EQ(latin.getTranslations().size(), 2);
    EXPECT_EQ(scripts->get(1)->getTranslations().getString(String(u"fr")), u"codet pour écriture indéterminée");
    EXPECT_EQ(scripts->get(2)->getTranslations().getString(String(u"en")), u""); // empty column, empty name
    EXPECT_EQ(scripts->get(2)->getNumber(), 900);
}

// A line counts only if it starts with a four-letter code, a three-digit number and two names,
// each followed by a semicolon. Any of these lines is passed over with no exception and no entry,
// so the one that a byte-order mark keeps from starting with # adds nothing either.
TEST(LangScriptsParserTest, MalformedLinesAreSkippedWithoutNotice) {
    const String bad[] = {
        String(),
        String(u""),
        String(u"#Latn;215;Latin;latin;Latin;1.1;2004-05-01"),
        String(u"Lat;215;Latin;latin;Latin;1.1;2004-05-01"),  // three-letter code
        String(u"Latn;21;Latin;latin;Latin;1.1;2004-05-01"),  // two-digit number
        String(u"Latn;2150;Latin;latin;Latin;1.1;2004-05-01"),
        String(u"Latn;215;Latin;latin"),                      // the French name needs its semicolon
        String(u" Latn;215;Latin;latin;"),                    // anchored at the start
        String(u"Latin;215;Latin;latin;"),
        String(u"Latn,215,Latin,latin,Latin,1.1,2004-05-01"),
        String(u";;;;;;"),
        String(u"\xFEFF# the file's first line after a byte-order mark"),
    };
    for (const String& line : bad) {
        SCOPED_TRACE(line);
        EXPECT_TRUE(parseScripts({line})->isEmpty());
    }
}

TEST(LangScriptsParserTest, ReadingTwiceKeepsOnlyTheSecondReading) {
    auto scripts = parseScripts({String(u"Latn;215;Latin;latin;")});
    LangScriptsParser parser;
    // Reading needs a target list even when there are no lines to read.
    EXPECT_THROW(parser.readFromLines({}), common::NullPointerException);
    parser.setLangScripts(scripts);
    EXPECT_EQ(parser.getLangScripts(), scripts);
    // A reading replaces what the list held, so Latn from the first one must be gone.
    parser.readFromLines({String(u"Grek;200;Greek;grec;")});
    ASSERT_EQ(scripts->size(), 1);
    EXPECT_EQ(scripts->get(0)->getCode(), u"Grek");
}

TEST(LangScriptsTest, AddAndLookUpIgnoringCase) {
    LangScripts scripts;
    auto latin = scripts.add(String(u"Latn"), 215);
    scripts.add(String(u"Latn"), 216); // no duplicate check
    EXPECT_EQ(scripts.size(), 2);
    EXPECT_EQ(latin->getNumber(), 215);
    EXPECT_TRUE(latin->getTranslations().isEmpty());
    // Lookup returns the first match in order of adding, so the second Latn with 216 is not the
    // one found.
    EXPECT_EQ(scripts.getScriptFromCode(String(u"latn")), latin);
    EXPECT_EQ(scripts.getScriptFromCode(String(u"LATN")), latin);
    EXPECT_TRUE(scripts.hasScript(String(u"LaTn")));
    EXPECT_FALSE(scripts.hasScript(String(u"Lat")));
    EXPECT_FALSE(scripts.hasScript(String()));
    EXPECT_EQ(LangScript(String(u"Cyrl")).getNumber(), 0);
}

TEST(LangScriptsIsoTableTest, ReadsTheDebianIsoCodesTable) {
    auto entries = isocodes::readTable("15924");
    if (entries.empty()) GTEST_SKIP() << "iso-codes is not installed";

    // The JSON entries written as lines of the semicolon-separated code file; the package has
    // no French names, so that column stays empty.
    StringList lines = {String(u"# ISO 15924 code list"), String(u"#Code;N°;English Name;Nom français;PVA;Date")};
    for (const auto& entry : entries) {
        lines.push_back(isocodes::text(*entry, u"alpha_4") + u";" + isocodes::text(*entry, u"numeric") + u";" +
                        isocodes::text(*entry, u"name") + u";;;2004-05-01");
    }
    auto scripts = parseScripts(lines);
    ASSERT_GT(static_cast<int>(entries.size()), 150);
    // Equal sizes show that the parser took every line made from the table; the loop then shows
    // that it kept their order.
    EXPECT_EQ(scripts->size(), static_cast<int>(entries.size()));
    for (int i = 0; i < scripts->size(); ++i) {
        EXPECT_EQ(scripts->get(i)->getCode(), isocodes::text(*entries[static_cast<std::size_t>(i)], u"alpha_4"));
    }

    auto latin = scripts->getScriptFromCode(String(u"LATN"));
    ASSERT_NE(latin, nullptr);
    EXPECT_EQ(latin->getNumber(), 215);
    EXPECT_EQ(latin->getTranslations().getString(String(u"en")), u"Latin");
    EXPECT_EQ(latin->getTranslations().getString(String(u"fr")), u"");
    auto undetermined = scripts->getScriptFromCode(String(u"zyyy"));
    ASSERT_NE(undetermined, nullptr);
    EXPECT_EQ(undetermined->getNumber(), 998);
    auto japanese = scripts->getScriptFromCode(String(u"Jpan"));
    ASSERT_NE(japanese, nullptr);
    EXPECT_EQ(japanese->getTranslations().getString(String(u"en")), u"Japanese (alias for Han + Hiragana + Katakana)");
    EXPECT_FALSE(scripts->hasScript(String(u"Xxxx")));
}
