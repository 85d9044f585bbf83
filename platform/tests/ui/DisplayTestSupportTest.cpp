// The support the window tests stand on: started programs always end within their bounds, a
// status pipe reaches the program at the descriptor asked for, the process's one xdotool runs
// each command given it and outlives a failed one, and window dumps become pictures.
#include "platform/testing/ChildProcess.h"
#include "platform/testing/XdotoolSession.h"
#include "platform/testing/XwdImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform::testsupport {
namespace {

using namespace std::chrono_literals;

TEST(ChildProcessTest, AProgramRunsToItsEndOrIsStoppedAtTheBound) {
    EXPECT_EQ(runProgram({"sh", "-c", "printf 'a b\\n'"}, 5s), std::optional<std::string>("a b\n"));
    EXPECT_FALSE(runProgram({"sh", "-c", "exit 3"}, 5s)) << "a failing program gives nothing";
    EXPECT_FALSE(runProgram({"/nonexistent/program"}, 5s));
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(runProgram({"sleep", "30"}, 100ms));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << "stopped, not waited for";
}

TEST(ChildProcessTest, TheStatusPipeIsAtTheDescriptorAskedForAndTheProgramIsEndedWithItsHandle) {
    pid_t pid = -1;
    {
        ChildProcess child;
        ChildProcess::Options options;
        options.argv = {"sh", "-c", "echo ready >&3; exec sleep 30"};
        options.statusDescriptor = 3;
        ASSERT_TRUE(child.start(options));
        pid = child.pid();
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
            text += child.readAvailable(20ms);
        }
        EXPECT_EQ(text, "ready\n");
        EXPECT_TRUE(child.running());
    }
    EXPECT_NE(kill(pid, 0), 0) << "gone with its handle";
}

// Only plain words go to the one xdotool as a line of its script: a text with blanks or quotes,
// a word of the script's own signs, and the commands whose answers are read (a search) or that
// type text go to an xdotool of their own.
TEST(XdotoolSessionTest, OnlyPlainWordsAreSentAsALineOfItsScript) {
    const struct {
        std::vector<std::string> args;
        bool fits;
    } cases[] = {
        {{"key", "--clearmodifiers", "--delay", "0", "ctrl+shift+a"}, true},
        {{"mousemove", "--window", "0x200003", "7", "9", "click", "--repeat", "2", "--delay", "60", "1"}, true},
        {{"type", "--delay", "20", "Jonah"}, false},
        {{"key", "a b"}, false},
        {{"key", "\"a\""}, false},
        {{"key", "$1"}, false},
        {{"key", "#"}, false},
        {{"key", "a;b"}, false},
        {{"key", ""}, false},
        {{"search", "--pid", "12"}, false},
        {{}, false},
    };
    for (const auto& entry : cases) {
        std::string line;
        for (const auto& arg : entry.args) line.append("[").append(arg).append("]");
        EXPECT_EQ(XdotoolSession::fits(entry.args), entry.fits) << line;
    }
}

/// A display server of the test's own (Xvfb), named in DISPLAY while it lives; nothing is
/// moved on the run's shared display.
class OwnXvfb {
public:
    OwnXvfb() {
        const char* display = std::getenv("DISPLAY");
        if (display) mDisplayBefore = display;
        ChildProcess::Options options;
        options.argv = {"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "320x240x24"};
        options.statusDescriptor = 3;
        if (!mServer.start(options)) return;
        std::string number;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (number.find('\n') == std::string::npos && mServer.pipeOpen() && std::chrono::steady_clock::now() < deadline) {
            number += mServer.readAvailable(std::chrono::milliseconds(20));
        }
        if (number.find('\n') == std::string::npos) return;
        name = ":" + number.substr(0, number.find('\n'));
        setenv("DISPLAY", name.c_str(), 1);
    }
    ~OwnXvfb() {
        if (mDisplayBefore) {
            setenv("DISPLAY", mDisplayBefore->c_str(), 1);
        } else {
            unsetenv("DISPLAY");
        }
    }
    /// Its name (":N"), empty when it did not start.
    std::string name;

private:
    std::optional<std::string> mDisplayBefore;
    ChildProcess mServer;
};

// Commands given one after the other reach the display server in turn, each done when the call
// returns; one that fails (a window that is not there) says why, and the next runs again.
TEST(XdotoolSessionTest, EachCommandIsDoneOnReturnAndAFailedOneLeavesTheNextToRun) {
    if (std::system("command -v xdotool >/dev/null 2>&1 && command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xdotool or Xvfb is not installed (scripts/install-deps)";
    }
    OwnXvfb display;
    ASSERT_FALSE(display.name.empty()) << "the display server did not start";
    const auto pointer = [] { return runProgram({"xdotool", "getmouselocation"}, 5s).value_or("(no answer)"); };
    std::string why;
    ASSERT_TRUE(XdotoolSession::run({"mousemove", "7", "9"}, 5s, {}, &why)) << why;
    EXPECT_EQ(pointer().rfind("x:7 y:9 ", 0), 0u) << pointer();
    ASSERT_TRUE(XdotoolSession::run({"mousemove", "20", "30"}, 5s, {}, &why)) << why;
    EXPECT_EQ(pointer().rfind("x:20 y:30 ", 0), 0u) << pointer();
    EXPECT_FALSE(XdotoolSession::run({"windowsize", "0x7fffff", "10", "10"}, 5s, {}, &why));
    EXPECT_NE(why.find("BadWindow"), std::string::npos) << why;
    int looks = 0;
    ASSERT_TRUE(XdotoolSession::run({"mousemove", "11", "13"}, 5s, [&looks] { ++looks; }, &why)) << why;
    EXPECT_EQ(pointer().rfind("x:11 y:13 ", 0), 0u) << pointer();
    EXPECT_GT(looks, 0) << "the caller's loop was not turned while it waited";
}

/// A 2x1 dump: 32 bits a pixel, least significant byte first (byte order 0; 1 most significant
/// first), red in the high byte; a depth of 32 gives its high bytes as opacity.
std::string twoPixelDump(std::uint32_t byteOrder = 0, std::uint32_t depth = 24) {
    std::string dump;
    auto card = [&dump](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) dump += static_cast<char>((value >> shift) & 0xff);
    };
    const std::uint32_t header = 25 * 4 + 4;  // with a four-byte window name
    const std::uint32_t fields[25] = {header, 7, 2, depth, 2, 1, 0, byteOrder, 32, 0, 32, 32, 8, 4, 0xff0000, 0xff00,
                                      0xff, 8, 256, 0, 2, 1, 0, 0, 0};
    for (auto field : fields) card(field);
    dump += std::string("win\0", 4);
    const unsigned char pixels[] = {0x30, 0x20, 0x10, 0x80, 0xff, 0xff, 0xff, 0x00};
    for (std::size_t pixel = 0; pixel < sizeof pixels; pixel += 4) {
        for (std::size_t i = 0; i < 4; ++i) dump += static_cast<char>(pixels[pixel + (byteOrder == 0 ? i : 3 - i)]);
    }
    return dump;
}

TEST(XwdImageTest, ADumpBecomesAPicture) {
    auto image = XwdImage::decode(twoPixelDump());
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(image->rgb, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xff, 0xff, 0xff}));
    EXPECT_EQ(image->distinctColours(), 2u);

    const auto png = std::filesystem::temp_directory_path() / ("kav-xwd-" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(image->savePng(png.string()));
    GdkTexture* read = gdk_texture_new_from_filename(png.c_str(), nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(gdk_texture_get_width(read), 2);
    g_object_unref(read);
    std::filesystem::remove(png);
}

// Either byte order gives the same colours, and a window with an alpha channel its opacity too.
TEST(XwdImageTest, EachByteOrderAndDepthGivesThePixelsColours) {
    for (const std::uint32_t byteOrder : {0u, 1u}) {
        for (const std::uint32_t depth : {24u, 32u}) {
            SCOPED_TRACE(std::string("byte order ").append(std::to_string(byteOrder)).append(", depth ").append(std::to_string(depth)));
            auto image = XwdImage::decode(twoPixelDump(byteOrder, depth));
            ASSERT_TRUE(image);
            EXPECT_EQ(image->rgb, (std::vector<std::uint8_t>{0x10, 0x20, 0x30, 0xff, 0xff, 0xff}));
            const std::vector<std::uint8_t> opacity = depth == 32 ? std::vector<std::uint8_t>{0x80, 0x00} : std::vector<std::uint8_t>();
            EXPECT_EQ(image->alpha, opacity);
        }
    }
}

// A colour is counted once however often it comes back, and the count stops at its bound.
TEST(XwdImageTest, ColoursAreCountedOnceUpToTheBound) {
    XwdImage image;
    image.width = 6;
    image.height = 1;
    image.rgb = {1, 2, 3, 1, 2, 3, 9, 9, 9, 1, 2, 3, 9, 9, 9, 0, 0, 0};
    EXPECT_EQ(image.distinctColours(), 3u);
    EXPECT_EQ(image.distinctColours(2), 2u);
}

TEST(XwdImageTest, DumpsOfOtherKindsOrCutShortAreRefused) {
    const std::string dump = twoPixelDump();
    EXPECT_FALSE(XwdImage::decode(""));
    EXPECT_FALSE(XwdImage::decode(dump.substr(0, 50)));
    EXPECT_FALSE(XwdImage::decode(dump.substr(0, dump.size() - 1)));
    std::string bitmap = dump;
    bitmap[11] = 1;  // XYPixmap
    EXPECT_FALSE(XwdImage::decode(bitmap));
}

}  // namespace
}  // namespace platform::testsupport
