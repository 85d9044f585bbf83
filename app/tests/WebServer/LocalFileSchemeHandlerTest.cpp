// The "localfile" addresses of downloaded videos: each names one file of the download folder;
// nothing else the page may write reaches a file.
#include "WebServer/LocalFileSchemeHandler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using app::LocalFileSchemeHandler;

// The download folder sits one level below a temporary root, which leaves room for a real file
// just outside it. The tests can then tell a refused address from one whose target is simply
// absent.
class LocalFileSchemeHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-localfile-XXXXXX").string();
        root = mkdtemp(pattern.data());
        folder = root / "Video";
        std::filesystem::create_directories(folder / "sub");
        // The space in the name means an address reaches this file only after percent-decoding.
        std::ofstream(folder / "C01_a b.mp4") << "video";
        std::ofstream(folder / "sub" / "inner.mp4") << "video";
        std::ofstream(root / "secret.mp4") << "not a download";
        std::filesystem::create_symlink(root / "secret.mp4", folder / "link.mp4");
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::filesystem::path root;
    std::filesystem::path folder;
};

TEST_F(LocalFileSchemeHandlerTest, OnlyAFileOfTheFolderIsAnswered) {
    // The expected path is canonical because the temporary directory may itself lie behind a
    // symbolic link.
    const auto file = std::filesystem::canonical(folder / "C01_a b.mp4");
    for (const char16_t* address : {u"localfile://C01_a%20b.mp4", u"localfile://C01_a%20b.mp4/", u"localfile://C01_a%20b.mp4?t=3#x"}) {
        EXPECT_EQ(LocalFileSchemeHandler::resolve(address, folder), file) << common::String(address).toUtf8();
    }
    // Several of these decode to something that exists: ..%2Fsecret.mp4 becomes ../secret.mp4, and
    // sub%2Finner.mp4 lies inside the folder but not directly in it. The others have a malformed
    // escape, an encoded NUL, an empty name, or a scheme that differs in name, case or slashes.
    for (const char16_t* address : {
             u"localfile://..%2Fsecret.mp4", u"localfile://%2E%2E", u"localfile://sub%2Finner.mp4",
             u"localfile://sub",                // a folder
             u"localfile://link.mp4",           // a link to a file outside
             u"localfile://missing.mp4", u"localfile://", u"localfile://%zz.mp4", u"localfile://a%00.mp4",
             u"file:///etc/hostname", u"LOCALFILE://C01_a%20b.mp4", u"localfile:C01_a%20b.mp4"}) {
        EXPECT_FALSE(LocalFileSchemeHandler::resolve(address, folder)) << common::String(address).toUtf8();
    }
    EXPECT_FALSE(LocalFileSchemeHandler::resolve(u"localfile://C01_a%20b.mp4", root / "none")) << "no folder";
}

TEST_F(LocalFileSchemeHandlerTest, TheFolderIsAskedForUntilFoundThenKept) {
    int asked = 0;
    bool available = false;
    // Counts how often the handler asks; it first has no folder to give, then the fixture's.
    LocalFileSchemeHandler handler([&]() -> std::optional<std::filesystem::path> {
        ++asked;
        if (!available) return std::nullopt;
        return folder;
    });
    EXPECT_FALSE(handler.fileFor(u"localfile://C01_a%20b.mp4")) << "no folder: the request fails";
    available = true;
    const auto file = std::filesystem::canonical(folder / "C01_a b.mp4");
    // The second question gets the folder. What follows the slash does not take part in naming the
    // file.
    EXPECT_EQ(handler.fileFor(u"localfile://C01_a%20b.mp4/other"), file);
    EXPECT_EQ(handler.fileFor(u"localfile://C01_a%20b.mp4"), file);
    EXPECT_FALSE(handler.fileFor(u"localfile://missing.mp4"));
    // One failed question and one answered: the later calls used the kept folder, and even the
    // missing file did not cause another question.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(handler.applicationSupportFolder, folder);
}

}  // namespace
