// The verse-of-the-day picture as the contents pages get it: nothing while the last build
// failed or without a picture, a one-line JPEG data URI of the picture's size otherwise, and a
// whole picture even while the picture is replaced on another thread.
#include "../support/TempDataHome.h"

#include "colors/ImageFile.h"
#include "contents/Contents.h"
#include "contents/ContentsCallback.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using app::ContentsCallback;

std::vector<std::uint8_t> jpegOfSize(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 200);
    auto jpeg = app::ImageFile::encodeJpeg(platform::Image(width, height, rgba), ContentsCallback::JpegQuality);
    return jpeg.value_or(std::vector<std::uint8_t>{});
}

/// The size of the picture a data URI carries; none when it carries none.
std::optional<std::pair<int, int>> pictureSizeOf(const common::String& uri, const std::filesystem::path& scratch) {
    const std::string text = uri.toUtf8();
    const std::string prefix = "data:image/jpeg;base64,";
    if (text.rfind(prefix, 0) != 0) return std::nullopt;
    gsize size = 0;
    guchar* bytes = g_base64_decode(text.c_str() + prefix.size(), &size);
    std::ofstream(scratch, std::ios::binary).write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
    g_free(bytes);
    auto picture = app::ImageFile::read(scratch);
    if (!picture) return std::nullopt;
    return std::make_pair(picture->width(), picture->height());
}

class ContentsCallbackTest : public ::testing::Test {
protected:
    void SetUp() override { app::Contents::resetSharedInstance(); }
    void TearDown() override { app::Contents::resetSharedInstance(); }
    TempDataHome home;
    ContentsCallback callback;
};

TEST_F(ContentsCallbackTest, ThePictureIsGivenOnlyAfterASuccessfulBuild) {
    const auto file = ContentsCallback::getVerseOfDayImageUrl();
    ASSERT_TRUE(file);
    EXPECT_TRUE(std::filesystem::is_directory(file->parent_path())) << "asking for the place makes the folder";
    EXPECT_FALSE(std::filesystem::exists(*file)) << "but never the file";
    EXPECT_EQ(file->filename(), "verseOfDayImage.jpg");
    EXPECT_EQ(file->parent_path().filename(), "vod");
    EXPECT_EQ(callback.getShareIconColor(), u"#FFFFFF");

    app::Contents::sharedInstance()->setVerseOfDayResult(true, u"John 3:16");
    EXPECT_EQ(callback.getImageDataUri(), u"") << "no file";
    ASSERT_TRUE(ContentsCallback::replaceVerseOfDayImage(jpegOfSize(40, 30)));
    const common::String uri = callback.getImageDataUri();
    EXPECT_EQ(uri.toUtf8().find('\n'), std::string::npos);
    EXPECT_EQ(pictureSizeOf(uri, home.path / "decoded.jpg"), std::make_pair(40, 30));
    EXPECT_EQ(callback.getReferenceText(), u"John 3:16");

    // A previous picture stays in the folder, but the last build failed.
    app::Contents::sharedInstance()->setVerseOfDayResult(false, u"Romans 8:28");
    EXPECT_EQ(callback.getImageDataUri(), u"");
    EXPECT_EQ(callback.getReferenceText(), u"");

    app::Contents::sharedInstance()->setVerseOfDayResult(true, u"Romans 8:28");
    std::ofstream(*file) << "not a picture";
    EXPECT_EQ(callback.getImageDataUri(), u"");
    EXPECT_EQ(callback.getReferenceText(), u"Romans 8:28");
}

TEST_F(ContentsCallbackTest, APictureReplacedWhileItIsReadIsReadWhole) {
    app::Contents::sharedInstance()->setVerseOfDayResult(true, u"Psalm 23");
    const auto wide = jpegOfSize(64, 16);
    const auto tall = jpegOfSize(16, 64);
    ASSERT_TRUE(ContentsCallback::replaceVerseOfDayImage(wide));
    std::atomic<bool> done{false};
    std::atomic<int> read{0};
    std::atomic<int> broken{0};
    std::thread writer([&] {
        for (int i = 0; i < 60; ++i) ContentsCallback::replaceVerseOfDayImage(i % 2 ? wide : tall);
        done = true;
    });
    const auto scratch = home.path / "read.jpg";
    while (!done || read == 0) {
        auto size = pictureSizeOf(callback.getImageDataUri(), scratch);
        ++read;
        if (!size || (*size != std::make_pair(64, 16) && *size != std::make_pair(16, 64))) ++broken;
    }
    writer.join();
    EXPECT_EQ(broken, 0) << "of " << read << " reads";
}

}  // namespace
