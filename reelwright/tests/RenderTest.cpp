// Real renders: pictures made by ffmpeg's testsrc2 at awkward sizes, narration spoken by
// espeak-ng and joined by sox, a template written by hand in the form the reading app's writer
// uses, the tool itself as a program, and ffprobe reading what it made.
#include "reelwright/src/options/OptionsParser.h"
#include "reelwright/tests/ProgramRun.h"
#include "reelwright/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>

namespace reelwright {
namespace {

namespace fs = std::filesystem;
using testing::ProgramOutcome;
using testing::runProgram;

// Three slides that differ on purpose. The first has a motion and gives its transition type as an
// attribute; the second gives it as the element's text; the third has neither sound nor
// transition. The timings add up to 3000 ms, which is the 3.0 seconds expected of the finished
// video. The relative names must match what SetUpTestSuite creates.
const char* const kTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<slideshow>
  <slide>
    <audio><filename>sound/narration.wav</filename></audio>
    <image>pictures/wide.jpg</image>
    <motion start="0 0 1 1" end="0.25 0.25 0.5 0.5"/>
    <timing start="0" end="1000" duration="1000"/>
    <transition duration="500" type="wipeleft"/>
  </slide>
  <slide>
    <audio><filename>sound/narration.wav</filename></audio>
    <image>pictures/square.jpg</image>
    <timing start="1000" end="2000" duration="1000"/>
    <transition duration="500">fade</transition>
  </slide>
  <slide>
    <image>pictures/plain.jpg</image>
    <timing start="2000" end="3000" duration="1000"/>
  </slide>
</slideshow>
)";

/// The publication folder, made once for the program.
class RenderTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The folder object has to exist before the
    // first call of tool, which takes its working folder from sFolder.
    static void SetUpTestSuite() {
        sFolder = std::make_unique<testing::TempFolder>();
        const std::string& root = sFolder->path();
        fs::create_directories(root + "/pictures");
        fs::create_directories(root + "/sound");
        struct Still {
            const char* name;
            const char* source;
        };
        // RGB before the crop, so that the odd height is kept (a 4:2:0 crop rounds it down).
        for (const auto& still : {Still{"wide", "testsrc2=size=1920x1084,format=rgb24,crop=1920:1083:0:0"},
                                  Still{"square", "testsrc2=size=1000x1000"}, Still{"plain", "testsrc2=size=640x360"}}) {
            // The 4:4:4 pixel format keeps a colour sample for each pixel, so a JPEG of 1083 rows
            // needs no rounding to an even height.
            tool({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", still.source, "-pix_fmt", "yuvj444p", "-frames:v", "1",
                  "-y", root + "/pictures/" + still.name + ".jpg"});
        }
        tool({"espeak-ng", "-w", root + "/sound/one.wav", "one"});
        tool({"espeak-ng", "-w", root + "/sound/two.wav", "and two"});
        // Given several inputs, sox joins them in order into the last name, so the narration is
        // "one" followed by "and two".
        tool({"sox", root + "/sound/one.wav", root + "/sound/two.wav", root + "/sound/narration.wav"});
        sFolder->write("story.slideshow", kTemplate);
    }
    // Destroys the folder object when the suite ends instead of leaving it to the destruction of
    // statics at program exit.
    static void TearDownTestSuite() { sFolder.reset(); }

    // Runs one preparing command inside the publication folder, where its captured output files
    // also land and are overwritten by the next command. ASSERT_EQ leaves only this function: a
    // failed command is reported, but SetUpTestSuite goes on with the next one.
    static void tool(const std::vector<std::string>& command) {
        ProgramOutcome outcome = runProgram(command, sFolder->path(), sFolder->path());
        ASSERT_EQ(outcome.status, 0) << command[0] << ": " << outcome.err;
    }

    // Runs the built program with its own path as the first argument, in the publication folder
    // unless another is given. The captured output goes to a separate scratch folder, so that it
    // doesn't show up in the folders whose entries the tests list. The texts are read into the
    // outcome before the scratch object is destroyed.
    static ProgramOutcome reelwright(std::vector<std::string> arguments, const std::string& folder = "") {
        arguments.insert(arguments.begin(), REELWRIGHT_PROGRAM);
        testing::TempFolder scratch;
        return runProgram(arguments, folder.empty() ? sFolder->path() : folder, scratch.path());
    }

    /// ffprobe's key=value lines of the streams and the format of a video, frames counted.
    static std::map<std::string, std::string> probe(const std::string& video, int stream) {
        testing::TempFolder scratch;
        ProgramOutcome outcome =
            runProgram({"ffprobe", "-v", "error", "-count_frames", "-select_streams", std::to_string(stream),
                        "-show_entries",
                        "stream=codec_type,codec_name,width,height,r_frame_rate,pix_fmt,nb_read_frames:format="
                        "duration,nb_streams",
                        "-of", "default=noprint_wrappers=1", video},
                       sFolder->path(), scratch.path());
        std::map<std::string, std::string> values;
        // With the section wrappers switched off, ffprobe prints one key=value per line, and lines
        // without an equals sign are skipped. Stream and format values share one map because the
        // requested names don't overlap. The exit status is not looked at: after a failed probe
        // the keys are missing and read as empty text, which no expected value matches.
        std::istringstream lines(outcome.out);
        for (std::string line; std::getline(lines, line);) {
            auto equals = line.find('=');
            if (equals != std::string::npos) {
                values[line.substr(0, equals)] = line.substr(equals + 1);
            }
        }
        return values;
    }

    // Checks the form that a full-quality video has: stream 0 is the picture, stream 1 the sound.
    static void expectVideo(const std::string& video, double seconds) {
        auto picture = probe(video, 0);
        EXPECT_EQ(picture["nb_streams"], "2") << video;
        EXPECT_EQ(picture["codec_type"], "video");
        EXPECT_EQ(picture["codec_name"], "h264");
        EXPECT_EQ(picture["width"], "1280");
        EXPECT_EQ(picture["height"], "720");
        EXPECT_EQ(picture["r_frame_rate"], "25/1");
        EXPECT_EQ(picture["pix_fmt"], "yuv420p");
        double duration = std::stod(picture["duration"]);
        // At 25 frames a second one frame lasts 0.04 seconds, so the tolerance allows the length
        // to be one frame off.
        EXPECT_NEAR(duration, seconds, 0.05) << video;
        // The frame count is compared with the measured duration, not the wanted one: 3.00 seconds
        // need 75 frames, 3.04 seconds need 76.
        EXPECT_EQ(std::stoi(picture["nb_read_frames"]), static_cast<int>(std::lround(duration * 25)));
        auto sound = probe(video, 1);
        EXPECT_EQ(sound["codec_type"], "audio");
        EXPECT_EQ(sound["codec_name"], "mp3");
    }

    static std::vector<std::string> entries(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        // The order of a directory iteration is unspecified, so the names are sorted to be
        // comparable with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::unique_ptr<testing::TempFolder> sFolder;
};

std::unique_ptr<testing::TempFolder> RenderTest::sFolder;

// The two runs depend on each other: the second overlays its result on out/story.mp4, which the
// first has made. Relative names resolve in the publication folder, because the program is started
// there.
TEST_F(RenderTest, SlideshowBecomesAVideoAndTheOptionsDoWhatTheySay) {
    const std::string root = sFolder->path();
    // The xfade join, verbose, the temporary folder removed at the end.
    ProgramOutcome first = reelwright({"-t", "story.slideshow", "-o", "out", "-td", "work", "-v"});
    ASSERT_EQ(first.status, 0) << first.out << first.err;
    // Three slides of one second each: the two transitions of half a second do not shorten the
    // video.
    expectVideo(root + "/out/story.mp4", 3.0);
    EXPECT_NE(first.out.find("Version is 5.1"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("FFmpeg version is bigger than 4.3.0, using Xfade transition method...\n"),
              std::string::npos);
    EXPECT_NE(first.out.find("Parsed 3 images, 3 audios, 3 transitions, 3 transition durations, 3 timings, and 3 "
                             "motions, from story.slideshow\n"),
              std::string::npos);
    EXPECT_NE(first.out.find("0th merge has transition wipeleft and duration 0.500000\n"), std::string::npos);
    // 1920 × 1083 is close enough to 16:9; 1000 × 1000 is cropped.
    EXPECT_NE(first.out.find("Crop: [0] width=1920, heightImg=1083, heightHd=1080\n"), std::string::npos);
    EXPECT_NE(first.out.find("Crop: [0] close enough."), std::string::npos);
    // 1000 × 16/9 is 1777.8, hence a frame of 1778 by the unchanged height of 1000.
    EXPECT_NE(first.out.find("Crop: [1] enlarge=[0 0 1778 1000]\n"), std::string::npos);
    EXPECT_NE(first.err.find("Created directory:  " + root + "/work/reelwright-"), std::string::npos) << first.err;
    EXPECT_NE(first.err.find("Created directory:  \n"), std::string::npos);
    // Only the folder that the run made inside work is gone; listing work itself still succeeds.
    EXPECT_TRUE(entries(root + "/work").empty());

    // The old fade, low quality, temporaries kept, the comparison video against the first.
    ProgramOutcome second =
        reelwright({"-t", "story.slideshow", "-o", "out2", "-td", "work2", "-s", "-f", "-l", "-ov", "out/story.mp4"});
    ASSERT_EQ(second.status, 0) << second.out << second.err;
    // The flag -f leads to the same message as an old ffmpeg would, although the installed version
    // is the one the first run reported.
    EXPECT_NE(second.out.find("FFmpeg version is smaller than 4.3.0, using old fade transition method...\n"),
              std::string::npos);
    EXPECT_NE(second.err.find("-l specified, producing lower quality video\n"), std::string::npos);
    auto kept = entries(root + "/work2");
    // The next line reads kept[0], so the test must stop here if the folder is missing.
    ASSERT_EQ(kept.size(), 1u);
    std::string temp = root + "/work2/" + kept[0];
    // The pictures carry their slide's index in front, and only the square one has a cropped copy.
    // The slide videos carry the index and the number of slides.
    for (const char* file : {"0-wide.jpg", "1-cropped-square.jpg", "1-square.jpg", "2-plain.jpg", "temp0-3.mp4",
                             "temp1-3.mp4", "temp2-3.mp4", "video_with_no_audio.mp4", "merged_video.mp4",
                             "final.mp4"}) {
        EXPECT_TRUE(fs::exists(temp + "/" + file)) << file;
    }
    // The low quality shows in the scaled picture: 480 × 16/9 is 853.3, and 852 is the even width
    // below it. The slide video checked next is 1280 × 720 all the same.
    auto scaled = probe(temp + "/1-square.jpg", 0);
    EXPECT_EQ(scaled["width"], "852");
    EXPECT_EQ(scaled["height"], "480");
    auto slide = probe(temp + "/temp1-3.mp4", 0);
    EXPECT_EQ(slide["width"], "1280");
    EXPECT_EQ(slide["height"], "720");
    auto oldFade = probe(root + "/out2/story.mp4", 0);
    EXPECT_EQ(oldFade["width"], "1280");
    // The old fade's length is not held to three seconds here; the frames only have to agree with
    // the file's own duration.
    EXPECT_EQ(std::stoi(oldFade["nb_read_frames"]), static_cast<int>(std::lround(std::stod(oldFade["duration"]) * 25)));
    auto overlay = probe(root + "/out2/overlayVideo.mp4", 0);
    EXPECT_EQ(overlay["codec_name"], "h264");
    EXPECT_EQ(overlay["width"], "1280");
    EXPECT_NE(second.out.find("Finished creating overlay video\n"), std::string::npos);
    // Each video made whole beside its name and renamed to it: nothing else is left there.
    auto made = entries(root + "/out2");
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"overlayVideo.mp4", "story.mp4"}));
}

// Three statuses are told apart: 0 for the help, 2 for a wrong command line, 1 for a run that
// fails. The usage goes to the error stream even when it was asked for.
TEST_F(RenderTest, ExitStatusesAndUsageOfTheProgram) {
    ProgramOutcome help = reelwright({"-help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, options::OptionsParser::usage(REELWRIGHT_PROGRAM));
    EXPECT_EQ(help.out, "");

    // The valid -v in front shows that parsing reaches the second flag and that the message names
    // only the unknown one.
    ProgramOutcome wrong = reelwright({"-v", "-nope"});
    EXPECT_EQ(wrong.status, 2);
    EXPECT_EQ(wrong.err, "flag provided but not defined: -nope\n" + options::OptionsParser::usage(REELWRIGHT_PROGRAM));

    testing::TempFolder cwd;
    ProgramOutcome missing = reelwright({"-t", "nowhere.slideshow", "-td", "t", "-o", "o"}, cwd.path());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.out.find("Error open nowhere.slideshow: No such file or directory\n"), std::string::npos)
        << missing.out;
    // The folders are made, and nothing written into them but the temporary folder.
    EXPECT_TRUE(entries(cwd / "o").empty());
    // A failed run keeps its temporary folder even without -s.
    EXPECT_EQ(entries(cwd / "t").size(), 1u);
}

// The template is chosen by its name alone. The folder in b comes before the usable template in c,
// and the run then fails on reading it instead of searching on.
TEST_F(RenderTest, SearchTakesTheFirstTemplateNameEvenOfAFolder) {
    testing::TempFolder cwd;
    cwd.write("a/notes.txt", "x");
    cwd.write("b/folder.slideshow/inside.txt", "x");
    cwd.write("c/story.slideshow", kTemplate);
    // Leaving out -t is what starts the search, which begins in the working folder.
    ProgramOutcome found = reelwright({"-td", "t"}, cwd.path());
    EXPECT_EQ(found.status, 1);
    EXPECT_NE(found.out.find("No template provided, searching local folder...\nFound template: "
                             "b/folder.slideshow\nUsing found template...\n"),
              std::string::npos)
        << found.out;
    EXPECT_NE(found.out.find("Error read b/folder.slideshow: is a directory\n"), std::string::npos) << found.out;
}

} // namespace
} // namespace reelwright
