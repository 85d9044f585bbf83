/*
 * Checks the reader of timing files, where a line holds start and end in seconds and a label,
 * separated by tabs, and becomes a timing in milliseconds. The helpers run lines through a fresh
 * parser into a local AudioInfo and return what arrived there. The tests move from whole lines,
 * including headers and timings left open, to the parts of a label, and then to the list of known
 * verse numbers, which decides whether 3a is a verse or a phrase. One test goes the other way and
 * compares lines written by Timings with this reader and with Python.
 */
#include "rizezivor/audio/AudioTimingParser.h"

#include "common/tests/writer/docx/DocxTestSupport.h"
#include "common/text/String.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

// Plain values copied out of a Timing, for comparing whole results in a table.
struct Read {
    std::int32_t start;
    std::int32_t end;
    String label;
};

// A null verses pointer means no verse numbers are known. The list is dereferenced without a
// check, so the parser has to provide one even when there are no lines.
std::vector<Read> read(const StringList& lines, const StringList* verses = nullptr) {
    AudioInfo info;
    AudioTimingParser().loadTimingsFromStringList(lines, info, verses);
    std::vector<Read> result;
    for (const auto& timing : *info.getTimings()) result.push_back({timing->getStart(), timing->getEnd(), timing->getLabel()});
    return result;
}

void expectTimings(const std::vector<Read>& actual, const std::vector<Read>& expected) {
    // A size mismatch leaves only this helper, not the calling test, and keeps the loop from
    // indexing past the shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].start, expected[i].start) << i;
        EXPECT_EQ(actual[i].end, expected[i].end) << i;
        EXPECT_EQ(actual[i].label, expected[i].label) << i;
    }
}

// Puts the label on a line running from 0 to 1 second. The result is null when the label gives no
// timing, so callers that expect one must check or know better.
std::shared_ptr<Timing> parseOne(const String& label, const StringList* verses = nullptr) {
    AudioInfo info;
    AudioTimingParser().loadTimingsFromStringList({String(u"0\t1\t") + label}, info, verses);
    return info.getTimings()->isEmpty() ? nullptr : info.getTimings()->get(0);
}

TEST(AudioTimingParserTest, HeaderLinesGoToTheHeader) {
    AudioInfo info;
    // The byte order mark is dropped before the backslash is looked for. A backslash line without
    // a space adds nothing, one with a space right after the backslash still adds its value, and a
    // header line after the first timing is collected as well, which makes three entries.
    AudioTimingParser().loadTimingsFromStringList(
        {u"\uFEFF\\title Some Book", u"\\nospace", u"\\ value only", u"0\t1\t1", u"\\late x y"}, info, nullptr);
    const auto& timings = info.getTimings();
    ASSERT_EQ(timings->size(), 1);
    Elements& header = timings->getHeader();
    ASSERT_EQ(header.size(), 3);
    EXPECT_EQ(header.get(0)->getMarker(), u"title");
    EXPECT_EQ(header.get(0)->getContent(), u"Some Book");
    EXPECT_EQ(header.get(1)->getMarker(), u"");
    EXPECT_EQ(header.get(1)->getContent(), u"value only");
    EXPECT_EQ(header.get(2)->getMarker(), u"late");
    EXPECT_EQ(header.get(2)->getContent(), u"x y");
}

TEST(AudioTimingParserTest, TimingLinesAndTheZeroLengthRule) {
    // A timing shorter than 10 ms is taken as open, and a later start becomes its end: 1 to 1.005
    // followed by a line starting at 2 gives 1000 to 2000. With nothing after it, the timing keeps
    // its own end.
    struct Case {
        const char* name;
        StringList lines;
        std::vector<Read> expected;
    };
    // In the case with the label "-", verse 1 ends at 4000, the start of the next kept line, and
    // not at 2000. The line that begins with a tab does not close an open timing, while "7" with
    // one tab does. A blank label also changes the timing before it: 3 becomes 3a, so that the new
    // one can be 3b.
    const std::vector<Case> cases = {
        {"plain verses, comma decimal", {u"0\t1.5\t1", u"1.5\t3,25\t2"}, {{0, 1500, u"1"}, {1500, 3250, u"2"}}},
        {"skipped label ends an open zero-length timing",
         {u"1\t1\t1", u"2\t3\t-", u"4\t5\t2"},
         {{1000, 4000, u"1"}, {4000, 5000, u"2"}}},
        {"under 10 ms counts as zero length", {u"1\t1.005\t3", u"2\t3\t4"}, {{1000, 2000, u"3"}, {2000, 3000, u"4"}}},
        {"lines without two tabs give nothing; one tab still ends the open timing",
         {u"1\t1\t1", u"\t9\t9", u"no tab here", u"7\tonly one tab"},
         {{1000, 7000, u"1"}}},
        {"dot label gives nothing", {u"0\t1\t."}, {}},
        {"zero-length last timing stays so", {u"0\t1\t1", u"2\t2\t2"}, {{0, 1000, u"1"}, {2000, 2000, u"2"}}},
        {"blank label becomes the next phrase", {u"0\t1\t3", u"1\t2\t"}, {{0, 1000, u"3a"}, {1000, 2000, u"3b"}}},
        {"unreadable numbers read as 0", {u"x\t\t1"}, {{0, 0, u"1"}}},
        {"single precision", {u"20000.001\t20001\t1"}, {{20000002, 20001000, u"1"}}},
        {"exact below 8192 s", {u"5\t8191.999\t3-4"}, {{5000, 8191999, u"3-4"}}},
        {"empty file", {}, {}},
        // The blank after a seven-letter run once overflowed the 32-bit phrase index.
        {"blank after a long letter run", {u"0\t1\t3hstortw", u"1\t2\t"}, {{0, 1000, u"3hstortw"}, {1000, 2000, u"3hstortx"}}},
    };
    // The single-precision row follows from float spacing: near 20000 s neighbouring values lie
    // 1/512 s apart, so 20000.001 becomes about 20000.00195 and rounds to 20000002 ms. Between
    // 4096 and 8192 s the spacing is 1/2048 s, fine enough to recover each millisecond.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectTimings(read(c.lines), c.expected);
    }
}

TEST(AudioTimingParserTest, LabelGrammar) {
    // The parts expected from one label, read without known verses, so a letter after the number
    // is always a phrase here.
    struct Case {
        const char16_t* label;
        std::optional<TimingLevel> level;
        const char16_t* verse;
        const char16_t* phrase;
        int word;
        const char16_t* extra;
        const char16_t* heading;
    };
    // Word 1 is stored as 0, so 3b_1 equals 3b, while 3b_2 keeps its 2. A word directly after a
    // verse, as in 3_4, still counts as phrase level. In 2s1 the verse is 2 but the heading keeps
    // the full label. The right-to-left mark before 4 is ignored.
    const Case cases[] = {
        {u"3b", TimingLevel::PHRASE_LEVEL, u"3", u"b", 0, u"", u""},
        {u"3b_2", TimingLevel::PHRASE_LEVEL, u"3", u"b", 2, u"", u""},
        {u"3b_1", TimingLevel::PHRASE_LEVEL, u"3", u"b", 0, u"", u""},
        {u"3_4", TimingLevel::PHRASE_LEVEL, u"3", u"", 4, u"", u""},
        {u"12-14", TimingLevel::VERSE_LEVEL, u"12-14", u"", 0, u"", u""},
        {u"3a,", TimingLevel::PHRASE_LEVEL, u"3", u"a", 0, u",", u""},
        {u"3?", TimingLevel::VERSE_LEVEL, u"3", u"", 0, u"?", u""},
        {u"3a?-", TimingLevel::PHRASE_LEVEL, u"3", u"a", 0, u"?-", u""},
        {u"s1", TimingLevel::HEADING_LEVEL, u"", u"", 0, u"", u"s1"},
        {u"2s1", TimingLevel::HEADING_LEVEL, u"2", u"", 0, u"", u"2s1"},
        {u"\u200F4", TimingLevel::VERSE_LEVEL, u"4", u"", 0, u"", u""},
        {u"Ab", TimingLevel::NONE, u"", u"", 0, u"", u""},
        {u"3 b", TimingLevel::NONE, u"", u"", 0, u"", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.label).toUtf8());
        auto timing = parseOne(c.label);
        // Labels outside the grammar, such as Ab, still produce a timing; only its level, NONE,
        // shows that nothing was recognised.
        ASSERT_NE(timing, nullptr);
        EXPECT_EQ(timing->getLevel(), c.level);
        EXPECT_EQ(timing->getVerse(), String(c.verse));
        EXPECT_EQ(timing->getPhraseIndex(), String(c.phrase));
        EXPECT_EQ(timing->getWordIndex(), c.word);
        EXPECT_EQ(timing->getExtraPhraseEndChars(), String(c.extra));
        EXPECT_EQ(timing->getHeading(), String(c.heading));
    }
}

TEST(AudioTimingParserTest, LetteredVerseNumbersWinOverPhraseLetters) {
    // Verse 3 appears only in its lettered forms, verse 4 only without a letter, so the same
    // ending "a" has to be read in two ways.
    const StringList verses = {u"1", u"2", u"3a", u"3b", u"4"};
    struct Case {
        const char16_t* label;
        const char16_t* verse;
        const char16_t* phrase;
        const char16_t* rebuilt;
    };
    // 3ac is split after the known verse 3a, leaving phrase c, and is rebuilt as 3a=c; the equals
    // sign marks where the lettered verse ends. 4a is no known verse, so it stays phrase a of
    // verse 4 and needs no sign.
    const Case cases[] = {
        {u"3a", u"3a", u"", u"3a"},
        {u"3a=b", u"3a", u"b", u"3a=b"},
        {u"3ac", u"3a", u"c", u"3a=c"},
        {u"4a", u"4", u"a", u"4a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.label).toUtf8());
        auto timing = parseOne(c.label, &verses);
        EXPECT_EQ(timing->getVerse(), String(c.verse));
        EXPECT_EQ(timing->getPhraseIndex(), String(c.phrase));
        EXPECT_EQ(timing->getLabel(), String(c.rebuilt));
    }
    // Without the lettered verse, 3a is phrase a of verse 3; a verse with regex characters is quoted.
    EXPECT_EQ(parseOne(u"3a")->getVerse(), u"3");
    // Used as a pattern without quoting, 5(x) would match the text 5x and miss this label.
    const StringList odd = {u"5(x)"};
    EXPECT_EQ(parseOne(u"5(x)", &odd)->getVerse(), u"5(x)");
}

// Timings written as timing-file lines read back to the same times and labels, and an
// independent reader (python's csv module) sees the same seconds and labels in the lines.
TEST(AudioTimingParserTest, WrittenLinesReadBack) {
    // Without 3a and 3b in this list, the rows for those verses would come back as phrases of
    // verse 3.
    const StringList verses = {u"1", u"2", u"3a", u"3b", u"4-5"};
    struct Row {
        std::int32_t start;
        std::int32_t end;
        const char16_t* verse;
        const char16_t* phrase;
        std::int32_t word;
        std::optional<TimingLevel> level;
        const char16_t* heading;
    };
    // Each row starts where the one before it ends. The first lasts exactly 10 ms, the shortest
    // length not treated as open, and the last ends just below 32768 s, where single precision is
    // already coarser than a millisecond.
    const Row rows[] = {
        {0, 10, u"", u"", 0, TimingLevel::HEADING_LEVEL, u"s1"},
        {10, 1234, u"1", u"", 0, TimingLevel::VERSE_LEVEL, u""},
        {1234, 2001, u"2", u"a", 0, TimingLevel::PHRASE_LEVEL, u""},
        {2001, 3000, u"2", u"b", 2, TimingLevel::PHRASE_LEVEL, u""},
        {3000, 4500, u"3a", u"", 0, TimingLevel::VERSE_LEVEL, u""},
        {4500, 5000, u"3a", u"c", 0, TimingLevel::PHRASE_LEVEL, u""},
        {5000, 6000, u"3b", u"aa", 3, TimingLevel::PHRASE_LEVEL, u""},
        {6000, 7000, u"4-5", u"", 0, TimingLevel::VERSE_LEVEL, u""},
        {7000, 8191999, u"4", u"s", 0, TimingLevel::HEADING_LEVEL, u"4s2"},
        {8191999, 32767999, u"5", u"zz", 0, TimingLevel::PHRASE_LEVEL, u""},
    };
    Timings written;
    for (const Row& row : rows) {
        auto timing = written.add(row.start, row.end);
        timing->setVerse(row.verse);
        timing->setPhraseIndex(row.phrase);
        timing->setWordIndex(row.word);
        timing->setLevel(row.level);
        timing->setHeading(row.heading);
    }
    const StringList lines = written.getLinesForTimingFile();
    AudioInfo info;
    AudioTimingParser().loadTimingsFromStringList(lines, info, &verses);
    const Timings& read = *info.getTimings();
    // Guards the loop, which uses one index for the timings read, the timings written and the
    // lines.
    ASSERT_EQ(read.size(), written.size());
    for (int i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(lines[static_cast<std::size_t>(i)].toUtf8());
        EXPECT_EQ(read.get(i)->getLabel(), written.get(i)->getLabel());
        // Starts can be compared exactly because even the last one, 8191999, lies below 8192 s.
        EXPECT_EQ(read.get(i)->getStart(), written.get(i)->getStart());
        // Exact below 8192 s; single precision allows one millisecond up to 32768 s.
        EXPECT_LE(std::abs(read.get(i)->getEnd() - written.get(i)->getEnd()), written.get(i)->getEnd() < 8192000 ? 0 : 1);
    }

    // Python reads the seconds in double precision, so its milliseconds must match exactly, even
    // the last end, where the parser above is allowed to differ by one.
    const auto result = docxtest::runPythonOnLines(
        "import csv, sys\n"
        "for start, end, label in csv.reader(open(sys.argv[1], encoding='utf-8'), delimiter='\\t'):\n"
        "    print(round(float(start) * 1000), round(float(end) * 1000), label)\n",
        lines, "\n");
    // The skip comes after the read-back checks, so those still run and can fail on a machine
    // without Python.
    if (result.status == -1) GTEST_SKIP() << "python3 is not installed";
    ASSERT_EQ(result.status, 0) << result.output;
    std::istringstream out(result.output);
    for (const auto& timing : written) {
        long start = 0;
        long end = 0;
        std::string label;
        // Values are split at white space, which works because none of the labels in the rows
        // contains a blank.
        out >> start >> end >> label;
        EXPECT_EQ(start, timing->getStart());
        EXPECT_EQ(end, timing->getEnd());
        EXPECT_EQ(String::fromUtf8(label), timing->getLabel());
    }
}

TEST(AudioTimingParserTest, ReaderAppendsAndCanBeReused) {
    AudioInfo info;
    AudioTimingParser parser;
    const StringList verses = {u"7a"};
    parser.loadTimingsFromStringList({u"0\t1\t7a"}, info, &verses);
    // The second read adds to the timings already in info. The verse list holds for one call only:
    // with null the same label 7a becomes verse 7 with a phrase letter.
    parser.loadTimingsFromStringList({u"1\t2\t7a"}, info, nullptr);
    ASSERT_EQ(info.getTimings()->size(), 2);
    EXPECT_EQ(info.getTimings()->get(0)->getVerse(), u"7a");
    EXPECT_EQ(info.getTimings()->get(1)->getVerse(), u"7");  // the second read has no lettered verses
}

TEST(AudioTimingParserTest, FirstTiming) {
    AudioTimingParser parser;
    // A null list, an empty one and one with only header lines all give null, so a caller has to
    // check the result.
    EXPECT_EQ(parser.getFirstTiming(nullptr), nullptr);
    const StringList none;
    EXPECT_EQ(parser.getFirstTiming(&none), nullptr);
    const StringList onlyHeader = {u"\\a b"};
    EXPECT_EQ(parser.getFirstTiming(&onlyHeader), nullptr);
    const StringList lines = {u"\\a b", u"2\t3\t5"};
    // The header line is passed over, and the start of 2 seconds comes back as 2000 ms.
    auto first = parser.getFirstTiming(&lines);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getStart(), 2000);
    EXPECT_EQ(first->getLabel(), u"5");
}

} // namespace
} // namespace rizezivor
