/*
 * Drives whole renderings through run() inside the test process, with a FakeRunner in place of
 * ffmpeg and ffprobe, so that command lines, messages, exit statuses and the files left behind can
 * be checked without encoding video. A Publication puts real JPEG pictures and a template on disk,
 * runWith passes the arguments on and collects both output streams, and the tests then question
 * the runner's record and the folders. Where a program has to fail or report a certain duration,
 * the test sets runner.answer before the run; an answer of nullopt leaves that call to the fake's
 * own behaviour.
 */
#include "reelwright/src/Run.h"

#include "reelwright/src/slideshow/JpegImage.h"
#include "reelwright/src/slideshow/VideoMaker.h"
#include "reelwright/tests/FakeRunner.h"
#include "reelwright/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace reelwright {
namespace {

using common::String;
namespace fs = std::filesystem;

/// A publication folder with three pictures and a template of n slides, each with a
/// narration but the last.
struct Publication {
    testing::TempFolder folder;
    std::string templatePath;

    // Writes one picture per slide, p0 upwards, and a template naming them. The text in extra is
    // put into each slide after its timing. The sound file n.wav is named but not created, as the
    // tests' runner starts no program that would read it.
    explicit Publication(int slides, const std::string& extra = "") {
        std::string xml = "<slideshow>";
        for (int i = 0; i < slides; ++i) {
            std::string picture = "pics/p" + std::to_string(i) + ".jpg";
            String error;
            fs::create_directories(folder / "pics");
            // 64 × 36 is exactly 16:9, so these pictures need no cropping and no cropped copy
            // appears among the temporaries.
            slideshow::JpegImage(64, 36, 10, 20, 30).write(String::fromUtf8(folder / picture), 80, error);
            xml += "<slide>";
            // The last slide stays silent, so a publication of a single slide has no narration at
            // all.
            if (i + 1 < slides) {
                xml += "<audio><filename>n.wav</filename></audio>";
            }
            xml += "<image>" + picture + "</image><timing duration=\"1000\"/>" + extra + "</slide>";
        }
        templatePath = folder.write("story.slideshow", xml + "</slideshow>");
    }
};

// The order of the members matters, as runWith fills them by position.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Takes the arguments without the program's name, which run() gets separately. The runner belongs
// to the caller, who can still read its recorded calls after the run has ended.
Outcome runWith(osutil::ProcessRunner& runner, const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    int status = run(arguments, "reelwright", runner, out, err);
    return {status, out.str(), err.str()};
}

// The names come in the directory's own unspecified order. Callers that compare more than one name
// sort both lists first; the others expect a single entry or only count.
std::vector<std::string> entries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Counts the programs started for each way of joining. A slide costs two ffmpeg runs, its scaling
// and its video. With three slides that is 1 + 3 + 3 and four closing steps, 11 in all; with one
// slide it is 1 + 1 + 1 and only sound, cut and copy, which makes 6.
TEST(RunTest, ProgramRunsOfARendering) {
    struct Case {
        int slides;
        std::vector<std::string> flags;
        int ffmpeg;
        int ffprobe;
        // Text found only in the join's arguments, or null where no join may run.
        const char* joinMarker;
    };
    const Case cases[] = {
        // Version, three scalings, three slide videos, join, sound, cut, copy.
        {3, {}, 11, 3, "xfade=transition="},
        {3, {"-f"}, 11, 4, "overlay,format=yuv420p[fv]"},
        // A single slide is copied as the joined video: no join at all.
        {1, {}, 6, 1, nullptr},
    };
    for (const auto& c : cases) {
        Publication publication(c.slides);
        testing::FakeRunner runner;
        std::vector<std::string> arguments{"-t", publication.templatePath, "-o", publication.folder / "out", "-td",
                                           publication.folder / "tmp"};
        arguments.insert(arguments.end(), c.flags.begin(), c.flags.end());
        Outcome outcome = runWith(runner, arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;
        EXPECT_EQ(runner.count("ffmpeg"), c.ffmpeg) << c.slides;
        EXPECT_EQ(runner.count("ffprobe"), c.ffprobe) << c.slides;
        if (c.joinMarker) {
            EXPECT_EQ(runner.runsWith(c.joinMarker).size(), 1u);
        } else {
            EXPECT_TRUE(runner.runsWith("xfade").empty());
            EXPECT_TRUE(runner.runsWith("[fv]").empty());
        }
        // The copy writes a hidden temporary beside the video, renamed to it once complete.
        auto copies = runner.runsWith(".story.mp4-");
        // The arguments of copies[0] are read below, so any other count has to end the test here.
        ASSERT_EQ(copies.size(), 1u);
        const std::string written = copies[0].arguments.back();
        // The input is compared with itself, which leaves its value open: this fixes the number
        // and order of the arguments, while the loop below checks that the input path is absolute.
        EXPECT_EQ(copies[0].arguments, (std::vector<std::string>{"-protocol_whitelist", "file", "-i",
                                                                 copies[0].arguments[3], "-c", "copy", "-y",
                                                                 written}));
        EXPECT_EQ(fs::path(written).parent_path(), fs::path(publication.folder / "out"));
        // ffmpeg picks the container from the output's extension, so the temporary name has to end
        // in .mp4 too.
        EXPECT_EQ(fs::path(written).extension(), ".mp4");
        EXPECT_EQ(entries(publication.folder / "out"), std::vector<std::string>{"story.mp4"});
        // Every input an absolute path read through the file protocol only.
        for (const auto& run : runner.runs()) {
            for (std::size_t i = 0; i < run.arguments.size(); ++i) {
                if (run.arguments[i] == "-i") {
                    // ffmpeg applies an option to the input that follows it, so the whitelist has
                    // to be repeated directly before each -i, two arguments ahead of it.
                    EXPECT_EQ(run.arguments[i - 2], "-protocol_whitelist");
                    EXPECT_EQ(run.arguments[i + 1].front(), '/') << run.arguments[i + 1];
                }
            }
        }
    }
}

TEST(RunTest, CommandLinesOfTheWorkedExamplesThroughTheRunner) {
    // Slides of 5, 4 and 6 seconds, transitions of 1000 and 500 ms, the first slide zooming into
    // its centre quarter; 16:9 pictures, so the motions reach the filters as written.
    testing::TempFolder folder;
    fs::create_directories(folder / "pics");
    for (int i = 0; i < 3; ++i) {
        String error;
        slideshow::JpegImage(160, 90, 0, 0, 0).write(String::fromUtf8(folder / ("pics/" + std::to_string(i) + ".jpg")),
                                                     80, error);
    }
    std::string path = folder.write("story.slideshow", R"(<slideshow>
        <slide><audio><filename>n.wav</filename></audio><image>pics/0.jpg</image>
          <motion start="0 0 1 1" end="0.25 0.25 0.5 0.5"/><timing duration="5000"/><transition duration="1000"/></slide>
        <slide><audio><filename>n.wav</filename></audio><image>pics/1.jpg</image><timing duration="4000"/>
          <transition duration="500"/></slide>
        <slide><image>pics/2.jpg</image><timing duration="6000"/></slide></slideshow>)");
    testing::FakeRunner runner;
    // Gives ffprobe's durations for slides that were never rendered: 5 and 4 seconds for the first
    // two slide videos and 15, the sum of 5, 4 and 6, for whatever else is probed. The line break
    // at the end is part of the answer, as in ffprobe's real output.
    runner.answer = [](const testing::RecordedRun& run) -> std::optional<osutil::ProcessResult> {
        if (run.program != "ffprobe") {
            return std::nullopt;
        }
        const std::string& video = run.arguments.back();
        const char* seconds = video.find("temp0-3") != std::string::npos   ? "5.000000\n"
                              : video.find("temp1-3") != std::string::npos ? "4.000000\n"
                                                                            : "15.000000\n";
        return osutil::ProcessResult{true, 0, String::fromUtf8(seconds), String()};
    };
    Outcome outcome = runWith(runner, {"-t", path, "-td", folder / "t", "-o", folder / "o"});
    ASSERT_EQ(outcome.status, 0) << outcome.out << outcome.err;

    // Finds the one run whose arguments contain the marker and returns its filter graph, the
    // argument after -filter_complex. Without such a run or option it returns an empty text, so
    // the comparison fails instead of reading past the end.
    auto filterOf = [&](const std::string& marker) {
        auto runs = runner.runsWith(marker);
        EXPECT_EQ(runs.size(), 1u) << marker;
        for (std::size_t i = 0; !runs.empty() && i + 1 < runs[0].arguments.size(); ++i) {
            if (runs[0].arguments[i] == "-filter_complex") {
                return runs[0].arguments[i + 1];
            }
        }
        return std::string();
    };
    // Five seconds at 25 frames a second are 125 frames. The visible width shrinks from 1 to 0.5,
    // a step of 0.5 / 125 = 0.004 per frame, and the zoom is its inverse. Starting from 1.004
    // makes frame 1 show the full width. The corner moves by 0.25 / 125 = 0.002 per frame and is
    // likewise 0 at frame 1.
    EXPECT_EQ(filterOf("1/((1.0040000000)"),
              "scale=8000:-1,zoompan=z='1/((1.0040000000)-(0.0040000000)*on)':x='-0.0020000000*iw+0.0020000000*iw*on'"
              ":y='-0.0020000000*ih+0.0020000000*ih*on':d=125:fps=25,scale=1280:720,setsar=1:1");
    // Each slide followed by a transition is prolonged by its last frame for as long as that
    // transition lasts, so a fade uses up no slide time. The offsets are then the plain sums of
    // the slide lengths, 5 and 5 + 4 = 9, and the joined video lasts 9 + 6 = 15 seconds.
    EXPECT_EQ(filterOf("xfade"),
              "[0:v]tpad=stop_mode=clone:stop_duration=1.000000[v0];[1:v]tpad=stop_mode=clone:stop_duration=0.500000"
              "[v1];[v0][v1]xfade=transition=fade:duration=1.000000:offset=5.000000[v01];[v01][2:v]xfade=transition="
              "fade:duration=0.500000:offset=9.000000,format=yuv420p");
    // The shared narration goes on where the first slide left it; the silent last slide has
    // silence of its own length.
    EXPECT_EQ(filterOf("concat=n="),
              "[1:a]atrim=start=0.000000:duration=5000ms,asetpts=expr=PTS-STARTPTS[a1];"
              "[2:a]atrim=start=5.000000:duration=4000ms,asetpts=expr=PTS-STARTPTS[a2];"
              "anullsrc=r=44100:cl=stereo,atrim=duration=6000ms,asetpts=expr=PTS-STARTPTS[a3];"
              "[a1][a2][a3]concat=n=3:v=0:a=1[a]");
    // The first run naming final.mp4 is the cut that writes it; the copy that reads it comes
    // later. The cut has to carry the whole length of 15 seconds as an argument of its own.
    auto cuts = runner.runsWith("final.mp4");
    ASSERT_FALSE(cuts.empty());
    EXPECT_NE(std::find(cuts[0].arguments.begin(), cuts[0].arguments.end(), "15.000000"), cuts[0].arguments.end());
}

// The same template is run twice, and only the output folder differs. The picture lies beside the
// template's folder, not in it. The first run names no folder containing it and is refused; the
// second names shared as its output folder, which is enough to let the picture in.
TEST(RunTest, APictureOutsideTheTemplateFolderStopsTheRunUnlessTheCommandLineNamesItsFolder) {
    Publication publication(1);
    String error;
    std::filesystem::create_directories(publication.folder / "shared");
    slideshow::JpegImage(64, 36, 1, 2, 3).write(String::fromUtf8(publication.folder / "shared/x.jpg"), 80, error);
    const std::string templatePath = publication.folder.write(
        "story/outside.slideshow", "<slideshow><slide><image>../shared/x.jpg</image></slide></slideshow>");
    testing::FakeRunner refused;
    Outcome outcome = runWith(refused, {"-t", templatePath, "-td", publication.folder / "tmp", "-o", publication.folder / "out"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_NE(outcome.out.find("Error slide 1: the picture \"../shared/x.jpg\" is outside the template's folder"),
              std::string::npos)
        << outcome.out;
    // The refusal comes before any ffmpeg run, even the version check.
    EXPECT_EQ(refused.count("ffmpeg"), 0);
    testing::FakeRunner named;
    outcome = runWith(named, {"-t", templatePath, "-td", publication.folder / "tmp", "-o", publication.folder / "shared"});
    EXPECT_EQ(outcome.status, 0) << outcome.out << outcome.err;
}

TEST(RunTest, OutputNamesAreAbsolutePaths) {
    // Relative and empty folders are resolved against the working folder of the test process, so
    // the expected paths have to be built from it.
    std::string here = fs::current_path().string();
    struct Case {
        const char16_t* name;
        const char16_t* folder;
        std::string path;
    };
    // Only the ending .slideshow is replaced; another ending stays, and .mp4 is added to it. An
    // empty folder stands for the working folder, and a slash at the folder's end is not doubled.
    const Case cases[] = {
        {u"story.slideshow", u"out", here + "/out/story.mp4"},
        {u"story.xml", u"out", here + "/out/story.xml.mp4"},
        {u"story.slideshow", u"", here + "/story.mp4"},
        // Never an output that ffmpeg could read as an option.
        {u"-y.slideshow", u"", here + "/-y.mp4"},
        {u"s.slideshow", u"/abs/o/", "/abs/o/s.mp4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(slideshow::VideoMaker::outputPath(c.name, c.folder).toUtf8(), c.path);
    }
}

// The folder given with -td already holds a file of the user's. The run has to work in a folder of
// its own inside it, since cleaning up the given folder itself would delete that file.
TEST(RunTest, TemporaryFolderIsFreshAndOnlyItIsRemoved) {
    Publication publication(2);
    std::string given = publication.folder / "given";
    publication.folder.write("given/keep.txt", "mine");
    testing::FakeRunner runner;
    Outcome outcome = runWith(runner, {"-t", publication.templatePath, "-td", given, "-o", publication.folder / "o",
                                       "-v"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // The given folder and what was in it stay; the folder the run made is gone.
    EXPECT_EQ(entries(given), std::vector<std::string>{"keep.txt"});
    // The first line of the log names the new folder. Its ending differs from run to run, so only
    // the beginning is compared: rfind from position 0 yields 0 just when the text starts that
    // way.
    auto made = outcome.err.substr(0, outcome.err.find('\n'));
    EXPECT_EQ(made.rfind("Created directory:  " + given + "/reelwright-", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find("\nCreated directory:  \n"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.out.find("-s not specified, removing temporary videos...\n"), std::string::npos);
}

TEST(RunTest, SavedTemporariesStayInAPrivateFolder) {
    Publication publication(2);
    testing::FakeRunner runner;
    Outcome outcome =
        runWith(runner, {"-t", publication.templatePath, "-td", publication.folder / "t", "-s", "-o",
                         publication.folder / "o"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    auto made = entries(publication.folder / "t");
    // The name of the folder is not known beforehand and is taken from made[0], so there must be
    // exactly one.
    ASSERT_EQ(made.size(), 1u);
    std::string temp = publication.folder / ("t/" + made[0]);
    struct stat info{};
    ASSERT_EQ(::stat(temp.c_str(), &info), 0);
    // The mask drops the file type bits from the mode; what remains must give access to the owner
    // alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    for (const char* file : {"temp0-2.mp4", "temp1-2.mp4", "video_with_no_audio.mp4", "merged_video.mp4",
                             "final.mp4", "0-p0.jpg", "1-p1.jpg"}) {
        EXPECT_TRUE(fs::exists(temp + "/" + file)) << file;
    }
    EXPECT_EQ(outcome.out.find("removing temporary"), std::string::npos);
}

// Stops the run at four stages: opening the template, parsing it, reading a picture and running
// ffmpeg. Each must give status 1, a message on the output, the reason in the log, a temporary
// folder that stays without -s, and no video.
TEST(RunTest, StoppedRunKeepsItsTemporaryFolderAndSaysWhy) {
    struct Case {
        std::string templateText; // empty: no template file at all
        bool failingFfmpeg;
        std::string outLine;      // a line of the standard output
        std::string logPart;      // in the log line
    };
    const Case cases[] = {
        {"", false, "Error open ", "No such file or directory"},
        {"<slideshow><slide>", false, "Error the template is not well-formed XML", "not well-formed"},
        {"<slideshow><slide><image>pics/none.jpg</image></slide></slideshow>", false, "Parsing completed...",
         "none.jpg"},
        {"<slideshow><slide><image>pics/p0.jpg</image><timing duration=\"1000\"/></slide><slide><image>pics/p0.jpg"
         "</image></slide></slideshow>",
         true, "Checking FFmpeg version...", "exit status 1: Unknown encoder"},
    };
    for (const auto& c : cases) {
        // Provides pics/p0.jpg for the last case; its own template is not used, as the path given
        // to the run is that of broken.slideshow.
        Publication publication(1);
        std::string path = publication.folder / "broken.slideshow";
        if (!c.templateText.empty()) {
            publication.folder.write("broken.slideshow", c.templateText);
        }
        testing::FakeRunner runner;
        if (c.failingFfmpeg) {
            runner.answer = [](const testing::RecordedRun& run) -> std::optional<osutil::ProcessResult> {
                // Only runs whose first argument is -loop fail. The version check gets the fake's
                // usual answer, so the run gets past it before it stops.
                if (run.arguments[0] == "-loop") {
                    return osutil::ProcessResult{true, 1, u"Unknown encoder 'libx264'\n", u"exit status 1"};
                }
                return std::nullopt;
            };
        }
        Outcome outcome = runWith(runner, {"-t", path, "-td", publication.folder / "t", "-o",
                                           publication.folder / "o"});
        EXPECT_EQ(outcome.status, 1) << c.templateText;
        EXPECT_NE(outcome.out.find(c.outLine), std::string::npos) << outcome.out;
        EXPECT_NE(outcome.err.find(c.logPart), std::string::npos) << outcome.err;
        // A log line starts with the date and time.
        EXPECT_TRUE(outcome.err.size() > 20 && outcome.err[4] == '/' && outcome.err[7] == '/' &&
                    outcome.err[13] == ':')
            << outcome.err;
        EXPECT_EQ(entries(publication.folder / "t").size(), 1u) << c.templateText;
        EXPECT_FALSE(fs::exists(publication.folder / "o/broken.mp4"));
    }
}

// Reads a file byte for byte. One that can't be opened reads as empty, which differs from each
// content expected here.
std::string contentOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The mode a newly created file gets, for example 0644 under a mask of 022. The mask can only be
// read by setting another, so it is put back at once. It belongs to the whole process: a file
// created by another thread in between would get the wrong mode.
mode_t newFileMode() {
    mode_t mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

TEST(RunTest, AnOutputIsWrittenWholeOrNotAtAll) {
    // ffmpeg leaves what it wrote of an output it could not finish (a full disk, a kill), and
    // writes through a link standing at the output's name. Neither a part of a video nor a
    // video cut short may stand under the output's name, nor a file elsewhere be written.
    enum class Earlier { None, Video, Link };
    // Each case names the output under test, whether the ffmpeg run that writes it fails, and what
    // stands under its name beforehand.
    struct Case {
        const char* name;
        const char* output;
        bool fails;
        Earlier earlier;
    };
    const Case cases[] = {
        {"a failed copy, nothing there before", "story.mp4", true, Earlier::None},
        {"a failed copy over an earlier video", "story.mp4", true, Earlier::Video},
        {"a failed copy over a link", "story.mp4", true, Earlier::Link},
        {"a copy over a link", "story.mp4", false, Earlier::Link},
        {"a failed overlay over an earlier video", "overlayVideo.mp4", true, Earlier::Video},
        {"an overlay over a link", "overlayVideo.mp4", false, Earlier::Link},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Publication publication(2);
        const std::string out = publication.folder / "out";
        const std::string output = out + "/" + c.output;
        // The target of the links. It lies outside the output folder, and its content must be
        // unchanged after each case, whether the run succeeds or not.
        const std::string elsewhere = publication.folder.write("elsewhere.mp4", "precious");
        fs::create_directories(out);
        if (c.earlier == Earlier::Video) publication.folder.write("out/" + std::string(c.output), "earlier video");
        if (c.earlier == Earlier::Link) fs::create_symlink(elsewhere, output);
        // Taken before the run, this is the list that the folder must show again after a failure.
        std::vector<std::string> kept = entries(out);
        // Besides a failed overlay, the video it was made from is complete.
        if (std::string(c.output) == "overlayVideo.mp4") kept.push_back("story.mp4");
        std::sort(kept.begin(), kept.end());
        const bool overlay = std::string(c.output) == "overlayVideo.mp4";
        testing::FakeRunner runner;
        runner.answer = [&](const testing::RecordedRun& run) -> std::optional<osutil::ProcessResult> {
            // The copy is known by its input, the fourth argument. The cut names final.mp4 too,
            // but as its output, and must not be taken for the copy. The size check keeps runs
            // with fewer arguments from being read past their end.
            const bool copy = run.arguments.size() > 3 && run.arguments[3].ends_with("/final.mp4");
            const bool overlaid = std::any_of(run.arguments.begin(), run.arguments.end(), [](const std::string& a) {
                return a.find("negate[") != std::string::npos;
            });
            // Lets each run pass but the one under test, so that in an overlay case the copy
            // before it still completes story.mp4.
            if (!c.fails || !(overlay ? overlaid : copy)) return std::nullopt;
            // Leaves a partial file at the name the run was told to write. Had that been the
            // output's own name, the earlier video would be overwritten, or the link followed and
            // the file elsewhere changed.
            std::ofstream(run.arguments.back(), std::ios::binary) << "part of a video";
            return osutil::ProcessResult{true, 1, u"No space left on device\n", u"exit status 1"};
        };
        std::vector<std::string> arguments{"-t", publication.templatePath, "-o", out, "-td", publication.folder / "t"};
        if (overlay) arguments.insert(arguments.end(), {"-ov", publication.folder / "ref.mp4"});
        Outcome outcome = runWith(runner, arguments);
        EXPECT_EQ(outcome.status, c.fails ? 1 : 0) << outcome.out << outcome.err;
        EXPECT_EQ(contentOf(elsewhere), "precious");
        if (c.fails) {
            // The folder as it was: no temporary left, an earlier video or link untouched.
            std::vector<std::string> now = entries(out);
            std::sort(now.begin(), now.end());
            EXPECT_EQ(now, kept);
            // symlink_status looks at the name itself without following a link, so even a link
            // with no target would count as something left there.
            if (c.earlier == Earlier::None) { EXPECT_FALSE(fs::exists(fs::symlink_status(output))); }
            if (c.earlier == Earlier::Video) { EXPECT_EQ(contentOf(output), "earlier video"); }
            if (c.earlier == Earlier::Link) { EXPECT_TRUE(fs::is_symlink(output)); }
        } else {
            // The link replaced by the new video, which has the mode of a file made anew.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(output)));
            // The single zero byte is the fake's content for a video, so finding it shows that the
            // new file has taken the link's place.
            EXPECT_EQ(contentOf(output), std::string(1, '\0'));
            struct stat info{};
            ASSERT_EQ(::stat(output.c_str(), &info), 0);
            // A temporary readable by its owner alone would keep that mode through the renaming,
            // so the finished video is checked for the usual one.
            EXPECT_EQ(info.st_mode & 0777, newFileMode());
        }
    }
}

// The reference video may lie anywhere, while the overlay is always put beside the main video.
TEST(RunTest, OverlayVideoGoesIntoTheOutputFolder) {
    Publication publication(2);
    testing::FakeRunner runner;
    Outcome outcome = runWith(runner, {"-t", publication.templatePath, "-ov", publication.folder / "ref.mp4", "-o",
                                       publication.folder / "o", "-td", publication.folder / "t"});
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    auto overlays = runner.runsWith("negate[video2withAlpha]");
    ASSERT_EQ(overlays.size(), 1u);
    // Each input takes four arguments, the whitelist option, its value, -i and the path. The
    // second input's path is therefore at index 7, and it must be the reference video.
    EXPECT_EQ(overlays[0].arguments[7], publication.folder / "ref.mp4");
    // Only the parent folder is compared, because ffmpeg writes to a temporary name there; the
    // next check finds the final name.
    EXPECT_EQ(fs::path(overlays[0].arguments.back()).parent_path(), fs::path(publication.folder / "o"));
    EXPECT_TRUE(fs::exists(publication.folder / "o/overlayVideo.mp4"));
    EXPECT_NE(outcome.out.find("-ov specified, creating overlay video with  " + publication.folder / "ref.mp4" +
                               "\nFinished creating overlay video\n"),
              std::string::npos)
        << outcome.out;
}

} // namespace
} // namespace reelwright
