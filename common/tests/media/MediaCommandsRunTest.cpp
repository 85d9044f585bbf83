// The argument lists of media tasks run by Debian's ffmpeg on generated inputs, in a folder whose
// name holds a space and an apostrophe, and their outputs checked by ffprobe.
#include "common/media/MediaProcessingTask.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// POSIX leaves the declaration of environ to the program. posix_spawnp gets it below so that
// ffmpeg and ffprobe run with this process's environment.
extern char** environ;

namespace common {
namespace {

namespace fs = std::filesystem;

struct RunResult {
    // Stays -1 when there is no exit code to report: the pipe or the spawn failed, or a signal
    // ended the child. Exit codes run from 0 to 255, so the two cannot be confused.
    int status = -1;
    std::string output;
};

// Runs the program with the arguments as they are (no shell) and collects its standard output.
RunResult runProgram(const std::vector<std::string>& args) {
    // The pointers are borrowed from args, which outlives the spawn call, and posix_spawnp needs
    // the null pointer at the end. The first argument is also the program looked up in PATH, so
    // args must not be empty.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Messages on standard error are dropped, so result.output holds nothing but what the program
    // prints on standard output.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0x1 /* O_WRONLY */, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed before the loop. read() reports the end of the data
    // once no write end is open, so keeping this one would block the loop for ever. After a failed
    // spawn it makes the loop end at once.
    close(fds[1]);
    RunResult result;
    char buffer[4096];
    // The pipe is emptied before waitpid: a child with more output than the pipe holds would wait
    // for a reader while the parent waited for its exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) result.output.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    // Without a child there is no pid to wait for, so the status keeps its -1.
    if (spawned != 0) return result;
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Puts the program and its quiet, non-interactive options before the task's own list: {"-y", "-i",
// "a b.mp3"} becomes ffmpeg -nostdin -loglevel error -y -i "a b.mp3", with the last name still one
// argument. -nostdin keeps ffmpeg from taking the test's input as key presses.
std::vector<std::string> utf8Args(const StringList& items) {
    std::vector<std::string> args{"ffmpeg", "-nostdin", "-loglevel", "error"};
    for (const String& item : items) args.push_back(item.toUtf8());
    return args;
}

// ffprobe's view of a file: one "kind codec" line per stream and the container's length.
struct Probe {
    std::vector<std::string> streams;
    // A negative length means that no duration line was printed, so a failed run cannot pass a
    // length check.
    double duration = -1;
    std::string title;
};

Probe probe(const fs::path& file) {
    const RunResult run = runProgram({"ffprobe", "-v", "error", "-show_entries",
                                      "stream=codec_type,codec_name:format=duration:format_tags=title", "-of",
                                      "default=nw=1", file.string()});
    Probe result;
    std::string codec;
    std::size_t start = 0;
    while (start < run.output.size()) {
        std::size_t end = run.output.find('\n', start);
        // A last line without a newline is still read, and start then moves past the end and stops
        // the loop.
        if (end == std::string::npos) end = run.output.size();
        const std::string line = run.output.substr(start, end - start);
        start = end + 1;
        // ffprobe prints a stream's codec_name before its codec_type, so the name is held until
        // the type line completes the entry: "codec_name=mp3" and then "codec_type=audio" give
        // "audio mp3".
        if (line.rfind("codec_name=", 0) == 0) codec = line.substr(11);
        if (line.rfind("codec_type=", 0) == 0) result.streams.push_back(line.substr(11) + " " + codec);
        if (line.rfind("duration=", 0) == 0) result.duration = std::atof(line.c_str() + 9);
        if (line.rfind("TAG:title=", 0) == 0) result.title = line.substr(10);
    }
    return result;
}

class MediaCommandsRunTest : public ::testing::Test {
protected:
    // Runs once before the suite's tests. If either program cannot be run it returns with folder
    // empty and ready false, so SetUp skips the tests and TearDownTestSuite removes nothing.
    static void SetUpTestSuite() {
        if (runProgram({"ffmpeg", "-version"}).status != 0 || runProgram({"ffprobe", "-version"}).status != 0) return;
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = fs::temp_directory_path() / ("media commands O'Brien " + std::to_string(getpid()));
        fs::create_directories(folder);
        chapter = folder / "chapter 1.mp3";
        const RunResult audio = runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i",
                                            "sine=frequency=440:duration=4", "-ac", "2", "-metadata",
                                            "title=Chapter One", "-c:a", "libmp3lame", chapter.string()});
        // The pictures' chapter lasts as long as its pictures are shown together.
        runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "sine=frequency=220:duration=2.5",
                    "-c:a", "libmp3lame", (folder / "chapter 2.mp3").string()});
        // The colour source has no end of its own; -frames:v 1 stops it after one picture.
        for (const char* name : {"O'Brien 1.jpg", "image 2.jpg"}) {
            runProgram({"ffmpeg", "-nostdin", "-loglevel", "error", "-f", "lavfi", "-i", "color=c=red:s=64x48",
                        "-frames:v", "1", (folder / name).string()});
        }
        ready = audio.status == 0 && fs::exists(folder / "image 2.jpg");
    }
    static void TearDownTestSuite() {
        if (!folder.empty()) fs::remove_all(folder);
    }
    void SetUp() override {
        if (!ready) GTEST_SKIP() << "ffmpeg and ffprobe are needed (scripts/install-deps installs them)";
    }

    // The output path must be the one set in the task, since it is used just for probing. A failed
    // run does not stop the test: the probe still follows, and its empty result fails the later
    // checks too.
    static Probe runTask(const MediaProcessingTask& task, const fs::path& output) {
        const RunResult run = runProgram(utf8Args(task.buildFfmpegCommandOptionList()));
        EXPECT_EQ(run.status, 0) << MediaProcessingTask::listToString(task.buildFfmpegCommandOptionList());
        return probe(output);
    }

    static MediaProcessingTask audioTask(const fs::path& output) {
        MediaProcessingTask task;
        task.setInputFilename(String::fromUtf8(chapter.string()));
        task.setOutputFilename(String::fromUtf8(output.string()));
        // Reads both names, so it has to come after the two setters.
        task.setCodecByFilenames();
        return task;
    }

    // Shared by the whole suite, as the inputs are made once. The tests write under different
    // names and leave the chapters and pictures unchanged.
    static inline fs::path folder;
    static inline fs::path chapter;
    static inline bool ready = false;
};

TEST_F(MediaCommandsRunTest, ClipsKeepTheirStretchCodecAndOneAudioStream) {
    struct Case {
        const char* name;
        const char* format;
        // -1 leaves that side of the clip open. The chapter lasts 4 seconds, so a start of 500
        // without an end leaves 3.5 seconds.
        int startMs;
        int endMs;
        const char* stream;
        double seconds;
    };
    const Case cases[] = {
        {"clip 1.mp3", "", 1000, 3000, "audio mp3", 2.0},
        // With an end time a webm output mapped its audio twice, giving two identical streams.
        {"clip'2.webm", "webm", -1, 2500, "audio opus", 2.5},
        {"clip 3.m4a", "", 500, -1, "audio aac", 3.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MediaProcessingTask task = audioTask(folder / c.name);
        task.getMediaOptions().setFileFormat(String::fromUtf8(c.format));
        task.setStartTimeMs(c.startMs);
        task.setEndTimeMs(c.endMs);
        const Probe result = runTask(task, folder / c.name);
        EXPECT_EQ(result.streams, std::vector<std::string>{c.stream});
        // The tolerance is needed because audio is cut in whole codec frames; an mp3 frame at 44.1
        // kHz lasts about 26 ms.
        EXPECT_NEAR(result.duration, c.seconds, 0.15);
    }
}

TEST_F(MediaCommandsRunTest, MetadataIsKeptOrDropped) {
    MediaProcessingTask keep = audioTask(folder / "kept.m4a");
    EXPECT_EQ(runTask(keep, folder / "kept.m4a").title, "Chapter One");
    MediaProcessingTask drop = audioTask(folder / "dropped.m4a");
    drop.getMediaOptions().setKeepMetadata(false);
    EXPECT_EQ(runTask(drop, folder / "dropped.m4a").title, "");
}

TEST_F(MediaCommandsRunTest, PicturesThroughTheConcatListLastTheirSummedTimes) {
    MediaProcessingTask task = audioTask(folder / "pictures.mp4");
    task.setInputFilename(String::fromUtf8((folder / "chapter 2.mp3").string()));
    // Bare names are enough here, because ffmpeg resolves relative names in a concat list against
    // the list's own folder. 1000 ms and 1500 ms add up to the 2.5 seconds of chapter 2.
    task.getImages().add(String(u"O'Brien 1.jpg"), 1000);
    task.getImages().add(String(u"image 2.jpg"), 1500);
    const fs::path list = folder / "list's.txt";
    std::ofstream out(list);
    for (const String& line : task.getImageListForConcatMuxer()) out << line.toUtf8() << '\n';
    // Closing flushes the list to disk; ffmpeg could otherwise read an empty or partial file.
    out.close();
    task.setConcatListFilename(String::fromUtf8(list.string()));
    task.getMediaOptions().setVideoCodec(String(u"mpeg4"));
    task.getMediaOptions().setPixelFormat(String(u"yuv420p"));
    const Probe result = runTask(task, folder / "pictures.mp4");
    EXPECT_EQ(result.streams, (std::vector<std::string>{"video mpeg4", "audio mp3"}));
    // Times read wrongly (each picture one frame, say) would end the video, and so the output,
    // well before the chapter.
    EXPECT_NEAR(result.duration, 2.5, 0.15);
}

TEST_F(MediaCommandsRunTest, OneStillPictureWithAClippedChapterKeepsPictureAndSound) {
    MediaProcessingTask task = audioTask(folder / "still.mp4");
    // This picture is an ffmpeg input itself, not an entry in a list, so it needs its full path.
    task.getImages().add(String::fromUtf8((folder / "O'Brien 1.jpg").string()), 2000);
    task.getMediaOptions().setVideoCodec(String(u"mpeg4"));
    task.getMediaOptions().setPixelFormat(String(u"yuv420p"));
    // The chapter would go on for 4 seconds, so an output of 2 seconds shows that the end time
    // limits picture and sound together.
    task.setEndTimeMs(2000);
    const Probe result = runTask(task, folder / "still.mp4");
    EXPECT_EQ(result.streams, (std::vector<std::string>{"video mpeg4", "audio mp3"}));
    EXPECT_NEAR(result.duration, 2.0, 0.2);
}

} // namespace
} // namespace common
