// The headless compositor: the text drawn over the picture, the format chosen by the extension,
// and a clear error that leaves the file in place when there is nothing to draw or to write.

#include "../support/TempFolder.h"

#include "colors/ImageFile.h"
#include "sharing/IMRConfig.h"
#include "sharing/IMRHeadlessCompositor.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using app::IMRHeadlessCompositor;

class HeadlessCompositorTest : public ::testing::Test {
protected:
    // Builds the background every test draws on: 200 x 120 pixels of 4 bytes, 96000 in all, filled
    // with 40. The loop then starts at index 3 and sets each fourth byte to 255, which makes the
    // dark grey opaque. The asserts stop a test whose folder or picture could not be made.
    void SetUp() override {
        ASSERT_TRUE(scratch.made());
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(200) * 120 * 4, 40);
        for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
        auto png = std::filesystem::path(scratch.path) / "background.png";
        ASSERT_TRUE(app::ImageFile::writePng(platform::Image(200, 120, rgba), png));
        config.backgroundPicture = png;
        config.text = u"For God so loved the world";
        config.reference = u"John 3:16";
    }
    // Reads in binary mode so that the line-end bytes inside a PNG signature arrive untranslated.
    // A file that does not exist gives an empty string, which then fails the comparison with a
    // non-empty head.
    std::string headOf(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {}).substr(0, 8);
    }

    testsupport::TempFolder scratch{"kav-compositor"};
    app::IMRConfig config;
};

TEST_F(HeadlessCompositorTest, TheExtensionChoosesTheFormat) {
    // The PNG head is 8 bytes, which is why headOf cuts there; the JPEG head is 3, so callers
    // shorten the result to the length they expect.
    const std::string png = "\x89PNG\r\n\x1a\n", jpeg = "\xFF\xD8\xFF";
    struct Case {
        const char* name;
        std::string head;
    };
    // Case is ignored, the last extension decides ("g.png.jpg" is a JPEG), and a missing or
    // unknown one falls back to JPEG.
    const Case cases[] = {{"a.png", png}, {"b.PNG", png}, {"c.Png", png}, {"d.jpg", jpeg}, {"e.jpeg", jpeg},
                          {"f", jpeg},    {"g.png.jpg", jpeg}, {"h.gif", jpeg}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = scratch.path / c.name;
        IMRHeadlessCompositor::generateImage(config, file);
        EXPECT_EQ(headOf(file).substr(0, c.head.size()), c.head);
    }
    const auto forced = scratch.path / "forced.png";
    IMRHeadlessCompositor::generateImage(config, forced, IMRHeadlessCompositor::Format::Jpeg);
    EXPECT_EQ(headOf(forced).substr(0, 3), jpeg) << "a given format wins over the extension";
}

TEST_F(HeadlessCompositorTest, TheTextIsDrawnOverThePicture) {
    const auto withText = scratch.path / "with.png";
    IMRHeadlessCompositor::generateImage(config, withText);
    // Only the two texts change between the renderings, so a differing pixel can come from nothing
    // else.
    config.text = u"";
    config.reference = u"";
    const auto bare = scratch.path / "bare.png";
    IMRHeadlessCompositor::generateImage(config, bare);
    auto a = app::ImageFile::read(withText), b = app::ImageFile::read(bare);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->width(), 200);
    EXPECT_EQ(a->height(), 120);
    int lighter = 0;
    // Compares the red byte of each pixel. The bytes are widened to int before the addition, so 40
    // + 100 = 140 is the bar and a bright background could not wrap round.
    for (std::size_t i = 0; i < a->rgba().size(); i += 4) lighter += a->rgba()[i] > b->rgba()[i] + 100;
    EXPECT_GT(lighter, 50) << "white text over the dark picture";
    EXPECT_EQ(b->rgba()[0], 40) << "without text the picture is unchanged";
}

TEST_F(HeadlessCompositorTest, FailuresThrowAndLeaveTheFileAlone) {
    const auto file = scratch.path / "out.jpg";
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // generateImage runs.
    std::ofstream(file) << "earlier";
    std::ofstream(scratch.path / "broken.png") << "not a picture";
    struct Case {
        const char* what;
        std::filesystem::path picture;
        std::filesystem::path output;
    };
    // The last row copies the good picture's path here, before the loop overwrites
    // config.backgroundPicture, so that only its output folder is at fault.
    const Case cases[] = {
        {"no picture configured", {}, file},
        {"a missing picture", scratch.path / "missing.png", file},
        {"a picture that cannot be read", scratch.path / "broken.png", file},
        {"a folder that is not there", config.backgroundPicture, scratch.path / "none" / "out.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        config.backgroundPicture = c.picture;
        EXPECT_THROW(IMRHeadlessCompositor::generateImage(config, c.output), IMRHeadlessCompositor::Error);
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier");
    }
    // The compositor must not create the missing output folder on its way to the error.
    EXPECT_FALSE(std::filesystem::exists(scratch.path / "none"));
}

}  // namespace
