/*
 * Converts short ChordPro songs to USFM lines and compares the exact output, then checks the
 * static text functions and the detection of ChordPro files on their own. The songLines helper
 * makes a new parser for each call, passes the id SNG and cuts off the opening lines, so its
 * expected lists begin at the \c line of the first song. A change in line order, in spacing or in
 * the number of \b lines therefore fails a test.
 */
#include "rizezivor/parser/chordpro/ChordProParser.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

// Built from the code unit because a literal no-break space would look like an ordinary one in the
// expected strings.
const String NBSP = String::of(u'\u00A0');

StringList linesOf(std::initializer_list<String> lines) {
    return StringList(lines);
}

// The song lines after the four opening lines.
StringList songLines(std::initializer_list<const char16_t*> input, const char16_t* defaultTitle = u"Songs") {
    StringList lines;
    for (const char16_t* line : input) lines.push_back(String(line));
    // The default title is used when the input has no title directive; a test passes an empty one
    // to get the "Song 1" style of heading.
    StringList output = ChordProParser().getUsfmLinesFromChordProLines(lines, u"SNG", defaultTitle);
    EXPECT_GE(output.size(), 4u);
    return StringList(output.begin() + 4, output.end());
}

TEST(ChordProParserTest, EmptyInputGivesTheOpeningLinesAndOneSong) {
    ChordProParser parser;
    // Null lines count as empty input, and a song is still written under the default title.
    EXPECT_EQ(parser.getUsfmLinesFromChordProLines(nullptr, u"SNG", u"Hymns"),
              linesOf({u"\\id SNG", u"\\toc2 Hymns", u"\\toc3 Hymns", u"", u"\\c 1", u"\\s Hymns"}));
    // A null id or title leaves the marker with its trailing space, and the heading falls back to
    // "Song" and the song number.
    EXPECT_EQ(parser.getUsfmLinesFromChordProLines(nullptr, nullptr, nullptr),
              linesOf({u"\\id ", u"\\toc2 ", u"\\toc3 ", u"", u"\\c 1", u"\\s Song 1"}));
    // Blank lines, comments and unknown directives before any lyric write nothing, not even a \b.
    EXPECT_EQ(songLines({u"", u"# only a comment", u"{unknown: x}"}, u""), linesOf({u"\\c 1", u"\\s Song 1"}));
}

TEST(ChordProParserTest, FileTitleFromTheFirstNonBlankTitleAndShortTitleOfTwentyUnits) {
    // The first twenty units of the title are "Abcdefghij klmnopqr " with a space at the end; the
    // short title expected below comes without that space, at nineteen units.
    StringList lines = linesOf({u"{title:}", u"{t: Abcdefghij klmnopqr stuvw}", u"{title: Second}", u"x"});
    StringList output = ChordProParser().getUsfmLinesFromChordProLines(lines, u"SNG", u"Default");
    EXPECT_EQ(output[1], u"\\toc2 Abcdefghij klmnopqr stuvw");
    EXPECT_EQ(output[2], u"\\toc3 Abcdefghij klmnopqr");
    // The blank title opens song 1 under the file title; the next titles join it (no body yet).
    EXPECT_EQ(StringList(output.begin() + 4, output.end()),
              linesOf({u"\\c 1", u"\\s Abcdefghij klmnopqr stuvw", u"\\s Abcdefghij klmnopqr stuvw",
                       u"\\s Second", u"\\q1 x"}));
}

TEST(ChordProParserTest, LyricLinesKeepChordsAndBlankLinesNeverDouble) {
    // The blank line straight after the title writes nothing, and the three in a row give one \b.
    // The two spaces before "how" survive after the space that follows \q1. The closing eov and np
    // directives together leave a single \b.
    EXPECT_EQ(songLines({u"{title: A}", u"", u"[G]Amazing [D/F#]grace", u"  how [C]sweet", u"", u"", u"", u"the sound",
                         u"{eov}", u"{np}"}),
              linesOf({u"\\c 1", u"\\s A", u"\\q1 [G]Amazing [D/F#]grace", u"\\q1   how [C]sweet", u"\\b",
                       u"\\q1 the sound", u"\\b"}));
}

TEST(ChordProParserTest, ChorusBridgeTabCommentsAndInlineMetadata) {
    // Chorus lines become \q2, while verse and bridge lines stay \q1. A chorus gets an \s2 heading
    // only from its own label, but a bridge or tab without a label is headed "Bridge" or "Tab".
    // The empty composer and the blank comment leave no line.
    EXPECT_EQ(songLines({u"{t: A}", u"{artist: Jane Doe}", u"{composer:}", u"v1", u"{soc: Chorus 1}", u"c1",
                         u"{eoc}", u"v2", u"{start_of_chorus}", u"c2", u"{end_of_chorus}", u"{sob}", u"b1", u"{eob}",
                         u"{start_of_bridge: Mid}", u"{sot}", u"{c: Verse 2}", u"{ci: softly}", u"{comment:  }",
                         u"{subtitle: Sub}"}),
              linesOf({u"\\c 1", u"\\s A", u"\\d Jane Doe", u"\\q1 v1", u"\\s2 Chorus 1", u"\\q2 c1", u"\\b",
                       u"\\q1 v2", u"\\q2 c2", u"\\b", u"\\s2 Bridge", u"\\q1 b1", u"\\b", u"\\s2 Mid", u"\\s2 Tab",
                       u"\\m \\bd Verse 2\\bd*", u"\\m \\it softly\\it*", u"\\s2 Sub"}));
}

TEST(ChordProParserTest, MusicMetadataGathersInFixedOrderWhereTheFirstStood) {
    // Capo comes first and so fixes the place of the line, before l1, yet Key is written ahead of
    // it. The second key replaces G with A, the blank time is left out, and no-break spaces hold
    // each item together while ordinary ones surround the bars.
    EXPECT_EQ(songLines({u"{t: A}", u"{capo: 2}", u"l1", u"{key: G}", u"{tempo: 120 bpm}", u"{key: A}", u"{time: }",
                         u"l2"}),
              linesOf({u"\\c 1", u"\\s A",
                       String(u"\\d Key") + NBSP + u"-" + NBSP + u"A | Capo" + NBSP + u"-" + NBSP + u"2 | Tempo" +
                           NBSP + u"-" + NBSP + u"120" + NBSP + u"bpm",
                       u"\\q1 l1", u"\\q1 l2"}));
}

TEST(ChordProParserTest, BottomMetadataEndsTheSongAndReplacesItsRepeatedLines) {
    EXPECT_EQ(songLines({u"{t: A}", u"{ccli: 12345}", u"{copyright: 2020 Some One}", u"l1", u"", u"CCLI #12345.",
                         u"{c: Copyright 2020 Some One}", u"", u"{footer: Used by permission}"}),
              linesOf({u"\\c 1", u"\\s A", u"\\q1 l1", u"\\b", u"\\d CCLI Song # 12345", u"\\d 2020 Some One",
                       u"\\d Used by permission"}));
    // A last line that is not a repeat stays, and the blank line is written once.
    EXPECT_EQ(songLines({u"{t: A}", u"{ccli_license: 77}", u"l1", u"CCLI License #77 extra", u""}),
              linesOf({u"\\c 1", u"\\s A", u"\\q1 l1", u"\\q1 CCLI License #77 extra", u"\\b",
                       u"\\d CCLI License - 77"}));
}

TEST(ChordProParserTest, RemovingRepeatedLinesNeverTakesTheChapterLine) {
    // The title repeats the licence number; it goes, but the chapter line of the song stays.
    EXPECT_EQ(songLines({u"{number: 5}", u"{title: 5}", u"{ccli: 5}"}),
              linesOf({u"\\c 5", u"\\d CCLI Song # 5"}));
}

TEST(ChordProParserTest, SongNumbersTitlesAndNewSongs) {
    // A title after lyrics starts a new song, numbered 8 after 7. The ns directive starts song 9,
    // which has no title of its own and takes the file title A. The key stays with the first song.
    EXPECT_EQ(songLines({u"{number: 7}", u"{t: A}", u"{key: G}", u"l", u"{t: B}", u"l2", u"{ns}", u"l3"}),
              linesOf({u"\\c 7", u"\\s A", u"\\d Key" + NBSP + u"-" + NBSP + u"G", u"\\q1 l", u"\\c 8", u"\\s B",
                       u"\\q1 l2", u"\\c 9", u"\\s A", u"\\q1 l3"}));
    // The heading "Song 1" is settled when the first lyric opens the song, so number 3 changes
    // only the chapter line. The values 3a, 0, -1 and the one too large for an int are ignored,
    // and the next song becomes 4.
    EXPECT_EQ(songLines({u"l", u"{number: 3}", u"{number: 3a}", u"{number: 0}", u"{number: -1}",
                         u"{number: 99999999999}", u"{ns}", u"l2"}, u""),
              linesOf({u"\\c 3", u"\\s Song 1", u"\\q1 l", u"\\c 4", u"\\s Song 4", u"\\q1 l2"}));
    // The largest number is kept, never wrapped, by the songs after it.
    EXPECT_EQ(songLines({u"{number: 2147483647}", u"l", u"{ns}", u"l2"}, u"S"),
              linesOf({u"\\c 2147483647", u"\\s S", u"\\q1 l", u"\\c 2147483647", u"\\s S", u"\\q1 l2"}));
}

TEST(ChordProParserTest, DirectiveLinesAndWhatIsLyricInstead) {
    // A directive must fill its line, so text after the brace or a second directive makes it a
    // lyric. Letter case and hyphens in names do not matter, but "start of chorus" with spaces is
    // unknown: it is dropped and "out" stays \q1.
    EXPECT_EQ(songLines({u"{t: A}", u"  # a comment", u"{c: x} text", u"{soc}{eoc}", u"{Start-Of-Chorus: X}",
                         u"in", u"{END_OF_CHORUS}", u"{start of chorus}", u"out"}),
              linesOf({u"\\c 1", u"\\s A", u"\\q1 {c: x} text", u"\\q1 {soc}{eoc}", u"\\s2 X", u"\\q2 in", u"\\b",
                       u"\\q1 out"}));
}

TEST(ChordProParserTest, DirectiveRecognition) {
    // The name is lower-cased with its hyphen turned into an underscore; the value loses only its
    // outer spaces.
    auto directive = ChordProParser::getDirective(u"  {Comment-Italic :   soft and low  }  ");
    ASSERT_NE(directive, nullptr);
    EXPECT_EQ(directive->getName(), u"comment_italic");
    EXPECT_EQ(directive->getValue(), u"soft and low");
    directive = ChordProParser::getDirective(u"{soc}");
    ASSERT_NE(directive, nullptr);
    EXPECT_EQ(directive->getValue(), u"");
    // A null line, empty braces and text before the brace are all reported as nullptr.
    EXPECT_EQ(ChordProParser::getDirective(String()), nullptr);
    EXPECT_EQ(ChordProParser::getDirective(u"{}"), nullptr);
    EXPECT_EQ(ChordProParser::getDirective(u"x {t: A}"), nullptr);
    EXPECT_TRUE(ChordProParser::isRecognisedDirective(u"ccli_license"));
    EXPECT_FALSE(ChordProParser::isRecognisedDirective(u"start of chorus"));
}

TEST(ChordProParserTest, TextFunctions) {
    EXPECT_EQ(ChordProParser::getMetadataLabel(u"ccli"), u"CCLI");
    EXPECT_EQ(ChordProParser::getMetadataLabel(u"ccli_license"), u"CCLI License");
    EXPECT_EQ(ChordProParser::getMetadataLabel(u"start_of_tab"), u"Start of tab");
    EXPECT_EQ(ChordProParser::getInlineMetadataText(u"lyricist", u"Ann"), u"Ann");
    EXPECT_EQ(ChordProParser::getInlineMetadataText(u"key", u"G"), u"Key: G");
    EXPECT_EQ(ChordProParser::getSongNumberFromDirectiveValue(u" 42 "), 42);
    // One above the largest 32-bit signed integer gives 0, the same result as for a sign or a null
    // value.
    EXPECT_EQ(ChordProParser::getSongNumberFromDirectiveValue(u"2147483648"), 0);
    EXPECT_EQ(ChordProParser::getSongNumberFromDirectiveValue(u"+4"), 0);
    EXPECT_EQ(ChordProParser::getSongNumberFromDirectiveValue(String()), 0);
    EXPECT_EQ(ChordProParser::getShortTitle(String()), u"");
    EXPECT_EQ(ChordProParser::getNonBreakingText(u" a b "), String(u"a") + NBSP + u"b");
    EXPECT_EQ(ChordProParser::getBottomMetadataText(nullptr), u"");
    ChordProParser::MetadataItem footer(u"footer", u"F");
    EXPECT_EQ(ChordProParser::getBottomMetadataText(&footer), u"F");
    EXPECT_EQ(ChordProParser::getOutputLineText(u"  \\m \\bd CCLI 1\\bd*  "), u"CCLI 1");
    EXPECT_EQ(ChordProParser::getOutputLineText(u"\\b"), u"");
    // Only the markers go, so the spaces on both sides of the opening \it remain as two.
    EXPECT_EQ(ChordProParser::getOutputLineText(u"plain \\it x\\it* y"), u"plain  x y");
    EXPECT_EQ(ChordProParser::normaliseMetadataText(String(u"\u00A9 2020") + NBSP + u"Ünïcode-Ωmega!"),
              u"2020ünïcodeωmega");
}

TEST(ChordProParserTest, DetectionOfChordProFiles) {
    struct Case {
        std::vector<String> lines;
        bool expected;
    };
    // A title or a number is enough alone. Otherwise evidence has to add up: three chord lines,
    // two known directives, or one of each. In the case with foo and baz the directives are
    // unknown and [H] and [g] are no chords, which leaves one chord line.
    const std::vector<Case> cases = {
        {{u"{title: A}"}, true},
        {{u"{number: 3}"}, true},
        {{u"[G]one", u"[Am]two", u"[C#m7]three"}, true},
        {{u"[G]one", u"[Am]two"}, false},
        {{u"{soc}", u"[Bb]x"}, true},
        {{u"{soc}", u"{eoc}"}, true},
        {{u"{soc}", u"plain"}, false},
        {{u"{foo: bar}", u"{baz}", u"[G]x", u"[H]y", u"[g]z"}, false},
        {{u"Amazing grace", u"how sweet the sound"}, false},
    };
    ChordProParser parser;
    for (const Case& c : cases) {
        EXPECT_EQ(parser.isChordProFile(c.lines), c.expected) << c.lines.front().toUtf8();
    }
    EXPECT_FALSE(parser.isChordProFile(nullptr));
    EXPECT_TRUE(ChordProParser::hasChordAnnotation(u"x [F#sus4] y"));
    EXPECT_FALSE(ChordProParser::hasChordAnnotation(u"[note] only"));
    EXPECT_FALSE(ChordProParser::hasChordAnnotation(String()));
}

} // namespace
} // namespace rizezivor
