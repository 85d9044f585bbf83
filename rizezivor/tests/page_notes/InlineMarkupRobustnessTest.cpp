// Random mixes of inline markup through the note, formatting, ruby, figure and chord passes:
// every pass ends, and the markup it writes is balanced whatever the markers' order.

#include "rizezivor/tests/page_notes/NotesTestWriter.h"

#include "common/features/Features.h"
#include "rizezivor/library/Glossary.h"

#include <gtest/gtest.h>

#include <random>

namespace rizezivor::pagetest {
namespace {

using common::String;

// Builds strings of randomly chosen markup pieces and sends them through the writer's passes in a
// fixed order: footnotes, cross references, glossary, ruby, special text, chords. The output of
// one pass is the input of the next, so a marker that one pass leaves behind meets the later ones.
// The checks at the end count opening and closing tags with the helper here, which moves on one
// character after a match, so overlapping matches count too. One writer serves all rounds, while
// the links are new for each string.
int count(const String& text, std::u16string_view what) {
    int n = 0;
    for (int i = text.indexOf(what); i >= 0; i = text.indexOf(what, i + 1)) ++n;
    return n;
}

TEST(InlineMarkupRobustnessTest, RandomMarkupGivesBalancedSpans) {
    auto page = PageFixture::make();
    // Illustrations are switched on before the writer is made, and the writer is then told of
    // "pic.png", the file that the src token names.
    page.library->getAppConfig().getFeatures().addOrModify(u"show-illustrations", u"true");
    page.collection->getGlossary().addEntry(u"word");
    auto book = std::make_shared<Book>();
    book->setBookType(BookType::SONG_BOOK);
    auto writer = notesWriter(page);
    writer->startPage(page.collection, book);
    writer->setIllustrationFilenames(common::StringList{u"pic.png"});

    // Openers, closers and attribute pieces are separate tokens, so a string can close what was
    // never opened, open a marker twice or end inside one.
    const char16_t* tokens[] = {u"\\f ",
                                u"+ ",
                                u"\\ft ",
                                u"\\f*",
                                u"\\ef ",
                                u"\\ef*",
                                u"\\x ",
                                u"\\x*",
                                u"\\bd ",
                                u"\\bd*",
                                u"\\+it ",
                                u"\\+it*",
                                u"\\w ",
                                u"\\w*",
                                u"|",
                                u"gloss=\"a:b\"",
                                u"\\rb ",
                                u"\\rb*",
                                u"\\fig ",
                                u"\\fig*",
                                u"src=\"pic.png\"",
                                u"[G]",
                                u"[Am7",
                                u"]",
                                u"word ",
                                u"\u6F22",
                                u"~",
                                u" ?",
                                u" // ",
                                u"\\zbr",
                                u"\\k ",
                                u"\\k*",
                                u"\u00AB ",
                                u" \u00BB",
                                u"\\va ",
                                u"\\va*",
                                u"\\sup ",
                                u"\\sup*",
                                u" ",
                                u"\\"};
    // The fixed seed makes a failing string come back on the next run. The standard fixes the
    // engine's numbers but not how a distribution maps them, so another standard library can give
    // other strings.
    std::mt19937 random(20261217);
    // Both bounds of the distribution are inclusive, hence the last index and not the size.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(tokens)) - 1);
    std::uniform_int_distribution<int> length(1, 24);
    for (int round = 0; round < 400; ++round) {
        String text(u"");
        // The length is drawn once, as the start value of the countdown, so a string has 1 to 24
        // tokens. An extra draw anywhere in the loop changes the strings that follow.
        for (int i = length(random); i > 0; --i) text += tokens[pick(random)];
        Links links;
        DisplayWriterInfo info(page.collection, book, nullptr);
        String out = writer->processFootnotes(text, book, links);
        out = writer->processCrossRefs(out, book, links);
        out = writer->processGlossary(page.collection, out, &links);
        out = writer->processRubyGloss(out);
        out = writer->formatSpecialText(out, &links, info);
        out = writer->processGuitarChordsAsRuby(out);
        // The opening tag is searched without its ">" so that spans with attributes count as well;
        // "</span>" is not counted there because of its slash.
        EXPECT_EQ(count(out, u"<span"), count(out, u"</span>")) << text << "\n" << out;
        EXPECT_EQ(count(out, u"<ruby"), count(out, u"</ruby>")) << text << "\n" << out;
        EXPECT_EQ(count(out, u"<div"), count(out, u"</div>")) << text << "\n" << out;
        EXPECT_FALSE(out.contains(u"chord\"><")) << "a chord took part of a tag: " << out;
    }
}

} // namespace
} // namespace rizezivor::pagetest
