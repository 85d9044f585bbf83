// The headless compositor on a 1080 x 1080 picture against an independent drawing made from the
// same rules by tests/compositor/reference_compositor.py (python3-cairo, Pango's introspection
// and Pillow's blur) with the same Debian fonts: the text boxes agree exactly and the pixels
// within a stated tolerance (ImageMagick's compare); the PNG and JPEG files read back with
// identify and djpeg. One picture drawn once serves every check.

#include "../support/ScratchFolder.h"
#include "../support/ToolRun.h"

#include "imprint/compositor/IMRHeadlessCompositor.h"
#include "imprint/config/IMRImage.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <regex>

namespace {

using imprint::IMRHeadlessCompositor;
using imprinttest::ToolRun;

// Pixels differing by more than this fuzz (of the full scale) count as different; at most the
// given share of them may. The glyphs agree to the pixel (the same Pango, the same options);
// what differs is the shadow's blur (Pillow's extended box blur against our Gaussian).
constexpr const char* kFuzz = "6%";
constexpr double kMostDifferentShare = 0.002;
// The root-mean-square difference over all channels, as a fraction of the full scale.
constexpr double kMostRootMeanSquare = 0.01;

std::string sourceFile(const std::string& relative) {
    const std::string root = testenv::sourceDir().string();
    return root + "/imprint/tests/" + relative;
}

double jsonNumber(const std::string& json, const std::string& key) {
    const std::regex pattern("\"" + key + "\": (-?[0-9.e+-]+)");
    std::smatch match;
    if (!std::regex_search(json, match, pattern)) return -1;
    return std::stod(match[1]);
}

class ReferenceDrawingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        for (const char* tool : {"/usr/bin/python3", "convert", "compare", "identify", "djpeg"}) {
            if (!ToolRun::available(tool)) missing = std::string(tool) + " is not installed (scripts/install-deps)";
        }
        if (!missing.empty()) return;
        scratch = new imprinttest::ScratchFolder("imprint-reference");
        const auto background = scratch->path / "background.png";
        const auto made = ToolRun::of({"convert", "-size", "1080x1080", "gradient:#203050-#806040", background.string()});
        ASSERT_EQ(made.status, 0) << made.output;
        input.pictureAddress = imprint::IMRImage::fromFile(background.string()).imageURL();
        input.text = u"For God so loved the world, that he gave his one and only Son, that whoever believes in "
                     u"him should not perish, but have eternal life.";
        input.reference = u"John 3:16";
        input.fontFamily = u"DejaVu Sans";
        IMRHeadlessCompositor::generateImage(input, scratch->path / "ours.png");
        geometry = IMRHeadlessCompositor::layoutOf(input);
        reference = ToolRun::of({"/usr/bin/python3", sourceFile("compositor/reference_compositor.py"), background.string(),
                                 (scratch->path / "theirs.png").string(), "DejaVu Sans", input.text.toUtf8(),
                                 input.reference.toUtf8()});
    }
    static void TearDownTestSuite() {
        delete scratch;
        scratch = nullptr;
    }
    void SetUp() override {
        if (!missing.empty()) GTEST_SKIP() << missing;
        ASSERT_EQ(reference.status, 0) << reference.output;
    }

    static inline std::string missing;
    static inline imprinttest::ScratchFolder* scratch = nullptr;
    static inline imprint::CompositionInput input;
    static inline imprint::TextBlockGeometry geometry;
    static inline ToolRun reference;
};

TEST_F(ReferenceDrawingTest, SizesComeFromTheWidth) {
    EXPECT_DOUBLE_EQ(geometry.fontSize, 90);
    EXPECT_DOUBLE_EQ(geometry.referenceFontSize, 58.5);
    EXPECT_DOUBLE_EQ(geometry.gap, 36);
    EXPECT_DOUBLE_EQ(geometry.blockWidth, 810);
    EXPECT_DOUBLE_EQ(geometry.blockX, 135);
}

TEST_F(ReferenceDrawingTest, TextBoxesAgreeExactly) {
    const struct {
        const char* key;
        double ours;
    } boxes[] = {{"blockX", geometry.blockX}, {"blockWidth", geometry.blockWidth}, {"blockTop", geometry.blockTop},
                 {"textHeight", geometry.textHeight}, {"referenceTop", geometry.referenceTop},
                 {"referenceHeight", geometry.referenceHeight}};
    for (const auto& box : boxes) EXPECT_EQ(jsonNumber(reference.output, box.key), box.ours) << box.key << reference.output;
    EXPECT_GT(geometry.textHeight, 3 * geometry.fontSize) << "the verse wraps onto several lines";
}

TEST_F(ReferenceDrawingTest, PixelsAgreeWithinTheTolerance) {
    const auto ours = (scratch->path / "ours.png").string(), theirs = (scratch->path / "theirs.png").string();
    const auto count = ToolRun::of({"compare", "-metric", "AE", "-fuzz", kFuzz, ours, theirs, "null:"});
    ASSERT_NE(count.status, 2) << count.output;
    const double different = std::stod(count.output);
    EXPECT_LE(different, kMostDifferentShare * 1080 * 1080) << different << " pixels differ by more than " << kFuzz;
    const auto rmse = ToolRun::of({"compare", "-metric", "RMSE", ours, theirs, "null:"});
    std::smatch match;
    ASSERT_TRUE(std::regex_search(rmse.output, match, std::regex("\\(([0-9.e-]+)\\)"))) << rmse.output;
    EXPECT_LE(std::stod(match[1]), kMostRootMeanSquare) << rmse.output;
    std::cout << "[ figures  ] " << different << " of " << 1080 * 1080 << " pixels differ by more than " << kFuzz
              << "; RMSE " << match[1] << std::endl;
    // Against the bare picture the difference is large: the check would see a missing text.
    const auto bare = ToolRun::of({"compare", "-metric", "AE", "-fuzz", kFuzz, ours,
                                   (scratch->path / "background.png").string(), "null:"});
    EXPECT_GT(std::stod(bare.output), 20 * kMostDifferentShare * 1080 * 1080);
}

TEST_F(ReferenceDrawingTest, PngAndJpegFilesReadBack) {
    const auto png = ToolRun::of({"identify", "-format", "%m %w %h", (scratch->path / "ours.png").string()});
    EXPECT_EQ(png.output, "PNG 1080 1080");
    const auto jpegFile = (scratch->path / "ours.jpg").string();
    IMRHeadlessCompositor::generateImage(input, jpegFile);
    const auto jpeg = ToolRun::of({"identify", "-format", "%m %w %h %Q", jpegFile});
    EXPECT_EQ(jpeg.output, "JPEG 1080 1080 90") << "quality 0.9 by default";
    const auto decoded = ToolRun::of({"djpeg", "-outfile", (scratch->path / "ours.ppm").string(), jpegFile});
    EXPECT_EQ(decoded.status, 0) << decoded.output;
    const auto ppm = ToolRun::of({"identify", "-format", "%w %h", (scratch->path / "ours.ppm").string()});
    EXPECT_EQ(ppm.output, "1080 1080");
}

}  // namespace
