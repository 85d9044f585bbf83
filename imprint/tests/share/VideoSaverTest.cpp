// A made video kept in the reader's Videos folder: its own name or the next free one, never
// replacing a file of the reader's, and nothing left behind when the save fails.
#include "imprint/share/VideoSaver.h"

#include "../support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using imprint::VideoSaver;

// A folder that cannot be listed gives an empty set instead of throwing, so an empty answer alone
// does not prove that the folder exists.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) names.insert(entry.path().filename().string());
    return names;
}

class VideoSaverTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(made.made() && videos.made());
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before a test copies it.
        std::ofstream(made.path / "verse.mp4", std::ios::binary) << "made video bytes";
    }
    imprinttest::ScratchFolder made{"imprint-made"};
    imprinttest::ScratchFolder videos{"imprint-videos"};
};

// Numbering starts at 2 and goes on to the first free name: with the plain name and (2) taken the
// copy becomes (3), which the next save finds taken in turn and so uses (4).
TEST_F(VideoSaverTest, TakenNamesAreNumberedAndTheReadersFilesStayWhole) {
    std::ofstream(videos.path / "verse.mp4") << "the reader's own";
    std::ofstream(videos.path / "verse (2).mp4") << "another of theirs";
    const auto first = VideoSaver::saveInto(videos.path, made.path / "verse.mp4");
    // The text after the check is read only when the check fails, when the variant does hold the
    // reason.
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(first)) << std::get<std::string>(first);
    EXPECT_EQ(std::get<std::filesystem::path>(first), videos.path / "verse (3).mp4");
    const auto second = VideoSaver::saveInto(videos.path, made.path / "verse.mp4");
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(second));
    EXPECT_EQ(std::get<std::filesystem::path>(second), videos.path / "verse (4).mp4");
    EXPECT_EQ(videos.read("verse.mp4"), "the reader's own");
    EXPECT_EQ(videos.read("verse (2).mp4"), "another of theirs");
    EXPECT_EQ(videos.read("verse (3).mp4"), "made video bytes");
    // Comparing the whole listing catches a leftover under any name, not just an expected one.
    EXPECT_EQ(namesIn(videos.path), (std::set<std::string>{"verse.mp4", "verse (2).mp4", "verse (3).mp4", "verse (4).mp4"}))
        << "no partial copy is left";
    EXPECT_TRUE(std::filesystem::exists(made.path / "verse.mp4")) << "the host's file is copied, not moved";
}

TEST_F(VideoSaverTest, AMissingFolderIsMadeAndFailuresLeaveNothing) {
    // Both levels are missing, so the save has to make the parent as well.
    const auto nested = videos.path / "Videos" / "Verses";
    const auto saved = VideoSaver::saveInto(nested, made.path / "verse.mp4");
    ASSERT_TRUE(std::holds_alternative<std::filesystem::path>(saved)) << std::get<std::string>(saved);
    EXPECT_EQ(std::get<std::filesystem::path>(saved), nested / "verse.mp4");

    std::ofstream(videos.path / "a-file") << "x";
    std::filesystem::create_directory(videos.path / "locked");
    ::chmod((videos.path / "locked").c_str(), 0500);
    // Root may write despite the mode 0500, so the locked case would not fail for it and is
    // skipped.
    const bool privileged = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::filesystem::path folder;
        std::filesystem::path video;
    };
    // The first two cases share the folder "out", which must still be missing afterwards: the
    // video has to be checked before any folder is made.
    const Case cases[] = {
        {"the made video is gone", videos.path / "out", made.path / "gone.mp4"},
        {"the video is a folder", videos.path / "out", made.path},
        {"the folder is a file", videos.path / "a-file" / "inside", made.path / "verse.mp4"},
        {"the folder cannot be written", videos.path / "locked", made.path / "verse.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (privileged && std::string(c.name) == "the folder cannot be written") continue;
        const auto result = VideoSaver::saveInto(c.folder, c.video);
        ASSERT_TRUE(std::holds_alternative<std::string>(result));
        EXPECT_FALSE(std::get<std::string>(result).empty());
    }
    EXPECT_FALSE(std::filesystem::exists(videos.path / "out")) << "a missing video makes no folder";
    // Mode 0500 still allows listing, so an empty set here does mean that nothing was written.
    EXPECT_TRUE(namesIn(videos.path / "locked").empty());
    ::chmod((videos.path / "locked").c_str(), 0700);
}

}  // namespace
