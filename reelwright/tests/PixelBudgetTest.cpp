#include "reelwright/src/helper/PixelBudget.h"

#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/helper/WorkerPool.h"
#include "reelwright/src/slideshow/ImageCropper.h"
#include "reelwright/src/slideshow/ImageScaler.h"
#include "reelwright/src/slideshow/JpegImage.h"
#include "reelwright/src/slideshow/Slideshow.h"
#include "reelwright/tests/FakeRunner.h"
#include "reelwright/tests/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <vector>
// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

namespace reelwright::helper {
namespace {

using common::String;

/// A mid-grey JPEG of that size; with a claimed size, its header is rewritten to say that
/// size while its few bytes of data stay those of the small picture.
std::string writePicture(const testing::TempFolder& folder, const std::string& name, int width, int height,
                         int claimedWidth = 0, int claimedHeight = 0) {
    std::string path = folder / name;
    String error;
    EXPECT_TRUE(slideshow::JpegImage(width, height, 40, 40, 40).write(String::fromUtf8(path), 90, error));
    if (claimedWidth > 0) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::size_t frame = bytes.find("\xFF\xC0");
        EXPECT_NE(frame, std::string::npos);
        bytes[frame + 5] = static_cast<char>(claimedHeight >> 8);
        bytes[frame + 6] = static_cast<char>(claimedHeight & 0xFF);
        bytes[frame + 7] = static_cast<char>(claimedWidth >> 8);
        bytes[frame + 8] = static_cast<char>(claimedWidth & 0xFF);
        folder.write(name, bytes);
    }
    return path;
}

/// A mid-grey JPEG of that size written in several scans, which libjpeg decodes by keeping the
/// coefficients of the whole picture.
std::string writeProgressive(const testing::TempFolder& folder, const std::string& name, int width, int height) {
    std::string path = folder / name;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    EXPECT_NE(file, nullptr);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * 3, 40);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(file);
    return path;
}

struct Slides {
    testing::TempFolder folder;
    std::ostringstream out, err;
    Console console{out, err};
    slideshow::Slideshow show;

    Slides() { show.tempPath = String::fromUtf8(folder.path()); }
    void add(const std::string& picture) {
        show.images.push_back(String::fromUtf8(picture));
        show.motions.emplace_back();
    }
};

TEST(PixelBudgetTest, SlidesTogetherNeverHoldMoreThanTheBudget) {
    // Four 16:9 slides of 14,400 pixels on four workers, a budget of two such pictures: at most
    // two scalings run at once, the others wait for room before their pictures are read.
    Slides s;
    for (int i = 0; i < 4; ++i) {
        s.add(writePicture(s.folder, "p" + std::to_string(i) + ".jpg", 160, 90));
    }
    PixelBudget budget({14'400, 28'800});
    testing::FakeRunner runner;
    std::mutex mutex;
    std::condition_variable changed;
    int scaling = 0;
    int most = 0;
    int done = 0;
    bool stuck = false;
    runner.answer = [&](const testing::RecordedRun& run) -> std::optional<osutil::ProcessResult> {
        bool isScaling = false;
        for (const auto& argument : run.arguments) {
            isScaling |= argument.starts_with("scale=");
        }
        if (!isScaling) {
            return std::nullopt;
        }
        std::unique_lock lock(mutex);
        ++scaling;
        most = std::max(most, scaling);
        changed.notify_all();
        // Each scaling waits until every slide is scaling, waiting for room, or done, so that
        // slides not held back by the budget would all be seen scaling at once.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (scaling + static_cast<int>(budget.waiting()) + done < 4) {
            if (changed.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() +
                                                                std::chrono::milliseconds(10))) ==
                    std::cv_status::timeout &&
                std::chrono::steady_clock::now() >= deadline) {
                stuck = true;
                break;
            }
        }
        --scaling;
        ++done;
        changed.notify_all();
        return std::nullopt;
    };
    ffmpeg::Tool tool(runner, s.console);
    slideshow::ImageScaler::scaleImages(s.show, false, false, tool, WorkerPool(4), budget);
    EXPECT_FALSE(stuck);
    EXPECT_EQ(done, 4);
    EXPECT_EQ(most, 2);
    EXPECT_EQ(budget.peak(), 28'800u);
    EXPECT_EQ(budget.held(), 0u);
}

TEST(PixelBudgetTest, ASlidePastThePerPictureBoundIsRefusedBeforeDecoding) {
    struct Case {
        const char* what;
        int width, height;
        int claimedWidth, claimedHeight;
        std::uint64_t perPicture;
        std::uint64_t kept; // 0: refused
        bool progressive = false;
    };
    const Case cases[] = {
        {"16:9, used as it is, within", 160, 90, 0, 0, 14'400, 14'400},
        {"16:9, used as it is, past", 160, 90, 0, 0, 14'399, 0},
        // 100 × 100 and its 178 × 100 crop are held together: 27,800 pixels.
        {"square with its crop, within", 100, 100, 0, 0, 27'800, 17'800},
        {"square, alone within, with its crop past", 100, 100, 0, 0, 20'000, 0},
        {"a few bytes claiming 3000 x 3000", 16, 16, 3000, 3000, 1'000'000, 0},
        // In several scans, decoding also holds the coefficients: within as one scan, past here.
        {"16:9 in several scans", 160, 90, 0, 0, 14'400, 0, true},
        {"square with its crop in several scans", 100, 100, 0, 0, 27'800, 0, true},
    };
    for (const auto& c : cases) {
        Slides s;
        s.add(c.progressive ? writeProgressive(s.folder, "p.jpg", c.width, c.height)
                            : writePicture(s.folder, "p.jpg", c.width, c.height, c.claimedWidth, c.claimedHeight));
        PixelBudget budget({c.perPicture, c.perPicture});
        PixelBudget::Hold hold(budget);
        if (c.kept == 0) {
            try {
                slideshow::ImageCropper::cropImage(s.show, 0, false, s.console, hold);
                ADD_FAILURE() << c.what << ": not refused";
            } catch (const RunStop& stopped) {
                EXPECT_EQ(stopped.kind(), RunStop::Kind::Checked) << c.what;
                EXPECT_NE(stopped.text().toUtf8().find("past the bound of " + std::to_string(c.perPicture)),
                          std::string::npos)
                    << stopped.text().toUtf8();
            }
            EXPECT_EQ(budget.peak(), 0u) << c.what;
        } else {
            slideshow::ImageCropper::cropImage(s.show, 0, false, s.console, hold);
            // What stays held is the picture the scaling decodes next.
            EXPECT_EQ(hold.pixels(), c.kept) << c.what;
            EXPECT_EQ(budget.peak(), c.perPicture) << c.what;
        }
    }
}

TEST(PixelBudgetTest, BoundsFromTheEnvironment) {
    struct Case {
        const char* picture;
        const char* budget;
        std::uint64_t perPicture, total;
    };
    PixelBudget::Bounds defaults;
    const Case cases[] = {
        {"1000", "5000", 1000, 5000},
        {"0", "-3", defaults.perPicture, defaults.total},
        {"12x", "", defaults.perPicture, defaults.total},
        // A budget below the per-picture bound is raised to it, so that any picture fits.
        {"1000", "10", 1000, 1000},
    };
    for (const auto& c : cases) {
        ::setenv("REELWRIGHT_PICTURE_PIXELS", c.picture, 1);
        ::setenv("REELWRIGHT_PIXEL_BUDGET", c.budget, 1);
        PixelBudget budget(PixelBudget::defaultBounds());
        ::unsetenv("REELWRIGHT_PICTURE_PIXELS");
        ::unsetenv("REELWRIGHT_PIXEL_BUDGET");
        EXPECT_EQ(budget.bounds().perPicture, c.perPicture) << c.picture;
        EXPECT_EQ(budget.bounds().total, c.total) << c.budget;
    }
}

} // namespace
} // namespace reelwright::helper
