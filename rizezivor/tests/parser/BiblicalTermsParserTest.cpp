/*
 * Checks how terms XML becomes a BiblicalTerms list and how that list answers lookups by position
 * and by id. The XML tests go through parse(), which gives a new list to a parser, runs it on a
 * string and returns the list, the outcome and the error message together. The list is held by
 * shared pointer, so terms read before a failure can still be examined once the parser is gone.
 * The last test needs no XML and fixes the order and names of the language constants.
 */
#include "rizezivor/parser/codexa/terms/BiblicalTermsParser.h"

#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

struct ParsedTerms {
    std::shared_ptr<BiblicalTerms> terms = std::make_shared<BiblicalTerms>();
    bool ok = false;
    common::String error;
};

ParsedTerms parse(const char16_t* xml) {
    ParsedTerms result;
    BiblicalTermsParser parser;
    parser.setBiblicalTerms(result.terms);
    result.ok = parser.parseString(xml);
    result.error = parser.getErrorMessage();
    // Compares pointers: the parser has to keep the very list it was given, even after a failed
    // parse, because the tests look only at that list.
    EXPECT_EQ(parser.getBiblicalTerms(), result.terms);
    return result;
}

TEST(BiblicalTermsParserTest, ReadsTermsInFileOrder) {
    auto parsed = parse(u"<BiblicalTermsList>"
                        u"<Term Id=' logos '><Language>greek</Language>"
                        u"<Transliteration> logos </Transliteration><Category>KT</Category>"
                        u"<References><Verse>043001001</Verse><Verse>043001014</Verse>"
                        u"<Verse>062001001</Verse></References></Term>"
                        u"<Term Id='x'><Language>Sumerian</Language></Term>"
                        u"<Term Id='y'><Language>ARAMAIC</Language><Language>Hebrew</Language></Term>"
                        u"</BiblicalTermsList>");
    ASSERT_TRUE(parsed.ok) << parsed.error.toUtf8();
    ASSERT_EQ(parsed.terms->size(), 3);

    // The Id is written as ' logos ' but found without its blanks, and the padded form finds
    // nothing below. Transliteration text, in contrast, keeps its blanks.
    auto logos = parsed.terms->getTerm(u"logos");
    ASSERT_NE(logos, nullptr);
    EXPECT_EQ(logos, parsed.terms->get(0));
    EXPECT_EQ(logos->getLanguage(), BiblicalLanguage::GREEK);
    EXPECT_EQ(logos->getTransliteration(), u" logos ");
    EXPECT_TRUE(logos->hasTransliteration());
    ASSERT_TRUE(logos->hasReferences());
    EXPECT_EQ(logos->getReferences(), (common::StringList{u"043001001", u"043001014", u"062001001"}));
    // The readers never fill glosses or definitions; first use creates them empty.
    ASSERT_NE(logos->getGloss(), nullptr);
    EXPECT_TRUE(logos->getGloss()->isEmpty());
    EXPECT_TRUE(logos->getDefinition()->isEmpty());

    // A language outside the three constants leaves the value unset and does not fail the parse.
    auto unknownLanguage = parsed.terms->getTerm(u"x");
    EXPECT_FALSE(unknownLanguage->getLanguage().has_value());
    EXPECT_FALSE(unknownLanguage->hasTransliteration());
    EXPECT_FALSE(unknownLanguage->hasReferences());
    // The result is dropped on purpose: merely asking for the references of a term that has none
    // must not turn hasReferences() true.
    unknownLanguage->getReferences();
    EXPECT_FALSE(unknownLanguage->hasReferences());

    // Of two Language elements the later wins, so ARAMAIC gives way to Hebrew. Language names
    // match in any case, ids only exactly.
    EXPECT_EQ(parsed.terms->getTerm(u"y")->getLanguage(), BiblicalLanguage::HEBREW);
    EXPECT_EQ(parsed.terms->getTerm(u"Y"), nullptr);
    EXPECT_EQ(parsed.terms->getTerm(u" logos "), nullptr);
}

TEST(BiblicalTermsParserTest, RepeatedIdKeepsBothEntriesAndFindsTheLater) {
    auto parsed = parse(u"<r><Term Id='a'><Transliteration>one</Transliteration></Term>"
                        u"<Term Id='a'><Transliteration>two</Transliteration></Term></r>");
    ASSERT_TRUE(parsed.ok);
    ASSERT_EQ(parsed.terms->size(), 2);
    EXPECT_EQ(parsed.terms->getTerm(u"a")->getTransliteration(), u"two");
    EXPECT_EQ(parsed.terms->get(0)->getTransliteration(), u"one");

    // The index follows removals: the earlier entry of the id becomes the one found.
    parsed.terms->removeAt(1);
    EXPECT_EQ(parsed.terms->getTerm(u"a")->getTransliteration(), u"one");
    parsed.terms->clear();
    EXPECT_EQ(parsed.terms->getTerm(u"a"), nullptr);
}

TEST(BiblicalTermsParserTest, StructuralErrorsEndTheParseAndKeepEarlierTerms) {
    // Each input starts with the valid term 'a' and then breaks one rule: a Term without an Id, a
    // Language, Transliteration or Verse outside a Term, and a document that ends while 'b' is
    // open.
    const char16_t* cases[] = {
        u"<r><Term Id='a'/><Term><Language>Greek</Language></Term></r>",
        u"<r><Term Id='a'/><Language>Greek</Language></r>",
        u"<r><Term Id='a'/><Transliteration>x</Transliteration></r>",
        u"<r><Term Id='a'/><Verse>1</Verse></r>",
        u"<r><Term Id='a'/><Term Id='b'>",
    };
    for (const char16_t* xml : cases) {
        auto parsed = parse(xml);
        EXPECT_FALSE(parsed.ok) << common::String(xml).toUtf8();
        EXPECT_FALSE(parsed.error.isEmpty());
        // A lower bound only: it leaves open whether a term still being read at the failure, such
        // as 'b', is in the list.
        ASSERT_GE(parsed.terms->size(), 1);
        EXPECT_NE(parsed.terms->getTerm(u"a"), nullptr);
    }
}

TEST(BiblicalTermsParserTest, LanguageConstants) {
    ASSERT_EQ(BiblicalLanguage::values().size(), 3u);
    EXPECT_EQ(BiblicalLanguage::values()[0], BiblicalLanguage::HEBREW);
    EXPECT_EQ(BiblicalLanguage::values()[1], BiblicalLanguage::GREEK);
    EXPECT_EQ(BiblicalLanguage::values()[2], BiblicalLanguage::ARAMAIC);
    EXPECT_EQ(BiblicalLanguage::valueOf("ARAMAIC"), BiblicalLanguage::ARAMAIC);
    // valueOf() takes the exact constant name, unlike the parser, which accepts "greek" in a file.
    EXPECT_THROW(BiblicalLanguage::valueOf("Greek"), common::InvalidArgumentException);
}

} // namespace
} // namespace rizezivor
