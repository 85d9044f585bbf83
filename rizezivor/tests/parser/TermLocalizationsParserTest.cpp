/*
 * Feeds short XML literals to TermLocalizationsParser and checks the TermLocalizations object that
 * the test handed over beforehand with setLocalizations. The parser fills that shared object in
 * place, so results are read through the test's own pointer once parseString has returned. One
 * test covers how ids, glosses and definitions are trimmed or count as absent; the other covers
 * what remains after a failed parse.
 */
#include "rizezivor/parser/codexa/terms/TermLocalizationsParser.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

TEST(TermLocalizationsParserTest, ReadsGlossesAndDefinitions) {
    auto localizations = std::make_shared<TermLocalizations>();
    TermLocalizationsParser parser;
    parser.setLocalizations(localizations);
    ASSERT_TRUE(parser.parseString(u"<BiblicalTermsLocalizations><Terms>"
                                   u"<Localization Id=' a ' Gloss=' word '>  the meaning  </Localization>"
                                   u"<Localization Id='b' Gloss='none'>-</Localization>"
                                   u"<Localization Id='c' Gloss=''> - </Localization>"
                                   u"<Localization Id='d' Gloss='g'/>"
                                   u"</Terms></BiblicalTermsLocalizations>"))
        << parser.getErrorMessage().toUtf8();
    EXPECT_EQ(parser.getLocalizations(), localizations);
    // A wrong count must stop the test here, because the lookups of b, c and d below are
    // dereferenced without a null check.
    ASSERT_EQ(localizations->size(), 4);

    auto a = localizations->getLocalization(u"a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->getGloss(), u"word");
    EXPECT_EQ(a->getDefinition(), u"the meaning");
    EXPECT_TRUE(a->hasDefinition());

    auto b = localizations->getLocalization(u"b");
    EXPECT_TRUE(b->getDefinition().isNull());
    EXPECT_FALSE(b->hasDefinition());
    // Only an exact "-" means no definition; with blanks around it, it is kept trimmed.
    EXPECT_EQ(localizations->getLocalization(u"c")->getDefinition(), u"-");
    // An empty Gloss is accepted and counts as no gloss, whereas leaving the attribute out fails
    // the whole parse, as the next test shows.
    EXPECT_FALSE(localizations->getLocalization(u"c")->hasGloss());
    EXPECT_FALSE(localizations->getLocalization(u"d")->hasDefinition());
    EXPECT_EQ(localizations->getLocalization(u"A"), nullptr);
}

TEST(TermLocalizationsParserTest, MissingAttributesFailAndKeepEarlierEntries) {
    // The second entry lacks Id in one document and Gloss in the other; the complete first entry
    // must survive both.
    for (const char16_t* xml : {u"<r><Localization Id='a' Gloss='x'/><Localization Gloss='y'/></r>",
                                u"<r><Localization Id='a' Gloss='x'/><Localization Id='b'/></r>"}) {
        auto localizations = std::make_shared<TermLocalizations>();
        TermLocalizationsParser parser;
        parser.setLocalizations(localizations);
        EXPECT_FALSE(parser.parseString(xml));
        EXPECT_FALSE(parser.getErrorMessage().isEmpty());
        ASSERT_EQ(localizations->size(), 1);
        EXPECT_EQ(localizations->getLocalization(u"a")->getGloss(), u"x");
    }
}

} // namespace
} // namespace rizezivor
