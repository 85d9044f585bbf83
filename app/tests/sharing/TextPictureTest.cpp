// A phrase's picture made smaller until it fits its box, read back by tesseract: a word wider
// than the box at the largest size stays one word, and a long phrase keeps its last words.
#include "sharing/TextPicture.h"

#include "VideoProbe.h"
#include "../support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(TextPictureTest, TextTooLargeForTheBoxIsMadeSmallerNotBrokenOrCut) {
    if (!videoprobe::have("tesseract") || !videoprobe::have("ffmpeg")) GTEST_SKIP() << "tesseract or ffmpeg missing";
    testsupport::TempFolder folder("kav-text-picture");
    struct Case {
        const char* text;
        const char* first;
        const char* last;
    };
    const Case cases[] = {
        {"Mahershalalhashbazmahershalal", "mahershalalhashbazmahershalal", "mahershalalhashbazmahershalal"},
        {"Then the mariners were afraid, and every man cried to his god; and they threw the cargo that was in "
         "the ship into the sea, to lighten the ship. But Jonah had gone down into the innermost parts of the "
         "ship, and he was lying down, and was fast asleep.",
         "then the mariners", "fast asleep"},
    };
    for (const auto& c : cases) {
        const auto file = folder.path / "phrase.jpg";
        ASSERT_TRUE(app::TextPicture::save(common::String::fromUtf8(c.text), u"", file)) << c.text;
        const std::string read = videoprobe::ocr(file);
        EXPECT_EQ(read.rfind(c.first, 0), 0u) << read;
        EXPECT_NE(read.find(c.last), std::string::npos) << read;
        const auto corner = videoprobe::cornerColour(file);
        ASSERT_TRUE(corner);
        EXPECT_NEAR((*corner)[2], 0x7A, 6) << "the box's margin stays the background";
    }
}

}  // namespace
