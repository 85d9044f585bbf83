// The headless compositor on small pictures: the format chosen by the extension or given, the
// text over the picture and its block centred, the watermark where its position says, and
// clear errors that leave an older file whole.

#include "../support/ScratchFolder.h"

#include "imprint/compositor/IMRHeadlessCompositor.h"
#include "imprint/config/IMRConfig.h"
#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <variant>

namespace {

using imprint::CompositionInput;
using imprint::CompositorError;
using imprint::IMRHeadlessCompositor;
using imprint::OutputFormat;

std::shared_ptr<platform::Image> filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = r;
        rgba[i + 1] = g;
        rgba[i + 2] = b;
        rgba[i + 3] = 255;
    }
    return std::make_shared<platform::Image>(width, height, std::move(rgba));
}

std::shared_ptr<platform::Image> readBack(const std::filesystem::path& file) {
    auto read = imprint::PictureFile::read(file);
    auto* picture = std::get_if<std::shared_ptr<platform::Image>>(&read);
    return picture ? *picture : nullptr;
}

class HeadlessCompositorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch.made());
        background = scratch.path / "background.png";
        writePicture(*filled(200, 120, 40, 40, 40), background);
        input.pictureAddress = imprint::IMRImage::fromFile(background.string()).imageURL();
        input.text = u"For God so loved the world";
        input.reference = u"John 3:16";
        input.fontFamily = u"DejaVu Sans";
    }
    static void writePicture(const platform::Image& picture, const std::filesystem::path& file) {
        const auto bytes = imprint::PictureEncoder::png(picture);
        ASSERT_TRUE(bytes);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    }

    imprinttest::ScratchFolder scratch{"imprint-compositor"};
    std::filesystem::path background;
    CompositionInput input;
};

TEST_F(HeadlessCompositorTest, TheExtensionOrTheGivenFormatChoosesTheEncoding) {
    const std::string png = "\x89PNG\r\n\x1a\n", jpeg = "\xFF\xD8\xFF";
    struct Case {
        const char* name;
        std::optional<OutputFormat> format;
        std::string head;
    };
    const Case cases[] = {
        {"a.png", {}, png}, {"b.PNG", {}, png}, {"c.Png", {}, png}, {"d.jpeg", {}, jpeg}, {"e", {}, jpeg},
        {"f.png.tmp", {}, jpeg}, {"g.gif", {}, jpeg},
        {"h.png", OutputFormat::jpeg(0.5), jpeg}, {"i.jpg", OutputFormat::png(), png},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        IMRHeadlessCompositor::generateImage(input, scratch.path / c.name, c.format);
        EXPECT_EQ(scratch.read(c.name).substr(0, c.head.size()), c.head);
    }
    EXPECT_EQ(OutputFormat::inferred("x.jpeg"), OutputFormat::jpeg(0.9));
    EXPECT_EQ(OutputFormat::inferred("x.PNG"), OutputFormat::png());
    EXPECT_LT(scratch.read("h.png").size(), scratch.read("d.jpeg").size()) << "quality 0.5 makes a smaller file than 0.9";
}

TEST_F(HeadlessCompositorTest, TheBlockIsCentredWithOrWithoutEitherText) {
    const auto both = IMRHeadlessCompositor::layoutOf(input);
    EXPECT_DOUBLE_EQ(both.fontSize, 200.0 / 12);
    EXPECT_DOUBLE_EQ(both.referenceFontSize, 200.0 / 12 * 0.65);
    EXPECT_DOUBLE_EQ(both.blockX, 25);
    EXPECT_DOUBLE_EQ(both.blockWidth, 150);
    EXPECT_GT(both.textHeight, both.fontSize) << "the verse wraps onto more than one line";
    EXPECT_DOUBLE_EQ(both.referenceTop, both.blockTop + both.textHeight + both.gap);
    EXPECT_DOUBLE_EQ(both.blockTop, (120 - (both.textHeight + both.gap + both.referenceHeight)) / 2);

    input.reference = u"";
    const auto textOnly = IMRHeadlessCompositor::layoutOf(input);
    EXPECT_FALSE(textOnly.hasReference);
    EXPECT_DOUBLE_EQ(textOnly.blockTop, (120 - textOnly.textHeight) / 2);

    input.text = u"";
    input.reference = u"John 3:16";
    const auto referenceOnly = IMRHeadlessCompositor::layoutOf(input);
    EXPECT_EQ(referenceOnly.textHeight, 0);
    EXPECT_DOUBLE_EQ(referenceOnly.referenceTop, referenceOnly.blockTop + referenceOnly.gap);
}

TEST_F(HeadlessCompositorTest, TheTextIsDrawnOverThePictureAndNothingElseChanges) {
    IMRHeadlessCompositor::generateImage(input, scratch.path / "with.png");
    input.text = u"";
    input.reference = u"";
    IMRHeadlessCompositor::generateImage(input, scratch.path / "bare.png");
    auto with = readBack(scratch.path / "with.png"), bare = readBack(scratch.path / "bare.png");
    ASSERT_TRUE(with && bare);
    ASSERT_EQ(with->width(), 200);
    ASSERT_EQ(with->height(), 120);
    int lighter = 0, darker = 0;
    for (std::size_t i = 0; i < with->rgba().size(); i += 4) {
        lighter += with->rgba()[i] > 140;
        darker += with->rgba()[i] < 37;  // the shadow, darker than the picture
    }
    EXPECT_GT(lighter, 100) << "white text over the dark picture";
    EXPECT_GT(darker, 50) << "a dark shadow beside the glyphs";
    EXPECT_EQ(bare->rgba(), filled(200, 120, 40, 40, 40)->rgba()) << "without text the picture is unchanged";
}

TEST_F(HeadlessCompositorTest, TheWatermarkLandsWhereItsPositionSays) {
    // A black picture 100 x 200 and a red mark twice as wide as high at 20 %: 20 x 10, 5 % margins.
    writePicture(*filled(100, 200, 0, 0, 0), background);
    input.text = input.reference = u"";
    input.watermark = imprint::IMRWatermark(filled(40, 20, 255, 0, 0), imprint::IMRWatermarkAlignment::BOTTOM_LEFT, 5, 20);
    const auto [x, y] = input.watermark->getXY(100, 200);
    ASSERT_EQ(std::make_pair(x, y), std::make_pair(std::int64_t(5), std::int64_t(200 - 10 - 10)));
    IMRHeadlessCompositor::generateImage(input, scratch.path / "marked.png");
    auto marked = readBack(scratch.path / "marked.png");
    ASSERT_TRUE(marked);
    auto red = [&](int px, int py) { return marked->rgba()[(static_cast<std::size_t>(py) * 100 + px) * 4]; };
    EXPECT_EQ(red(x + 1, y + 1), 255);
    EXPECT_EQ(red(x + 18, y + 8), 255);
    EXPECT_EQ(red(x + 10, y - 2), 0) << "nothing above the mark";
    EXPECT_EQ(red(x + 22, y + 5), 0) << "nothing right of its 20 pixels";
    EXPECT_EQ(red(x + 10, y + 12), 0) << "nothing below its 10 pixels";
}

TEST_F(HeadlessCompositorTest, MissingFoldersAreMadeBeforeTheFileIsWritten) {
    const auto deep = scratch.path / "a" / "b" / "c.png";
    IMRHeadlessCompositor::generateImage(input, deep);
    EXPECT_TRUE(readBack(deep));
    std::ofstream(scratch.path / "plain") << "a file";
    EXPECT_THROW(IMRHeadlessCompositor::generateImage(input, scratch.path / "plain" / "x.png"),
                 std::filesystem::filesystem_error)
        << "a folder that cannot be made is the file system's own error";
}

TEST_F(HeadlessCompositorTest, FailuresAreNamedAndLeaveTheOlderFileWhole) {
    const auto older = scratch.path / "out.jpg";
    std::ofstream(older) << "earlier";
    std::ofstream(scratch.path / "broken.png") << "\x89PNG not really";
    std::filesystem::create_directories(scratch.path / "taken.png" / "inside");
    struct Case {
        const char* what;
        std::optional<common::String> picture;
        std::filesystem::path output;
        CompositorError::Kind kind;
    };
    auto address = [&](const char* name) { return imprint::IMRImage::fromFile((scratch.path / name).string()).imageURL(); };
    const Case cases[] = {
        {"no picture configured", std::nullopt, older, CompositorError::Kind::noImagesConfigured},
        {"a missing picture", address("missing.png"), older, CompositorError::Kind::imageLoadFailed},
        {"a file that is no picture", address("broken.png"), older, CompositorError::Kind::imageLoadFailed},
        {"an address that is not a local file", common::String(u"https://example.org/a.png"), older,
         CompositorError::Kind::imageLoadFailed},
        {"a folder in the output's place", address("background.png"), scratch.path / "taken.png",
         CompositorError::Kind::saveFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        input.pictureAddress = c.picture;
        try {
            IMRHeadlessCompositor::generateImage(input, c.output);
            ADD_FAILURE() << "no error";
        } catch (const CompositorError& error) {
            EXPECT_EQ(error.kind(), c.kind) << error.what();
            if (c.kind == CompositorError::Kind::saveFailed) { EXPECT_FALSE(error.underlying().empty()); }
        }
        EXPECT_EQ(scratch.read("out.jpg"), "earlier");
    }
    EXPECT_TRUE(std::filesystem::exists(scratch.path / "taken.png" / "inside"));
}

TEST_F(HeadlessCompositorTest, TheSharedConfigurationIsReadAfreshOnEachCall) {
    imprint::IMRConfig& config = imprint::IMRConfig::instance();
    config.images.clear();
    EXPECT_THROW(IMRHeadlessCompositor::generateImage_outputURL_format(scratch.path / "none.png"), CompositorError);
    config.images = {imprint::IMRImage::fromFile(background.string())};
    config.text = u"Jesus wept.";
    config.reference = u"";
    config.defaultFont = u"";
    IMRHeadlessCompositor::generateImage_outputURL_format(scratch.path / "shared.png");
    EXPECT_TRUE(readBack(scratch.path / "shared.png"));
    EXPECT_EQ(CompositionInput::fromConfig(config).fontFamily, u"Helvetica") << "the first font's family";
    config.defaultFont = u"DejaVu Serif";
    EXPECT_EQ(CompositionInput::fromConfig(config).fontFamily, u"DejaVu Serif");
    config.fonts.clear();
    config.defaultFont = u"";
    EXPECT_EQ(CompositionInput::fromConfig(config).fontFamily, u"Helvetica") << "the last fallback";
    // renderImage draws its own two texts over the configured picture.
    const auto drawn = IMRHeadlessCompositor::renderImage(u"", u"");
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->rgba(), filled(200, 120, 40, 40, 40)->rgba());
    config.images.clear();
    config.fonts = {imprint::IMRFont(u"Helvetica", u"Helvetica")};
    config.text = u"";
}

}  // namespace
