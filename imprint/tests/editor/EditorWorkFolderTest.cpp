// The editor's folder for its page and the picture it shares is its own: never a folder that
// stood at a name another user could guess and make first (or a link to one), readable by no
// one else, fresh for every process, made anew once removed, and a reason when it cannot be made.
#include "../support/ScratchFolder.h"

#include "imprint/editor/EditorWorkFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using imprint::EditorWorkFolder;

/// The name a folder keyed by the process id alone would have: anyone can make it first.
fs::path guessable(const fs::path& parent) { return parent / ("imprint-editor-" + std::to_string(::getpid())); }

/// A folder of this user's alone; a fresh one holds nothing yet.
void expectPrivate(const fs::path& folder, bool fresh = true) {
    struct stat info {};
    ASSERT_EQ(::lstat(folder.c_str(), &info), 0) << folder;
    EXPECT_TRUE(S_ISDIR(info.st_mode)) << folder << " is a folder itself, not a link";
    EXPECT_EQ(info.st_mode & 07777, 0700u) << folder;
    EXPECT_EQ(info.st_uid, ::getuid()) << folder;
    if (fresh) {
        EXPECT_TRUE(fs::is_empty(folder)) << folder;
    }
}

TEST(EditorWorkFolderTest, AFolderMadeFirstAtAGuessableNameIsNeverTaken) {
    struct Case {
        const char* name;
        bool asLink;  // the guessable name a link to another folder, else an open folder
    };
    for (const Case& c : {Case{"an open folder", false}, Case{"a link to another folder", true}}) {
        SCOPED_TRACE(c.name);
        imprinttest::ScratchFolder parent("imprint-work");
        imprinttest::ScratchFolder elsewhere("imprint-elsewhere");
        ASSERT_TRUE(parent.made() && elsewhere.made());
        const fs::path planted = c.asLink ? elsewhere.path : guessable(parent.path);
        if (c.asLink) {
            fs::create_directory_symlink(elsewhere.path, guessable(parent.path));
        } else {
            fs::create_directory(planted);
        }
        fs::permissions(planted, fs::perms::all);
        std::ofstream(planted / "composite.html") << "a page of someone else's";

        const auto made = EditorWorkFolder::make(parent.path);
        const auto* folder = std::get_if<fs::path>(&made);
        ASSERT_TRUE(folder) << std::get<std::string>(made);
        EXPECT_EQ(folder->parent_path(), parent.path);
        EXPECT_FALSE(fs::equivalent(*folder, planted)) << *folder;
        expectPrivate(*folder);
        std::ifstream in(planted / "composite.html");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a page of someone else's");
    }
}

TEST(EditorWorkFolderTest, EachMakingIsFreshAndTheProcessKeepsItsOwn) {
    imprinttest::ScratchFolder parent("imprint-work");
    ASSERT_TRUE(parent.made());
    const auto first = EditorWorkFolder::make(parent.path);
    const auto second = EditorWorkFolder::make(parent.path);
    ASSERT_TRUE(std::holds_alternative<fs::path>(first) && std::holds_alternative<fs::path>(second));
    EXPECT_NE(std::get<fs::path>(first), std::get<fs::path>(second));

    const auto own = EditorWorkFolder::get();
    ASSERT_TRUE(std::holds_alternative<fs::path>(own)) << std::get<std::string>(own);
    const fs::path folder = std::get<fs::path>(own);
    EXPECT_EQ(folder.parent_path(), fs::temp_directory_path());
    // The editor's window tests in this program may have written its page into it already.
    expectPrivate(folder, false);
    const auto again = EditorWorkFolder::get();
    ASSERT_TRUE(std::holds_alternative<fs::path>(again));
    EXPECT_EQ(std::get<fs::path>(again), folder);

    // A folder removed meanwhile (by a cleaner of the temporary folder) is made anew.
    fs::remove_all(folder);
    const auto renewed = EditorWorkFolder::get();
    ASSERT_TRUE(std::holds_alternative<fs::path>(renewed)) << std::get<std::string>(renewed);
    expectPrivate(std::get<fs::path>(renewed));
}

TEST(EditorWorkFolderTest, AParentThatCannotHoldItGivesAReason) {
    imprinttest::ScratchFolder parent("imprint-work");
    ASSERT_TRUE(parent.made());
    std::ofstream(parent.path / "a file") << "not a folder";
    for (const fs::path& place : {parent.path / "missing", parent.path / "a file"}) {
        SCOPED_TRACE(place.string());
        const auto made = EditorWorkFolder::make(place);
        ASSERT_TRUE(std::holds_alternative<std::string>(made));
        EXPECT_NE(std::get<std::string>(made).find(place.string()), std::string::npos) << std::get<std::string>(made);
    }
}

}  // namespace
