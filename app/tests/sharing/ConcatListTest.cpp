// The demuxer's list of timed pictures: written and read back, read from lines written by
// hand, and read by ffmpeg itself with names that hold a space or a quote.
#include "sharing/ConcatList.h"

#include "VideoProbe.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using app::ConcatList;
using app::ListedPicture;

TEST(ConcatListTest, NamesWithBlanksAndQuotesComeBackAsTheyWere) {
    const std::vector<ListedPicture> pictures = {
        {"/tmp/My Pictures/image1.jpg", 2350}, {"/tmp/it's/image2.jpg", 1750}, {"''", 5}, {"a\\b 'c'.jpg", 0}};
    const auto text = ConcatList::write(pictures);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->substr(0, text->find('\n', text->find('\n') + 1) + 1),
              "file '/tmp/My Pictures/image1.jpg'\nduration 2.350\n");
    EXPECT_NE(text->find("file '/tmp/it'\\''s/image2.jpg'\n"), std::string::npos) << *text;
    EXPECT_EQ(text->substr(text->rfind("file ")), "file 'a\\b '\\''c'\\''.jpg'\n") << "the last name once more";
    const auto reading = ConcatList::read(*text);
    EXPECT_EQ(reading.pictures, pictures);
    EXPECT_TRUE(reading.skipped.empty());

    EXPECT_FALSE(ConcatList::write({{"two\nlines.jpg", 100}})) << "a name that cannot stand in one line";
    EXPECT_FALSE(ConcatList::write({{"", 100}}));
    EXPECT_EQ(ConcatList::write({}), std::string());
}

TEST(ConcatListTest, LinesWrittenByHandAreReadOrSkipped) {
    struct Case {
        const char* name;
        const char* text;
        std::vector<ListedPicture> pictures;
        std::size_t skipped;
    };
    const Case cases[] = {
        {"header, comments, blank lines and CR LF", "ffconcat version 1.0\r\n# pictures\r\n\r\nfile 'a.jpg'\r\nduration 1.5\r\n",
         {{"a.jpg", 1500}}, 0},
        {"a name without quotes, escapes outside them", "file a\\ b.jpg\nduration 2\n", {{"a b.jpg", 2000}}, 0},
        {"read at 600 ticks a second", "file a\nduration 2.3456\nduration 0.0004\nduration 0.001\n",
         {{"a", 2345}, {"a", 0}, {"a", 2}}, 0},
        {"a duration that is not one number is one second", "file a\nduration abc\nduration 1.5s\nduration nan\n",
         {{"a", 1000}, {"a", 1000}, {"a", 1000}}, 0},
        {"a negative duration is none, an exponent is read", "file a\nduration -2\nduration 1e3\n", {{"a", 0}, {"a", 1000000}}, 0},
        {"a long duration is cut to an hour", "file a\nduration 99999999999999999999.5\n", {{"a", ConcatList::MaxDurationMs}}, 0},
        {"a duration before any name", "duration 1\nfile a\nduration 2\n", {{"a", 2000}}, 1},
        {"an unclosed quote keeps the name before it", "file 'a'\nfile 'b\nduration 1\n", {{"a", 1000}}, 1},
        {"words after the name", "file 'a' 'b'\nfile c d\nduration 1\n", {}, 3},
        {"other keywords and lines", "inpoint 3\nfilex 'a'\nfile\nduration\n", {}, 4},
        {"an empty name", "file ''\nduration 1\n", {}, 2},
    };
    for (const auto& c : cases) {
        const auto reading = ConcatList::read(c.text);
        EXPECT_EQ(reading.pictures, c.pictures) << c.name;
        EXPECT_EQ(reading.skipped.size(), c.skipped) << c.name;
    }
}

TEST(ConcatListTest, FfmpegFindsEveryPictureOfTheWrittenList) {
    if (!videoprobe::have("ffmpeg") || !videoprobe::have("ffprobe")) GTEST_SKIP() << "ffmpeg is not installed";
    testsupport::TempFolder folder("kav-concat");
    const auto first = folder.path / "first picture.jpg";
    const auto second = folder.path / "verse's picture.jpg";
    ASSERT_TRUE(videoprobe::makeColourPicture(first, "red", 64, 48));
    ASSERT_TRUE(videoprobe::makeColourPicture(second, "blue", 64, 48));
    const auto text = ConcatList::write({{first, 1000}, {second, 500}});
    ASSERT_TRUE(text);
    const auto list = folder.path / "list.txt";
    std::ofstream(list) << *text;
    const auto video = folder.path / "out.mp4";
    const std::string command = "ffmpeg -v error -nostdin -f concat -safe 0 -i " + videoprobe::shellQuoted(list.string()) +
                                " -vf fps=30 -c:v libx264 -preset ultrafast " + videoprobe::shellQuoted(video.string()) +
                                " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << *text;
    const auto frames = videoprobe::greyFrames(video, 1, 1);
    const auto changes = videoprobe::changeFrames(frames);
    ASSERT_EQ(changes.size(), 2u) << "both pictures shown";
    EXPECT_NEAR(static_cast<double>(changes[1]), 30, 1);
    EXPECT_NEAR(static_cast<double>(frames.size()), 45, 2);
}

}  // namespace
