// The player's copies of packaged chapter audio (a file that is not MP3 is played from a copy in
// the audio folder) when two programs run over one data folder: each plays its own copy.

#include "../support/TempDataHome.h"

#include "audio/AudioManager.h"
#include "audio/Player.h"
#include "context/Vedodurod.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string contentOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The playable copy of a packaged file, made as the player makes it for a chapter.
app::Player::FileUrl copyToPlay(const common::String& packaged) {
    const auto url = app::AudioManager::getStaticAudioUrl(packaged, packaged, u"current.", false);
    if (!url) return std::nullopt;
    return app::Player::getLinkFileUrl(*url, packaged, u"current.");
}

class PlayerCopyProgramsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSavedAssets = app::runtimeAssetsUrl();
        const auto assets = home.path / "assets";
        std::filesystem::create_directories(assets);
        std::ofstream(assets / "JON_4.ogg", std::ios::binary) << "chapter four of this program";
        std::ofstream(assets / "JON_2.ogg", std::ios::binary) << "chapter two of the other program";
        app::runtimeAssetsUrl() = assets;
    }
    void TearDown() override { app::runtimeAssetsUrl() = mSavedAssets; }

    TempDataHome home;

private:
    std::optional<std::filesystem::path> mSavedAssets;
};

TEST_F(PlayerCopyProgramsTest, AnotherProgramPlayingAChapterLeavesThisProgramsCopyAlone) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    // The other program starts before this one has made its copy: it holds nothing of this one's.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char signal = 0;
        const bool told = ::read(go[0], &signal, 1) == 1;
        ::_exit(told && copyToPlay(u"JON_2.ogg") ? 0 : 1);
    }
    const auto mine = copyToPlay(u"JON_4.ogg");
    ASSERT_EQ(::write(go[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(go[0]);
    ::close(go[1]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the other program made no copy";
    ASSERT_TRUE(mine);
    EXPECT_EQ(mine->filename(), "current.ogg") << "a program alone keeps the copy's name";
    EXPECT_EQ(contentOf(*mine), "chapter four of this program") << "the other program's chapter replaced this one's";
}

}  // namespace
