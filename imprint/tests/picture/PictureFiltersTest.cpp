// The picture filters against Pillow doing the same on the same picture (tests/picture/
// pil_filters.py): colour controls and blur within a few levels, the rotation exactly.

#include "../support/ScratchFolder.h"
#include "../support/ToolRun.h"

#include "imprint/picture/PictureEncoder.h"
#include "imprint/picture/PictureFile.h"
#include "imprint/picture/PictureFilters.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace {

using imprint::PictureFilters;
using imprinttest::ToolRun;

std::string script() {
    const std::string root = testenv::sourceDir().string();
    return root + "/imprint/tests/picture/pil_filters.py";
}

std::shared_ptr<platform::Image> readPicture(const std::filesystem::path& file) {
    auto read = imprint::PictureFile::read(file);
    auto* picture = std::get_if<std::shared_ptr<platform::Image>>(&read);
    return picture ? *picture : nullptr;
}

// The largest difference of any colour channel, and how many channels differ at all, leaving
// out a border of that many pixels.
std::pair<int, std::size_t> difference(const platform::Image& a, const platform::Image& b, int border = 0) {
    int largest = 0;
    std::size_t differing = 0;
    for (int y = border; y < a.height() - border; ++y) {
        for (int x = border; x < a.width() - border; ++x) {
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (static_cast<std::size_t>(y) * a.width() + x) * 4 + c;
                const int d = std::abs(a.rgba()[i] - b.rgba()[i]);
                largest = std::max(largest, d);
                differing += d != 0;
            }
        }
    }
    return {largest, differing};
}

class PictureFiltersTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!ToolRun::available("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
        source = scratch.path / "source.png";
        const auto made = ToolRun::of({"/usr/bin/python3", script(), "pattern", source.string(), "64", "48"});
        ASSERT_EQ(made.status, 0) << made.output;
        picture = readPicture(source);
        ASSERT_TRUE(picture);
    }
    std::shared_ptr<platform::Image> pillow(std::vector<std::string> arguments) {
        const auto out = scratch.path / "pillow.png";
        arguments.insert(arguments.begin() + 1, {source.string(), out.string()});
        arguments.insert(arguments.begin(), {"/usr/bin/python3", script()});
        const auto run = ToolRun::of(arguments);
        EXPECT_EQ(run.status, 0) << run.output;
        return readPicture(out);
    }

    imprinttest::ScratchFolder scratch{"imprint-filters"};
    std::filesystem::path source;
    std::shared_ptr<platform::Image> picture;
};

TEST_F(PictureFiltersTest, ColourControlsAgreeWithPillow) {
    struct Case {
        double brightness, contrast, saturation;
    };
    // Both in floating point, rounded once at the end: a level apart at most.
    const Case cases[] = {{0, 1, 0}, {0, 1, 2.5}, {0.2, 1, 1}, {-0.3, 1, 1}, {0, 1.8, 1}, {0, 0.4, 1},
                          {0.1, 1.3, 0.5}, {-0.1, 0.7, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.brightness << " " << c.contrast << " " << c.saturation);
        const auto ours = PictureFilters::colourControls(*picture, {c.brightness, c.contrast, c.saturation});
        const auto theirs = pillow({"controls", std::to_string(c.brightness), std::to_string(c.contrast),
                                    std::to_string(c.saturation)});
        ASSERT_TRUE(theirs);
        EXPECT_LE(difference(ours, *theirs).first, 1);
        EXPECT_GT(difference(ours, *picture).second, 1000u) << "the filter changed the picture";
    }
    EXPECT_EQ(PictureFilters::colourControls(*picture, {}).rgba(), picture->rgba()) << "the defaults change nothing";
}

TEST_F(PictureFiltersTest, BlurAgreesWithPillow) {
    for (double sigma : {1.0, 2.5, 4.0}) {
        SCOPED_TRACE(sigma);
        const auto ours = PictureFilters::blur(*picture, sigma);
        const auto theirs = pillow({"blur", std::to_string(sigma)});
        ASSERT_TRUE(theirs);
        // Pillow approximates the Gaussian with box passes and treats the edges its own way (we
        // repeat the last pixel): within 3 sigma of an edge they part, inside a level apart.
        const int border = static_cast<int>(std::ceil(3 * sigma));
        EXPECT_LE(difference(ours, *theirs, border).first, 1);
        EXPECT_GT(difference(ours, *picture).first, 20) << "the blur changed the picture";
    }
    EXPECT_EQ(PictureFilters::blur(*picture, 0).rgba(), picture->rgba());
}

TEST_F(PictureFiltersTest, RotationIsAQuarterTurnLeftExactly) {
    const auto ours = PictureFilters::rotatedLeft90(*picture);
    EXPECT_EQ(ours.width(), 48);
    EXPECT_EQ(ours.height(), 64);
    const auto theirs = pillow({"rotate"});
    ASSERT_TRUE(theirs);
    EXPECT_EQ(ours.rgba(), theirs->rgba());
    const auto back = PictureFilters::rotatedLeft90(PictureFilters::rotatedLeft90(PictureFilters::rotatedLeft90(ours)));
    EXPECT_EQ(back.rgba(), picture->rgba()) << "four quarter turns";
}

}  // namespace
