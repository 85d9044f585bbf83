// The support the window tests stand on: started programs always end within their bounds, a
// status pipe reaches the program at the descriptor asked for, and window dumps become pictures.
#include "platform/testing/ChildProcess.h"
#include "platform/testing/XwdImage.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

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
