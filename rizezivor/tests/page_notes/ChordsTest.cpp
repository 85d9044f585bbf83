// Guitar chords in song lines written as ruby over the text that follows them.

#include "rizezivor/tests/page_notes/NotesTestWriter.h"

#include "rizezivor/library/BookSourceType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace rizezivor::pagetest {
namespace {

using common::String;

// Builds the expected markup with the base text first and the chord second, the reverse of the
// song line, where the chord comes first.
String ruby(const String& base, const String& chord) {
    return u"<ruby class=\"chord\">" + base + u"<rt>" + chord + u"</rt></ruby>";
}

// A chord's base text runs from its closing bracket to the next white space, chord or tag. In
// "Ama[G]zing [D]grace" the G therefore covers "zing", while "Ama" stays outside any ruby.
TEST(ChordsTest, ChordsSitOverTheTextThatFollows) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    const String nb = writer->nbsp();
    // A chord with nothing to sit on gets a no-break space as its base, so that the ruby is not
    // empty. In "[C] [F]word" the space after C is written ahead of its ruby. Bracketed text that
    // does not parse as a chord, such as "[H]" or "[C/]", stays as typed.
    struct Case {
        const char16_t* in;
        String expected;
    } cases[] = {
        {u"Ama[G]zing [D]grace", u"Ama" + ruby(u"zing", u"G") + u" " + ruby(u"grace", u"D")},
        {u"[C] [F]word", u" " + ruby(nb, u"C") + ruby(u"word", u"F")},
        {u"end of line[Am7]", u"end of line" + ruby(nb, u"Am7")},
        {u"[G][D]two", ruby(nb, u"G") + ruby(u"two", u"D")},
        {u"so[G]me[C]thing", u"so" + ruby(u"me", u"G") + ruby(u"thing", u"C")},
        {u"[N.C.]rest [NC]here", ruby(u"rest", u"N.C.") + u" " + ruby(u"here", u"NC")},
        {u"[C/E]a [F#m7]b [Bbmaj7]c [Dsus4]d",
         ruby(u"a", u"C/E") + u" " + ruby(u"b", u"F#m7") + u" " + ruby(u"c", u"Bbmaj7") + u" " + ruby(u"d", u"Dsus4")},
        {u"[H] [x] [note] [Ami] [C/] text", u"[H] [x] [note] [Ami] [C/] text"},
        {u"no chords", u"no chords"},
        // The no-break space is not white space: it belongs to the base text.
        {u"[G]a\u00A0b c", ruby(u"a\u00A0b", u"G") + u" c"},
        // Markup of the earlier passes is never cut: the base text stops where a tag begins.
        {u"[G]<span class=\"it\">word</span> go[D]ne",
         ruby(nb, u"G") + u"<span class=\"it\">word</span> go" + ruby(u"ne", u"D")},
        {u"wo[C]rd<sup>2</sup>", u"wo" + ruby(u"rd", u"C") + u"<sup>2</sup>"},
    };
    for (const auto& c : cases) EXPECT_EQ(writer->processGuitarChordsAsRuby(c.in), c.expected) << String(c.in);
}

TEST(ChordsTest, TokenPositions) {
    // The "[x]" at position 0 is passed over because it is not a chord. The search from 7 starts
    // just inside "[G]", which therefore no longer counts.
    EXPECT_EQ(DisplayWriter::getNextChordStart(u"[x] a [G] b", 0), 6);
    EXPECT_EQ(DisplayWriter::getNextChordStart(u"[x] a [G] b", 7), -1);
    // The end is the position of the first character outside the base text. A real chord ends it
    // at 3, but "[note]" is ordinary text, so the last case runs on to the space at 12.
    EXPECT_EQ(DisplayWriter::getChordBaseTextEnd(u"abc[G]def ghi", 0), 3);
    EXPECT_EQ(DisplayWriter::getChordBaseTextEnd(u"abc def", 0), 3);
    EXPECT_EQ(DisplayWriter::getChordBaseTextEnd(u"abc[note]def ghi", 0), 12);
}

// A long run that looks like a chord but never closes is scanned once, not exponentially.
TEST(ChordsTest, UnclosedChordLikeRunsStayFast) {
    auto page = PageFixture::make();
    auto writer = notesWriter(page);
    String line;
    // Each piece is "[A", 200 sevens and "m ", which is 204 units, so the line has 40,800. Every
    // piece starts like a chord and fails only at the space where the bracket should close.
    for (int i = 0; i < 200; ++i) line += u"[A" + String(std::u16string(200, u'7')) + u"m ";
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(writer->processGuitarChordsAsRuby(line), line);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// The book type and the source type each suffice on their own, and a null book is accepted as not
// being a chord book.
TEST(ChordsTest, OnlySongAndChordProBooksAreChordBooks) {
    auto page = PageFixture::make();
    auto plain = page.addBook(usfm({u"\\id GEN", u"\\c 1", u"\\p [G]In the beginning"}));
    EXPECT_FALSE(DisplayWriter::isGuitarChordBook(plain));
    EXPECT_FALSE(DisplayWriter::isGuitarChordBook(nullptr));
    auto song = std::make_shared<Book>();
    song->setBookType(BookType::SONG_BOOK);
    EXPECT_TRUE(DisplayWriter::isGuitarChordBook(song));
    auto chordPro = std::make_shared<Book>();
    chordPro->setBookSourceType(BookSourceType::CHORDPRO);
    EXPECT_TRUE(DisplayWriter::isGuitarChordBook(chordPro));

    auto writer = notesWriter(page);
    DisplayWriterInfo songLine(page.collection, song, nullptr);
    songLine.setContent(u"[G]Amazing grace");
    // A chord line needs both a chord book and a chord in the content. The next two checks take
    // away one condition each: first the chord, leaving a lone closing bracket, then the book
    // type.
    EXPECT_TRUE(writer->isGuitarChordLine(songLine));
    songLine.setContent(u"Amazing grace]");
    EXPECT_FALSE(writer->isGuitarChordLine(songLine));
    DisplayWriterInfo plainLine(page.collection, plain, nullptr);
    plainLine.setContent(u"[G]In the beginning");
    EXPECT_FALSE(writer->isGuitarChordLine(plainLine));
}

TEST(ChordsTest, SongPageShowsChordLinesAsRuby) {
    auto page = PageFixture::make();
    auto song = page.addBook(usfm({u"\\id S01", u"\\c 1", u"\\p Ama[G]zing [D]grace", u"\\p how sweet the sound"}));
    song->setBookType(BookType::SONG_BOOK);
    auto writer = page.writer();
    String whole = writer->getHtmlForChapter(page.collection, song, song->getChapter(1));
    // Only the body is searched, so a mention of the class name in the head cannot count as a
    // chord line. If there is no body tag, the index of -1 is raised to 0 and the whole page is
    // kept.
    String html = whole.substring(std::max(0, whole.indexOf(u"<body")));
    EXPECT_TRUE(html.contains(u"Ama" + ruby(u"zing", u"G") + u" " + ruby(u"grace", u"D"))) << html;
    // Only the paragraph with chords is a chord line.
    EXPECT_EQ(html.indexOf(u"chord-line"), html.lastIndexOf(u"chord-line")) << html;
    // The equality above also holds when both searches return -1, so this check is needed to prove
    // that the class occurs at all.
    EXPECT_GE(html.indexOf(u"chord-line"), 0) << html;
}

} // namespace
} // namespace rizezivor::pagetest
