// PhotoStage project files kept line for line: the form codec (checked against Python's
// urllib.parse), the pairs of a line, reading and writing a project with its slides in showing
// order, adding an audio file and the slide durations.

#include "rizezivor/parser/slideshow/PhotoStageProject.h"
#include "rizezivor/parser/slideshow/PhotoStageUtils.h"

#include "common/features/Feature.h"
#include "common/text/Exceptions.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;
using ::testing::ElementsAre;

// Turns each line into UTF-8 std::string, so that matchers can compare a written project with
// plain string literals.
std::vector<std::string> utf8(const StringList& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.toUtf8());
    return out;
}

// Gives each feature as name=value in stored order, keeping duplicates. Values appear as stored,
// not encoded, so a value holding an equals sign shows two of them, as in "c=x=y".
std::vector<std::string> pairsOf(const common::Features& features) {
    std::vector<std::string> out;
    for (const auto& feature : features) out.push_back(feature->getName().toUtf8() + "=" + feature->getValue().toUtf8());
    return out;
}

/// Runs the Python program with the texts, one per line of its input, and gives its output lines.
std::vector<std::string> python(const std::string& program, const std::vector<std::string>& texts) {
    // The name is fixed, so each call overwrites the input of the call before.
    const std::string input = ::testing::TempDir() + "photostage-oracle.txt";
    {
        // The inner block closes the stream, and so flushes the file, before the shell opens it
        // for reading.
        std::ofstream out(input);
        for (const auto& text : texts) out << text << '\n';
    }
    // The shell gets the program between single quotes, so the Python text itself must hold none;
    // the programs below use double quotes throughout.
    const std::string command = "python3 -c '" + program + "' < " + input;
    std::vector<std::string> lines;
    // When no pipe can be opened the result stays empty, and the size check in the caller stops
    // the test before an element is read.
    if (FILE* pipe = popen(command.c_str(), "r")) {
        // A line longer than the buffer arrives in several pieces. They are joined first and split
        // at newlines afterwards, so the buffer size does not limit the line length.
        std::array<char, 4096> buffer{};
        std::string output;
        while (fgets(buffer.data(), buffer.size(), pipe)) output += buffer.data();
        pclose(pipe);
        std::size_t start = 0;
        // Only text ended by a newline counts as a line. Python's print ends each answer with one,
        // so an empty answer still keeps its place in the list.
        for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
            lines.push_back(output.substr(start, end - start));
        }
    }
    return lines;
}

// Compares encoding and decoding with Python separately before the round trip, because a round
// trip alone would also pass if both directions shared the same mistake.
TEST(PhotoStageUtilsTest, CodecAgreesWithPythonsFormEncoding) {
    if (std::system("python3 -c 'import urllib.parse' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
    const std::vector<std::string> texts{"plain", "two words", "café", "a*b_c.d-e", "~home", "x&y=z", "100%",
                                         "a+b", "C:\\Media\\song 1.mp3", "/tmp/x?y#z", "日本語", "emoji 🎵",
                                         "tab\there", "'quoted'"};
    // The expected form leaves the star alone and escapes the tilde, which quote_plus does not do
    // by itself: "~home" must give "%7Ehome", while "a*b_c.d-e" stays as it is and "two words"
    // gives "two+words". The slice [:-1] drops the empty piece after the last newline.
    const auto encoded = python(
        "import sys, urllib.parse\n"
        "for line in sys.stdin.read().split(\"\\n\")[:-1]: print(urllib.parse.quote_plus(line, safe=\"*\").replace(\"~\", \"%7E\"))",
        texts);
    ASSERT_EQ(encoded.size(), texts.size());
    std::vector<std::string> ours;
    for (const auto& text : texts) ours.push_back(PhotoStageUtils::encode(String::fromUtf8(text)).toUtf8());
    EXPECT_EQ(ours, encoded);
    // Hex digits count in either case, a bare plus is a space and %2B is a real plus. Escapes
    // stand for bytes that are read together as UTF-8, so the three escapes %E6%97%A5 make one
    // character.
    const auto decoded = python(
        "import sys, urllib.parse\n"
        "for line in sys.stdin.read().split(\"\\n\")[:-1]: print(urllib.parse.unquote_plus(line))",
        {"%41%c3%A9+x", "a%2Bb", "plain", "%E6%97%A5%E6%9C%AC"});
    ASSERT_EQ(decoded.size(), 4u);
    EXPECT_EQ(PhotoStageUtils::decode(String(u"%41%c3%A9+x")).toUtf8(), decoded[0]);
    EXPECT_EQ(PhotoStageUtils::decode(String(u"a%2Bb")).toUtf8(), decoded[1]);
    EXPECT_EQ(PhotoStageUtils::decode(String(u"%E6%97%A5%E6%9C%AC")).toUtf8(), decoded[3]);
    for (const auto& text : texts) {
        EXPECT_EQ(PhotoStageUtils::decode(PhotoStageUtils::encode(String::fromUtf8(text))).toUtf8(), text);
    }
}

TEST(PhotoStageUtilsTest, LinePairsAndMalformedEscapes) {
    common::Features features;
    // Parts without an equals sign ("b"), with an empty name ("=2") or with nothing at all
    // (between the two ampersands) are dropped. A repeated name is kept as a second pair instead
    // of replacing the first.
    PhotoStageUtils::addFeaturesFromQueryString(features, String(u"a=1&b&=2&c=x%3Dy&&a=again"));
    EXPECT_THAT(pairsOf(features), ElementsAre("a=1", "c=x=y", "a=again"));
    EXPECT_EQ(PhotoStageUtils::getAsQueryString(features), String(u"a=1&c=x%3Dy&a=again"));
    EXPECT_EQ(PhotoStageUtils::getAsQueryString(common::Features()), String(u""));
    // In turn: an escape cut off at the end, one with letters that are not hex digits, a lone
    // percent sign in a name, and a complete escape whose byte begins a two-byte UTF-8 character
    // that never ends.
    for (const char16_t* bad : {u"a=%4", u"a=%zz", u"n%=1", u"a=%C3"}) {
        common::Features untouched;
        EXPECT_THROW(PhotoStageUtils::addFeaturesFromQueryString(untouched, String(bad)),
                     common::InvalidArgumentException)
            << String(bad).toUtf8();
        EXPECT_TRUE(untouched.isEmpty()) << "nothing of a bad line is taken";
    }
}

// An item line before the first field and an empty line are both to be dropped. Item 13 is missing
// from the sequence and item 12 is named twice, so the slides in showing order differ from the
// item lines. The item under "soundclips=0" shows that the stated count does not limit what is
// read.
StringList sampleProject() {
    return {u"h=1&orphan=1",
            u"",
            u"title=My%20Story&relativepath=1",
            u"files=1",
            u"h=3&type=2&path=a.jpg",
            u"H=3&note=field",
            u"sequence=12,15,12",
            u"sequenceclips=3",
            u"h=12&out=4000",
            u"h=13&out=9",
            u"h=15&out=2500",
            u"clips=0",
            u"soundclips=0",
            u"h=8&name=x"};
}

TEST(PhotoStageProjectTest, ReadsAndWritesLineForLineWithSlidesInShowingOrder) {
    PhotoStageProject project;
    const StringList lines = sampleProject();
    project.readFromStringList(&lines);
    // The seven are title, files, H, sequence, sequenceclips, clips and soundclips; lines starting
    // with a lower-case h are items of the field above them.
    ASSERT_EQ(project.getFields().size(), 7);
    EXPECT_EQ(project.getField(String(u"title"))->getValue(), String(u"My Story"));
    EXPECT_TRUE(project.getField(String(u"title"))->isRelativePath());
    EXPECT_NE(project.getField(String(u"H")), nullptr) << "an upper-case H starts a field";
    EXPECT_EQ(project.getSequenceClips()->size(), 3);
    // Slides are numbered by their place in the sequence, not by their h index: slide 1 is item
    // 15, with 2500.
    EXPECT_EQ(project.getSlideDuration(0), 4000);
    EXPECT_EQ(project.getSlideDuration(1), 2500);
    // A position is the sum of the durations before the slide: 4000 + 2500 = 6500. Past the end
    // all three count, 4000 + 2500 + 4000 = 10500.
    EXPECT_EQ(project.getSlidePosition(2), 6500);
    EXPECT_EQ(project.getSlidePosition(0), 0);
    EXPECT_EQ(project.getSlidePosition(9), 10500) << "beyond the end: all durations";
    project.setSlideDuration(1, 3000);
    EXPECT_EQ(project.getSlidePosition(2), 7000);
    // There is no item 99, so this must change nothing; the written lines below show no trace of
    // it.
    project.getField(String(u"clips"))->setItemValue(99, String(u"x"), String(u"y"));
    // Values are encoded anew, so %20 comes back as a plus and the commas as %2C. Item 13 is gone
    // and item 12 is written at both of its places.
    EXPECT_THAT(utf8(project.writeToStringList()),
                ElementsAre("title=My+Story&relativepath=1", "files=1", "h=3&type=2&path=a.jpg", "H=3&note=field",
                            "sequence=12%2C15%2C12", "sequenceclips=3", "h=12&out=4000", "h=15&out=3000",
                            "h=12&out=4000", "clips=0", "soundclips=0", "h=8&name=x"));
    project.readFromStringList(nullptr);
    EXPECT_EQ(project.getFields().size(), 7) << "null changes nothing";
}

TEST(PhotoStageProjectTest, SequenceEdges) {
    // An empty sequence shows no slide, so neither item is written, while the value of
    // sequenceclips stays as read. Stray letters around a number are passed over: "x5y" still
    // names item 5.
    const struct {
        const char16_t* sequence;
        std::vector<std::string> written;
    } cases[] = {
        {u"sequence=", {"sequence=", "sequenceclips=2"}},
        // Index 7 names no slide: an empty entry of duration 0 that is not written.
        {u"sequence=5,7", {"sequence=5%2C7", "sequenceclips=2", "h=5&out=10"}},
        {u"sequence=x5y", {"sequence=x5y", "sequenceclips=2", "h=5&out=10"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.sequence).toUtf8());
        PhotoStageProject project;
        const StringList lines{String(c.sequence), u"sequenceclips=2", u"h=5&out=10", u"h=6&out=20"};
        project.readFromStringList(&lines);
        EXPECT_EQ(utf8(project.writeToStringList()), c.written);
        // In none of the cases does slide 1 have an item behind it, so setting its duration has no
        // effect and it reads as 0.
        project.setSlideDuration(1, 500);
        EXPECT_EQ(project.getSlideDuration(1), 0);
    }
}

TEST(PhotoStageProjectTest, MalformedLineEndsTheReadKeepingWhatCameBefore) {
    PhotoStageProject project;
    const StringList lines{u"sequence=2,1", u"sequenceclips=2", u"h=1&out=5", u"h=2&out=%G0", u"other=1"};
    try {
        project.readFromStringList(&lines);
        FAIL() << "a malformed escape must be reported";
    } catch (const common::InvalidArgumentException& error) {
        // Lines are counted from one: the bad escape %G0 stands at index 3.
        EXPECT_THAT(error.what(), testing::HasSubstr("line 4"));
    }
    EXPECT_EQ(project.getFields().size(), 2);
    // The sequence begins with 2, whose line was never taken, so sorting would have put an entry
    // of duration 0 first. The 5 of item 1 shows that sorting waits for a complete read.
    EXPECT_EQ(project.getSlideDuration(0), 5) << "not reordered";
}

TEST(PhotoStageProjectTest, AddAudioFileTakesTheNextOddIndexes) {
    // The new file takes the first odd number above the highest index in files, clips and
    // soundclips together: 3, 8 and 5 give 9, a highest of 9 gives 11, and no items give 1.
    const struct {
        StringList lines;
        std::int32_t file;
    } cases[] = {
        {{u"files=1", u"h=3", u"clips=1", u"h=8", u"soundclips=1", u"h=5"}, 9},
        {{u"files=1", u"h=9", u"clips=0", u"soundclips=0"}, 11},
        {{u"files=0", u"clips=0", u"soundclips=0"}, 1},
    };
    for (const auto& c : cases) {
        PhotoStageProject project;
        project.readFromStringList(&c.lines);
        ASSERT_TRUE(project.addAudioFile(String(u"C:\\Audio\\narration one.mp3"), 1000, 2, 3500));
        const auto file = project.getFieldItem(String(u"files"), c.file);
        ASSERT_NE(file, nullptr) << c.file;
        EXPECT_THAT(pairsOf(file->getFeatures()),
                    ElementsAre("h=" + std::to_string(c.file), "type=1", "path=C:\\Audio\\narration one.mp3",
                                "duration=1000"));
        // The clip takes the next index and points back to its file through hfile. Its name is the
        // path after the last backslash, and its out value is the duration.
        EXPECT_THAT(pairsOf(project.getFieldItem(String(u"clips"), c.file + 1)->getFeatures()),
                    ElementsAre("h=" + std::to_string(c.file + 1), "hfile=" + std::to_string(c.file),
                                "name=narration one.mp3", "in=0", "out=1000"));
        const auto sound = project.getFieldItem(String(u"soundclips"), c.file + 2);
        ASSERT_NE(sound, nullptr);
        // The cut list is a query string inside a value, so its path is encoded twice: the colon
        // becomes %3A and then %253A, the space a plus and then %2B. Lengths are in samples: 1000
        // ms at 44.1 per millisecond are 44100.
        EXPECT_EQ(sound->getAsQueryString(),
                  u"h=" + String::number(c.file + 2) +
                      u"&name=narration+one.mp3&lock=0&trackno=2&seekin=0&clipoffset=0&position=3500&speed=0"
                      u"&fadepoints=0&cutlistaudio=segments%3D1%26path0%3DC%253A%255CAudio%255Cnarration%2Bone.mp3"
                      u"%26length0%3D44100%26origlength0%3D44100");
        // The count in the files field must grow with the new item.
        EXPECT_EQ(project.getField(String(u"files"))->getValue(),
                  String::number(project.getFiles()->size()));
    }
    // Samples are cut to whole numbers: 1 ms is 44.1 samples, written as 44. In an empty project
    // the sound clip has index 3, after file 1 and clip 2.
    for (const auto& [milliseconds, samples] : {std::pair{1, "44"}, std::pair{0, "0"}}) {
        PhotoStageProject project;
        const StringList lines{u"files=0", u"clips=0", u"soundclips=0"};
        project.readFromStringList(&lines);
        project.addAudioFile(String(u"a.mp3"), milliseconds, 1, 0);
        EXPECT_THAT(project.getFieldItem(String(u"soundclips"), 3)->getFeatures().getValue(String(u"cutlistaudio")).toUtf8(),
                    testing::EndsWith(std::string("length0=") + samples + "&origlength0=" + samples));
    }
}

TEST(PhotoStageProjectTest, AddAudioFileWithoutItsFieldsChangesNothing) {
    PhotoStageProject project;
    // The clips field is missing while the other two are there, so a call that added the file
    // before looking for all its fields would leave a changed project behind.
    const StringList lines{u"files=1", u"h=1&path=a.mp3", u"soundclips=0"};
    project.readFromStringList(&lines);
    const StringList before = project.writeToStringList();
    EXPECT_FALSE(project.addAudioFile(String(u"b.mp3"), 10, 1, 0));
    EXPECT_EQ(project.writeToStringList(), before);
}

} // namespace
} // namespace rizezivor
