// Inline character formatting: ruby glosses, jump links, inline quotations, character-style
// spans, special text and coloured accents.

#include "rizezivor/tests/page_notes/NotesTestWriter.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

// The parentheses in the rp elements are shown only by viewers that do not support ruby, where the
// gloss would otherwise run into the base text.
String rt(const String& gloss) { return u"<rp>(</rp><rt>" + gloss + u"</rt><rp>)</rp>"; }

// A gloss with colons is shared out one part per character, so "kan:ji" over three characters
// leaves the third without a gloss but still inside the ruby. A gloss without a colon goes after
// the whole base. Parts beyond the last character are dropped, and without any gloss the base
// stays as plain text.
TEST(RubyGlossTest, GlossesByPartOrWhole) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    struct Case {
        const char16_t* in;
        String expected;
    } cases[] = {
        {u"\\rb \u6F22\u5B57\u8A9E|gloss=\"kan:ji\"\\rb*",
         u"<ruby>\u6F22" + rt(u"kan") + u"\u5B57" + rt(u"ji") + u"\u8A9E</ruby>"},
        {u"\\rb \u6F22\u5B57|\u304B\u3093\u3058\\rb*", u"<ruby>\u6F22\u5B57" + rt(u"\u304B\u3093\u3058") + u"</ruby>"},
        {u"x \\+rb \u6F22|gloss=\"a:b:c\"\\+rb* y", u"x <ruby>\u6F22" + rt(u"a") + u"</ruby> y"},
        {u"\\rb \u6F22\u5B57|lemma=\"x\"\\rb*", u"\u6F22\u5B57"},
        {u"\\rb base\\rb*", u"base"},
        {u"no ruby here", u"no ruby here"},
    };
    for (const auto& c : cases) EXPECT_EQ(writer->processRubyGloss(c.in), c.expected) << String(c.in);
}

// A character outside the BMP is two code units; its gloss goes after the whole character.
TEST(RubyGlossTest, SupplementaryCharactersAreNeverSplit) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    const String wide = String::fromCodePoint(0x20B9F); // CJK Extension B
    // Three characters but five code units, so pairing the three gloss parts by code unit would
    // put "ji" in the middle of the first character.
    const String base = wide + u"\u5B57" + wide;
    String out = writer->processRubyGloss(u"\\rb " + base + u"|gloss=\"shi:ji:shi\"\\rb*");
    EXPECT_EQ(out, u"<ruby>" + wide + rt(u"shi") + u"\u5B57" + rt(u"ji") + wide + rt(u"shi") + u"</ruby>");
    // Every high surrogate is still followed by its low surrogate.
    for (int i = 0; i < out.length(); ++i) {
        if (out[i] >= 0xD800 && out[i] <= 0xDBFF) {
            // Stops the test here if the text ends in a high surrogate, since the next line reads
            // the following unit.
            ASSERT_LT(i + 1, out.length());
            EXPECT_TRUE(out[i + 1] >= 0xDC00 && out[i + 1] <= 0xDFFF) << "split at " << i;
        }
    }
}

// A target becomes a link only if it contains a scripture reference. Page anchors, pictures, blank
// targets and a project code without a reference leave the shown text alone.
TEST(JumpLinkTest, OnlyReferenceTargetsBecomeLinks) {
    auto page = PageFixture::make();
    page.addBook(usfm({u"\\id JHN", u"\\c 3", u"\\p", u"\\v 16 For God so loved"}));
    auto writer = notesWriter(page);
    writer->startPage(page.collection);
    Links links;
    struct Case {
        const char16_t* in;
        const char16_t* expected;
    } plainCases[] = {
        {u"see \\jmp here\\jmp* now", u"see here now"},
        {u"\\jmp anchor|link-href=\"#top\"\\jmp*", u"anchor"},
        {u"\\jmp picture|link-href=\"maps/holy.JPG\"\\jmp*", u"picture"},
        {u"\\jmp blank|link-href=\"  \"\\jmp*", u"blank"},
        {u"\\jmp other|link-href=\"prj:C01\"\\jmp*", u"other"},
        {u"\\+jmp nested|link-title=\"t\"\\+jmp*", u"nested"},
    };
    for (const auto& c : plainCases) {
        EXPECT_EQ(writer->processJmpLinks(page.collection, c.in, &links), c.expected) << String(c.in);
    }
    // None of the plain cases may have recorded a reference, and that is also why the first real
    // link below is numbered "R-0".
    EXPECT_EQ(links.getRizezivorRefs().size(), 0);
    String linked = writer->processJmpLinks(page.collection, u"\\jmp John 3:16|JHN 3:16\\jmp*", &links);
    EXPECT_EQ(linked, u"<span class=\"reflink\"><a href=\"R-0\">John 3:16</a></span>");
    // A project code before the reference does not prevent the link. The reference is added to the
    // same links object, hence "R-1".
    String other =
        writer->processJmpLinks(page.collection, u"\\jmp there|link-href=\"prj:C01 JHN 3:16\"\\jmp*", &links);
    EXPECT_EQ(other, u"<span class=\"reflink\"><a href=\"R-1\">there</a></span>");
}

// Only the marked part is wrapped, and text without the marker comes back unchanged.
TEST(InlineQuotationTest, QuotationBecomesAnRqSpan) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    Links links;
    EXPECT_EQ(writer->processInlineQuotations(page.collection, nullptr, u"a \\rq Isa 40:3\\rq* b", &links),
              u"a <span class=\"rq\">Isa 40:3</span> b");
    EXPECT_EQ(writer->processInlineQuotations(page.collection, nullptr, u"plain", &links), u"plain");
}

// Most markers give a span with the marker's name as its class. The exceptions are "va", which
// also adds parentheses, "vp", which takes the class "v", and "sup", which becomes its own tag.
// With a marker inside the same marker, each closing marker belongs to the nearest open one. An
// opening marker that is never closed stays in the text.
TEST(CharacterStyleTest, MarkersBecomeNestedSpans) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    struct Case {
        const char16_t* in;
        const char16_t* expected;
    } cases[] = {
        {u"\\bd bold \\+it both\\+it*\\bd*", u"<span class=\"bd\">bold <span class=\"it\">both</span></span>"},
        {u"\\va 3\\va* \\vp 1b\\vp* \\fv 2\\fv*",
         u"<span class=\"va\">(3)</span> <span class=\"v\">1b</span> <span class=\"fv\">2</span>"},
        {u"x\\sup 2\\sup*", u"x<sup>2</sup>"},
        {u"\\bd a \\bd b\\bd* c\\bd*", u"<span class=\"bd\">a <span class=\"bd\">b</span> c</span>"},
        {u"\\it open only", u"\\it open only"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(writer->replaceAllSfmFormattingByHtmlSpans(c.in), c.expected) << String(c.in);
    }
    // This form handles just the one marker it is given and needs no writer.
    EXPECT_EQ(DisplayWriter::replaceSfmFormattingByHtmlSpan(u"\\wj Jesus\\wj* said", u"wj"),
              u"<span class=\"wj\">Jesus</span> said");
    // A marker name used as a class keeps only class characters.
    EXPECT_EQ(DisplayWriter::replaceSfmFormattingByHtmlSpan(u"\\x\"y a\\x\"y*", u"x\"y"),
              u"<span class=\"xy\">a</span>");
}

// A tilde and a literal no-break space both end up as the writer's own form. An ordinary space
// becomes one after an opening guillemet and before a closing one, "?" or "!", so the mark cannot
// wrap away from its word. "Bien!" has no space and gains none. The "//" disappears and leaves a
// single space behind.
TEST(SpecialTextTest, TypographicRulesUseTheNonBreakingSpace) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    DisplayWriterInfo info;
    const String nb = writer->nbsp();
    struct Case {
        const char16_t* in;
        String expected;
    } cases[] = {
        {u"a~b\u00A0c", u"a" + nb + u"b" + nb + u"c"},
        {u"\u00AB Oui \u00BB dit-il ? Non ! Bien!",
         u"\u00AB" + nb + u"Oui" + nb + u"\u00BB dit-il" + nb + u"?" + u" Non" + nb + u"! Bien!"},
        {u"line // break //end", u"line break end"},
        {u"one\\zbr two", u"one<br/> two"},
        {u"plain?", u"plain?"},
    };
    for (const auto& c : cases) EXPECT_EQ(writer->formatSpecialText(c.in, nullptr, info), c.expected) << String(c.in);
}

// The wbr tag allows a line break at the same place without printing anything, as the zero-width
// space does.
TEST(SpecialTextTest, ZeroWidthSpacesOnlyWhenTheWebViewNeedsIt) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    DisplayWriterInfo info;
    writer->setReplaceZeroWidthSpaces(false);
    EXPECT_EQ(writer->formatSpecialText(u"a\u200Bb", nullptr, info), u"a\u200Bb");
    writer->setReplaceZeroWidthSpaces(true);
    EXPECT_EQ(writer->formatSpecialText(u"a\u200Bb", nullptr, info), u"a<wbr>b");
}

// The base letter stays outside, and its two marks get two spans side by side, not nested. The
// joiners on both sides of each tag keep the letters in their connected shapes across the span
// boundaries.
TEST(ColoredAccentsTest, EachArabicMarkGetsItsOwnSpan) {
    EXPECT_EQ(DisplayWriter::processColoredAccents(u"abc"), u"abc");
    const String wrapped = u"&zwj;<span class=\"accent\">&zwj;";
    const String closing = u"&zwj;</span>&zwj;";
    EXPECT_EQ(DisplayWriter::processColoredAccents(u"\u0628\u064E\u0651"),
              u"\u0628" + wrapped + u"\u064E" + closing + wrapped + u"\u0651" + closing);
    // A character made of two code units that is not an accent must come through whole.
    const String wide = String::fromCodePoint(0x1F600);
    EXPECT_EQ(DisplayWriter::processColoredAccents(wide), wide);
}

// The extension has to end the target, so "e.png/readme" does not count, and its case is ignored.
// A GIF is not treated as a picture here.
TEST(MediaLinkTest, OnlyPictureExtensionsCount) {
    struct Case {
        const char16_t* target;
        bool media;
    } cases[] = {{u"a.png", true},         {u"dir/b.JPEG", true}, {u"c.jpg", true},  {u"d.gif", false},
                 {u"e.png/readme", false}, {u"JHN 3:16", false},  {u"x.y\\z", false}};
    for (const auto& c : cases) EXPECT_EQ(DisplayWriter::isMediaLink(c.target), c.media) << String(c.target);
}

} // namespace
} // namespace rizezivor::pagetest
