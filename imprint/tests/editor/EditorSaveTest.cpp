// The editor's save writes the picture as a PNG in place of an older file: a picture that
// cannot be encoded, or a place that cannot take a file, gives a reason and leaves what was
// there whole; a good save reads back with the same pixels.
#include "../support/ScratchFolder.h"

#include "imprint/editor/IMRCustomizeViewController.h"
#include "imprint/picture/PictureFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

using imprint::IMRCustomizeViewController;

platform::Image square(std::uint8_t red) {
    std::vector<std::uint8_t> pixels(std::size_t(8) * 8 * 4, 255);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = red;
    return platform::Image(8, 8, pixels);
}

TEST(EditorSaveTest, AFailedSaveLeavesTheOlderFileWholeAndAGoodOneReadsBack) {
    imprinttest::ScratchFolder folder("imprint-save");
    ASSERT_TRUE(folder.made());
    const auto older = folder.path / "verse.png";
    ASSERT_FALSE(IMRCustomizeViewController::writePng(square(10), older.string()));
    const std::string olderBytes = folder.read("verse.png");
    ASSERT_FALSE(olderBytes.empty());

    // A picture without pixels cannot be encoded: the older file stays as it was.
    const auto empty = IMRCustomizeViewController::writePng(platform::Image(0, 0), older.string());
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->isEmpty());
    EXPECT_EQ(folder.read("verse.png"), olderBytes);

    // A folder in the file's place cannot be replaced: it stays, with what it holds.
    std::filesystem::create_directory(folder.path / "taken.png");
    std::ofstream(folder.path / "taken.png" / "inside.txt") << "kept";
    EXPECT_TRUE(IMRCustomizeViewController::writePng(square(20), (folder.path / "taken.png").string()));
    EXPECT_EQ(folder.read("taken.png/inside.txt"), "kept");

    // A good save replaces the older file whole; its pixels read back.
    ASSERT_FALSE(IMRCustomizeViewController::writePng(square(200), older.string()));
    auto read = imprint::PictureFile::read(older);
    auto* picture = std::get_if<std::shared_ptr<platform::Image>>(&read);
    ASSERT_TRUE(picture && *picture);
    EXPECT_EQ((*picture)->rgba(), square(200).rgba());
    for (const auto& entry : std::filesystem::directory_iterator(folder.path)) {
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temporary file is left: " << entry.path();
    }
}

}  // namespace
