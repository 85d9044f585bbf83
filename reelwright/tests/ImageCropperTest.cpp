/*
 * Runs ImageCropper and ImageScaler on small JPEG files written to a temporary folder, and checks
 * the pictures they produce and the motions they rewrite. Cropping holds what a call needs: the
 * folder, a console writing to string streams, and a Slideshow filled by add. Expected motions are
 * fractions of the new picture, rounded to two decimals. Only the scaling test involves ffmpeg,
 * and there FakeRunner records the commands in its place.
 */
#include "reelwright/src/slideshow/ImageCropper.h"

#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/helper/WorkerPool.h"
#include "reelwright/src/slideshow/ImageScaler.h"
#include "reelwright/src/slideshow/JpegImage.h"
#include "reelwright/src/slideshow/Slideshow.h"
#include "reelwright/tests/FakeRunner.h"
#include "reelwright/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>

namespace reelwright::slideshow {
namespace {

using common::String;

/// A mid-grey picture of that size written as JPEG.
String writePicture(const testing::TempFolder& folder, const std::string& name, int width, int height) {
    // Lets a name carry a subfolder, such as "in/p.jpg", which keeps the source apart from the
    // output in the temporary folder.
    std::filesystem::create_directories(std::filesystem::path(folder / name).parent_path());
    String path = String::fromUtf8(folder / name);
    String error;
    // An EXPECT, because the ASSERT macros can't be used in a function that returns a value.
    EXPECT_TRUE(JpegImage(width, height, 40, 40, 40).write(path, 90, error)) << error.toUtf8();
    return path;
}

// The streams are declared before the console because members are built in declaration order and
// the console is constructed from them.
struct Cropping {
    testing::TempFolder folder;
    std::ostringstream out, err;
    helper::Console console{out, err};
    Slideshow show;

    Cropping() { show.tempPath = String::fromUtf8(folder.path()); }
    // Pictures and motions are parallel lists, so both grow together and share one index.
    void add(const String& picture, helper::Motion motion = {}) {
        show.images.push_back(picture);
        show.motions.push_back(motion);
    }
};

TEST(ImageCropperTest, EnlargeToSixteenByNine) {
    struct Case {
        PixelBounds in;
        PixelBounds out;
    };
    const Case cases[] = {
        {{0, 0, 1000, 1000}, {0, 0, 1778, 1000}},      // too narrow: wider
        {{10, 20, 1920, 1080}, {10, 20, 1920, 1094}},  // too wide: 1910 / 1.78 = 1074.4 high
        {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}},      // exact
        {{0, 0, 1925, 1080}, {0, 0, 1925, 1080}},      // within 0.01 of the ratio
        {{5, 5, 6, 7}, {5, 5, 9, 7}},                  // 1 × 2: width 3.56 → 4
    };
    // The top-left corner stays and one side grows: a box 1000 high needs 1000 × 16 / 9 = 1777.8
    // pixels of width, hence 1778.
    for (const auto& c : cases) {
        PixelBounds got = ImageCropper::enlargeBoundsToAspectRatio(c.in.left, c.in.top, c.in.right, c.in.bottom,
                                                                   ImageCropper::HdRatio);
        const PixelBounds& want = c.out;
        EXPECT_EQ(got.left, want.left);
        EXPECT_EQ(got.top, want.top);
        EXPECT_EQ(got.right, want.right) << c.in.right;
        EXPECT_EQ(got.bottom, want.bottom) << c.in.bottom;
    }
}

TEST(ImageCropperTest, PicturesCloseToSixteenByNineAreUsedUnchanged) {
    struct Case {
        int width;
        int height;
        bool cropped;
    };
    // A width of 1920 calls for a height of 1080; the cases set the limit between 4 and 5 pixels
    // of difference, in both directions.
    for (const auto& c : {Case{1920, 1080, false}, Case{1920, 1084, false}, Case{1920, 1076, false},
                          Case{1920, 1085, true}, Case{1920, 1075, true}}) {
        Cropping k;
        String picture = writePicture(k.folder, "in/p.jpg", c.width, c.height);
        k.add(picture);
        String used = ImageCropper::cropImage(k.show, 0, false, k.console);
        EXPECT_EQ(used != picture, c.cropped) << c.height;
        if (c.cropped) {
            // Written to a name of its own: the source picture is never rewritten.
            EXPECT_EQ(used.toUtf8(), k.folder / "0-cropped-p.jpg");
            String error;
            EXPECT_EQ(JpegImage::read(picture, error).height(), c.height);
        }
    }
}

TEST(ImageCropperTest, SquarePictureGetsAWhiteRightPartAndNewMotions) {
    Cropping k;
    k.add(writePicture(k.folder, "in/square.jpg", 1000, 1000));
    String used = ImageCropper::cropImage(k.show, 0, true, k.console);
    String error;
    JpegImage cropped = JpegImage::read(used, error);
    ASSERT_EQ(cropped.width(), 1778) << error.toUtf8();
    ASSERT_EQ(cropped.height(), 1000);
    // JPEG is lossy, so colours are compared with some slack. The first point lies in the old
    // picture, the second beyond its right edge at x = 1000.
    EXPECT_NEAR(cropped.pixel(500, 500)[0], 40, 4);
    EXPECT_GE(cropped.pixel(1500, 500)[0], 250);
    // The old picture now fills 1000 of 1778 pixels in width, 0.562, and the full height.
    EXPECT_EQ(k.show.motions[0].start, (helper::Rect{0, 0, 0.56, 1}));
    EXPECT_EQ(k.show.motions[0].end, (helper::Rect{0, 0, 0.56, 1}));
    EXPECT_NE(k.out.str().find("Crop: [0] enlarge=[0 0 1778 1000]\n"), std::string::npos) << k.out.str();
}

TEST(ImageCropperTest, UnionOfTheWindowsIsCroppedAndTheMotionsMoved) {
    Cropping k;
    // 1000 × 1000, windows from the top-left quarter to the bottom-right quarter.
    k.add(writePicture(k.folder, "in/q.jpg", 1000, 1000),
          helper::Motion{{0.1, 0.1, 0.2, 0.2}, {0.2, 0.2, 0.2, 0.2}});
    String used = ImageCropper::cropImage(k.show, 0, false, k.console);
    String error;
    JpegImage cropped = JpegImage::read(used, error);
    // Union 100..400 square (300 × 300), widened to 533 × 300.
    EXPECT_EQ(cropped.width(), 533);
    EXPECT_EQ(cropped.height(), 300);
    // Both windows are 200 pixels square, so they measure 200 / 533 = 0.38 by 200 / 300 = 0.67.
    // The end window lies 100 pixels right of and below the union's corner: 100 / 533 = 0.19 and
    // 100 / 300 = 0.33.
    EXPECT_EQ(k.show.motions[0].start, (helper::Rect{0, 0, 0.38, 0.67}));
    EXPECT_EQ(k.show.motions[0].end, (helper::Rect{0.19, 0.33, 0.38, 0.67}));
}

TEST(ImageCropperTest, BadPicturesStopTheRun) {
    Cropping k;
    k.add(String::fromUtf8(k.folder.write("not.jpg", "GIF89a this is no JPEG")));
    k.add(String::fromUtf8(k.folder / "missing.jpg"));
    // The length is given because the text holds a zero byte, at which a plain literal would end.
    k.add(String::fromUtf8(k.folder.write("short.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10))));
    // A valid picture with a window of 0.001 × 100 = 0.1 pixel, which leaves nothing to crop.
    k.add(writePicture(k.folder, "tiny.jpg", 100, 100), helper::Motion{{0, 0, 0.001, 0.001}, {0, 0, 0.001, 0.001}});
    for (std::size_t i = 0; i < k.show.size(); ++i) {
        EXPECT_THROW(ImageCropper::cropImage(k.show, i, false, k.console), helper::RunStop) << i;
    }
}

TEST(ImageCropperTest, SameNamedPicturesStayApart) {
    Cropping k;
    k.add(writePicture(k.folder, "one/p.jpg", 1000, 1000));
    k.add(writePicture(k.folder, "two/p.jpg", 1280, 720));
    k.add(writePicture(k.folder, "three/p.jpg", 640, 640));
    testing::FakeRunner runner;
    ffmpeg::Tool tool(runner, k.console);
    // Two workers may finish in either order, so the runs are compared as sets below.
    ImageScaler::scaleImages(k.show, true, false, tool, helper::WorkerPool(2));
    auto scales = runner.runsWith("scale=852:480,setsar=1:1");
    ASSERT_EQ(scales.size(), 3u);
    std::set<std::string> inputs, outputs;
    for (const auto& run : scales) {
        // Argument 3 is the input path, after the whitelist option, its value and "-i".
        inputs.insert(run.arguments[3]);
        outputs.insert(run.arguments.back());
        EXPECT_NE(run.arguments[3], run.arguments.back());
    }
    // The 1280 × 720 picture already has the right shape, so it is scaled straight from its
    // source, while the other two go through a cropped copy. The index in front of each name keeps
    // the three outputs apart.
    EXPECT_EQ(inputs, (std::set<std::string>{k.folder / "0-cropped-p.jpg", k.folder / "two/p.jpg",
                                             k.folder / "2-cropped-p.jpg"}));
    EXPECT_EQ(outputs, (std::set<std::string>{k.folder / "0-p.jpg", k.folder / "1-p.jpg", k.folder / "2-p.jpg"}));
    EXPECT_EQ(k.show.images[1].toUtf8(), k.folder / "1-p.jpg");
    EXPECT_EQ(k.err.str(), "-l specified, producing lower quality video\n");
}

} // namespace
} // namespace reelwright::slideshow
