/*
 * Pins the exact ffmpeg filter texts and argument vectors that Commands builds, without starting a
 * process. The filter tests feed small slideshows whose times can be checked by hand, and the
 * sound test first passes its slides through Renderer::soundSegments, so it covers both halves
 * together. Because whole strings are compared, a change in number format, label or option order
 * shows up here.
 */
#include "reelwright/src/ffmpeg/Commands.h"
#include "reelwright/src/ffmpeg/Renderer.h"

#include <gtest/gtest.h>

namespace reelwright::ffmpeg {
namespace {

using common::String;

// Converts to std::string so that a vector can be compared with plain literals and is readable
// when a test fails.
std::vector<std::string> utf8(const Arguments& arguments) {
    std::vector<std::string> texts;
    for (const auto& argument : arguments) {
        texts.push_back(argument.toUtf8());
    }
    return texts;
}

TEST(CommandsTest, ZoomFilterOfTheWorkedExample) {
    helper::Motion motion{{0, 0, 1, 1}, {0.25, 0.25, 0.5, 0.5}};
    // 5000 ms at 25 frames a second is 125 frames. The window narrows from 1 to 0.5, which is 0.5
    // / 125 = 0.004 a frame, and its corner moves 0.25 / 125 = 0.002 a frame. The constants are
    // shifted by one step so that on=1 gives exactly the start window: width 1.004 - 0.004 = 1 and
    // x = 0.
    EXPECT_EQ(Commands::zoomFilter(motion, 5000).toUtf8(),
              "scale=8000:-1,zoompan=z='1/((1.0040000000)-(0.0040000000)*on)':x='-0.0020000000*iw+0.0020000000*iw*on'"
              ":y='-0.0020000000*ih+0.0020000000*ih*on':d=125:fps=25,scale=1280:720,setsar=1:1");
}

TEST(CommandsTest, FrameCountIsAtLeastOne) {
    struct Case {
        std::int64_t ms;
        int frames;
    };
    // Frames are cut down, not rounded: 79 ms is 1.975 frames and gives 1. At 39 ms and at 0 the
    // result would be 0 and is raised to 1.
    for (const auto& c : {Case{5000, 125}, Case{1000, 25}, Case{79, 1}, Case{39, 1}, Case{0, 1}}) {
        EXPECT_EQ(Commands::frameCount(c.ms), c.frames) << c.ms;
    }
    // A slide too short for one frame still has a step of its own (no division by zero).
    String filter = Commands::zoomFilter(helper::Motion{{0, 0, 1, 1}, {0, 0, 0.5, 0.5}}, 10);
    // 10 ms gives one frame, so the single step is the whole change of width, 0.5, and the
    // constant is 1 + 0.5.
    EXPECT_NE(filter.toUtf8().find("1/((1.5000000000)-(0.5000000000)*on)"), std::string::npos) << filter.toUtf8();
    EXPECT_NE(filter.toUtf8().find(":d=1:"), std::string::npos);
}

// An offset is the sum of the slide lengths before it, 5 and then 5 + 4 = 9. Each slide but the
// last is lengthened by its transition with copies of its last frame, so the fade begins once the
// slide has run its full time. The last slide's 6 seconds appear nowhere in the text and are not
// passed.
TEST(CommandsTest, XfadeTextOfThreeSlides) {
    // Three slides of 5, 4 and 6 seconds with transitions of 1000 and 500 milliseconds.
    EXPECT_EQ(Commands::xfadeFilter({u"fade", u"fade"}, {1.0, 0.5}, {5.0, 4.0}).toUtf8(),
              "[0:v]tpad=stop_mode=clone:stop_duration=1.000000[v0];[1:v]tpad=stop_mode=clone:stop_duration=0.500000"
              "[v1];[v0][v1]xfade=transition=fade:duration=1.000000:offset=5.000000[v01];[v01][2:v]xfade=transition="
              "fade:duration=0.500000:offset=9.000000,format=yuv420p");
}

// Here there is one transition per slide, the last included, and each slide is padded by half of
// its own: 1.0, 0.5 and 2.0 give 0.5, 0.25 and 1.0. Slides after the first fade in through their
// alpha, so the picture below shows through, and they are shifted to start at 5 and 5 + 4 = 9
// seconds.
TEST(CommandsTest, OldFadeTextOfThreeSlides) {
    EXPECT_EQ(Commands::oldFadeFilter({1.0, 0.5, 2.0}, {5.0, 4.0, 6.0}).toUtf8(),
              "color=black:1280x720:d=13.000000[base];"
              "[0:v]tpad=stop_mode=clone:stop_duration=0.500000[v0];"
              "[1:v]tpad=stop_mode=clone:stop_duration=0.250000[v1];"
              "[2:v]tpad=stop_mode=clone:stop_duration=1.000000[v2];"
              "[v0]setpts=PTS-STARTPTS[v_0];"
              "[v1]fade=in:st=0:d=0.500000:alpha=1,setpts=PTS-STARTPTS+((5.000000)/TB)[v_1];"
              "[v2]fade=in:st=0:d=2.000000:alpha=1,setpts=PTS-STARTPTS+((9.000000)/TB)[v_2];"
              "[base][v_0]overlay[tmp1];[tmp1][v_1]overlay[tmp2];[tmp2][v_2]overlay,format=yuv420p[fv]");
}

TEST(CommandsTest, SoundSegmentsCountTheirInputs) {
    // The template's usual shape: every slide but the last has a sound, the first two share
    // one narration file.
    auto usual = Renderer::soundSegments({1000, 2000, 1500}, {u"/s/n.mp3", u"/s/n.mp3", u""});
    // The second slide goes on in the shared file where the first stopped, at 1000 ms, yet still
    // takes an input number of its own. The silent third slide is generated inside the filter and
    // uses no input.
    EXPECT_EQ(Commands::soundFilter(usual).toUtf8(),
              "[1:a]atrim=start=0.000000:duration=1000ms,asetpts=expr=PTS-STARTPTS[a1];"
              "[2:a]atrim=start=1.000000:duration=2000ms,asetpts=expr=PTS-STARTPTS[a2];"
              "anullsrc=r=44100:cl=stereo,atrim=duration=1500ms,asetpts=expr=PTS-STARTPTS[a3];"
              "[a1][a2][a3]concat=n=3:v=0:a=1[a]");
    // A silent middle slide and a last slide with sound: the inputs follow the sounds given.
    auto gaps = Renderer::soundSegments({1000, 1000, 1000}, {u"/s/a.mp3", u"", u"/s/b.mp3"});
    // The labels a1 to a3 count slides while the input numbers count sounds, so the third slide
    // reads input 2. It starts at 0 because its file has not been played before.
    EXPECT_EQ(Commands::soundFilter(gaps).toUtf8(),
              "[1:a]atrim=start=0.000000:duration=1000ms,asetpts=expr=PTS-STARTPTS[a1];"
              "anullsrc=r=44100:cl=stereo,atrim=duration=1000ms,asetpts=expr=PTS-STARTPTS[a2];"
              "[2:a]atrim=start=0.000000:duration=1000ms,asetpts=expr=PTS-STARTPTS[a3];"
              "[a1][a2][a3]concat=n=3:v=0:a=1[a]");
    // The silent video is input 0, which is why the sounds count from 1. The files must be listed
    // in the order in which the filter numbers them.
    EXPECT_EQ(utf8(Commands::addAudio(u"/t/video_with_no_audio.mp4", gaps, u"/t/merged_video.mp4")),
              (std::vector<std::string>{"-y", "-protocol_whitelist", "file", "-i", "/t/video_with_no_audio.mp4",
                                        "-protocol_whitelist", "file", "-i", "/s/a.mp3", "-protocol_whitelist", "file",
                                        "-i", "/s/b.mp3", "-filter_complex", Commands::soundFilter(gaps).toUtf8(),
                                        "-map", "0:v", "-map", "[a]", "-codec:v", "copy", "-codec:a", "libmp3lame",
                                        "/t/merged_video.mp4"}));
}

TEST(CommandsTest, ArgumentVectorsOfEveryStep) {
    struct Case {
        const char* step;
        Arguments arguments;
        std::vector<std::string> expected;
    };
    // Order matters in these vectors: ffmpeg applies an option to the next file named, so the
    // whitelist is repeated before every input. The scale command takes height before width, so
    // 480, 852 becomes "scale=852:480". The old fade join maps "[fv]", the label that ends the old
    // fade filter, while the xfade text leaves its last output unlabelled and needs no map.
    const Case cases[] = {
        {"version", Commands::version(), {"-version"}},
        {"merge audios", Commands::mergeAudios(u"/p/bg.mp3", u"/p/n.mp3", 3000, 2000, u"/t/mergedAudio-1.mp3"),
         {"-protocol_whitelist", "file", "-i", "/p/bg.mp3", "-protocol_whitelist", "file", "-i", "/p/n.mp3",
          "-filter_complex",
          "[0:a]atrim=start=3000ms:duration=2000ms[a1];[1:a]atrim=start=0:duration=2000ms,asetpts=expr=PTS+0[a2];"
          "[a1][a2]amix=inputs=2[a]",
          "-map", "[a]", "-c:v", "copy", "-y", "/t/mergedAudio-1.mp3"}},
        {"scale", Commands::scaleImage(u"/t/0-cropped-a.jpg", 480, 852, u"/t/0-a.jpg"),
         {"-protocol_whitelist", "file", "-i", "/t/0-cropped-a.jpg", "-vf", "scale=852:480,setsar=1:1", "-y",
          "/t/0-a.jpg"}},
        {"slide video", Commands::tempVideo(u"/t/0-a.jpg", 1000, u"F", u"/t/temp0-3.mp4"),
         {"-loop", "1", "-protocol_whitelist", "file", "-i", "/t/0-a.jpg", "-t", "1000ms", "-filter_complex", "F",
          "-shortest", "-pix_fmt", "yuv420p", "-y", "/t/temp0-3.mp4"}},
        {"length", Commands::probeLength(u"/t/temp0-3.mp4"),
         {"-protocol_whitelist", "file", "-v", "error", "-show_entries", "format=duration", "-of",
          "default=noprint_wrappers=1:nokey=1", "/t/temp0-3.mp4"}},
        {"join", Commands::mergeVideos({u"/t/temp0-2.mp4", u"/t/temp1-2.mp4"}, u"X", false, u"/t/v.mp4"),
         {"-protocol_whitelist", "file", "-i", "/t/temp0-2.mp4", "-protocol_whitelist", "file", "-i",
          "/t/temp1-2.mp4", "-filter_complex", "X", "-y", "/t/v.mp4"}},
        {"old fade join", Commands::mergeVideos({u"/t/temp0-1.mp4"}, u"X", true, u"/t/v.mp4"),
         {"-protocol_whitelist", "file", "-i", "/t/temp0-1.mp4", "-filter_complex", "X", "-map", "[fv]", "-y",
          "/t/v.mp4"}},
        {"cut", Commands::trim(3.04, u"/t/merged_video.mp4", u"/t/final.mp4"),
         {"-protocol_whitelist", "file", "-i", "/t/merged_video.mp4", "-c", "copy", "-t", "3.040000", "-y",
          "/t/final.mp4"}},
        {"copy without a second encode", Commands::copyFinal(u"/t/final.mp4", u"/o/story.mp4"),
         {"-protocol_whitelist", "file", "-i", "/t/final.mp4", "-c", "copy", "-y", "/o/story.mp4"}},
        {"overlay", Commands::overlay(u"/t/final.mp4", u"/r/ref.mp4", u"/o/overlayVideo.mp4"),
         {"-protocol_whitelist", "file", "-i", "/t/final.mp4", "-protocol_whitelist", "file", "-i", "/r/ref.mp4",
          "-filter_complex",
          "[1:v]format=yuva444p,lut=c3=128,negate[video2withAlpha],[0:v][video2withAlpha]overlay[out]", "-map",
          "[out]", "-y", "/o/overlayVideo.mp4"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8(c.arguments), c.expected) << c.step;
    }
}

} // namespace
} // namespace reelwright::ffmpeg
