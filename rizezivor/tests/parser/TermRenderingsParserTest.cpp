/*
 * Parses XML literals into a TermRenderings object that the test supplies through
 * setTermRenderings, then looks entries up by id in that same object. The first test mixes
 * well-placed and stray elements with several spellings of the Guess flag; the second breaks off
 * at an entry without an Id and checks that the one before it is still there.
 */
#include "rizezivor/parser/codexa/terms/TermRenderingsParser.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

TEST(TermRenderingsParserTest, ReadsRenderingsAndGuessFlags) {
    auto renderings = std::make_shared<TermRenderings>();
    TermRenderingsParser parser;
    parser.setTermRenderings(renderings);
    ASSERT_TRUE(parser.parseString(u"<TermRenderingsList>"
                                   u"<Renderings>stray</Renderings>"
                                   u"<TermRendering Id=' yes ' Guess='Yes'><Renderings> word* </Renderings>"
                                   u"</TermRendering>"
                                   u"<TermRendering Id='none'/>"
                                   u"<TermRendering Id='true' Guess='TRUE'/>"
                                   u"<TermRendering Id='no' Guess='no'/>"
                                   u"<TermRendering Id='padded' Guess=' yes '/>"
                                   u"<TermRendering Id='other' Guess='maybe'><Renderings>  </Renderings>"
                                   u"</TermRendering>"
                                   u"<Renderings>after</Renderings>"
                                   u"</TermRenderingsList>"))
        << parser.getErrorMessage().toUtf8();
    EXPECT_EQ(parser.getTermRenderings(), renderings);
    ASSERT_EQ(renderings->size(), 6);

    struct Case {
        const char16_t* id;
        bool guess;
    };
    // Guess is compared without regard to case but is not trimmed: 'Yes' and 'TRUE' count, ' yes '
    // does not. Id is trimmed, so ' yes ' is found as "yes".
    for (const Case& c : {Case{u"yes", true}, Case{u"none", false}, Case{u"true", true}, Case{u"no", false},
                          Case{u"padded", false}, Case{u"other", false}}) {
        auto rendering = renderings->getRendering(c.id);
        // Ends the whole test on a missing entry, which lets the lines after the loop dereference
        // these ids unchecked.
        ASSERT_NE(rendering, nullptr) << common::String(c.id).toUtf8();
        EXPECT_EQ(rendering->isGuess(), c.guess) << common::String(c.id).toUtf8();
    }
    auto yes = renderings->getRendering(u"yes");
    // Unlike the id, the rendering text keeps its outer blanks. Text of blanks alone, as in
    // 'other', still counts as no rendering.
    EXPECT_EQ(yes->getRenderings(), u" word* ");
    EXPECT_TRUE(yes->hasRendering());
    EXPECT_FALSE(renderings->getRendering(u"other")->hasRendering());
    // Stray "Renderings" outside a rendering changed nothing.
    EXPECT_TRUE(renderings->getRendering(u"none")->getRenderings().isNull());
    EXPECT_EQ(renderings->getRendering(u"missing"), nullptr);
}

TEST(TermRenderingsParserTest, RenderingWithoutIdFailsAndKeepsEarlierOnes) {
    auto renderings = std::make_shared<TermRenderings>();
    TermRenderingsParser parser;
    parser.setTermRenderings(renderings);
    // Entry 'a' shows that Guess and the Renderings child are optional; a missing Id is what fails
    // the parse.
    EXPECT_FALSE(parser.parseString(u"<r><TermRendering Id='a'/><TermRendering Guess='yes'/></r>"));
    EXPECT_FALSE(parser.getErrorMessage().isEmpty());
    ASSERT_EQ(renderings->size(), 1);
    EXPECT_NE(renderings->getRendering(u"a"), nullptr);
}

} // namespace
} // namespace rizezivor
