/*
 * Exercises the functions that find, create, copy and remove folders under the user's data folder,
 * on real files in a temporary folder. The fixture directs XDG_DATA_HOME there, so the app's
 * folder is the application id directly beneath it. Functions that give a path return none on
 * failure, and whether a failure is also logged is part of what is checked. For that, a LogCapture
 * is opened after the setup and before the calls in question.
 */
#include "ApplicationCommon/FileHelpers.h"
#include "ApplicationCommon/SupportFolders.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using common::String;

namespace {

// Every test gets its own user data folder through XDG_DATA_HOME.
class SupportFoldersTest : public ::testing::Test {
protected:
    // Must stay the first member: the two below are initialised from its path, and as members are
    // destroyed in reverse order the folder outlives them.
    apptest::TempFolder temp;
    apptest::ScopedEnv dataHome{"XDG_DATA_HOME", temp.path().string()};
    fs::path appFolder = temp.path() / app::applicationId().toUtf8();

    // Puts the source beside the app's folder, not inside it, and gives it a nested level so that
    // a copy of only the top files would be noticed.
    fs::path makeSource() {
        fs::path source = temp.path() / "source";
        apptest::writeFile(source / "book.txt", "text");
        apptest::writeFile(source / "deeper" / "page.html", "<p>");
        return source;
    }
};

TEST_F(SupportFoldersTest, CreatesTheAppFolderOrADeeperSubfolderAndFindsItAgain) {
    // An empty name stands for the app's folder itself.
    auto root = app::getCreateSupportDirectory(u"");
    ASSERT_TRUE(root);
    EXPECT_EQ(*root, appFolder);
    EXPECT_TRUE(fs::is_directory(appFolder));

    // Neither "a" nor "b" exists yet, so the call has to create the folders on the way as well.
    auto nested = app::getCreateSupportDirectory(u"a/b");
    ASSERT_TRUE(nested);
    EXPECT_EQ(*nested, appFolder / "a" / "b");
    EXPECT_TRUE(fs::is_directory(appFolder / "a" / "b"));

    apptest::writeFile(*nested / "kept.txt", "x");
    auto again = app::getCreateSupportDirectory(u"a/b");
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *nested);
    EXPECT_TRUE(fs::exists(*nested / "kept.txt")) << "an existing folder is used as it is";
    // File system paths compare element by element, and a trailing slash adds an empty element, so
    // the function has to drop it for this to be equal.
    EXPECT_EQ(app::getCreateSupportDirectory(u"a/b/"), nested);
}

TEST_F(SupportFoldersTest, ExclusionFromBackupIsSetAtEveryCallAndHiddenFromListings) {
    auto folder = app::getCreateSupportDirectory(u"Audio", true);
    ASSERT_TRUE(folder);
    EXPECT_TRUE(app::isExcludedFromBackup(*folder));
    EXPECT_TRUE(fs::exists(*folder / "CACHEDIR.TAG"));

    // Removes the marker but keeps the folder, to show that the second call does not skip the flag
    // because the folder is already there.
    fs::remove(*folder / "CACHEDIR.TAG");
    ASSERT_FALSE(app::isExcludedFromBackup(*folder));
    ASSERT_TRUE(app::getCreateSupportDirectory(u"Audio", true));
    EXPECT_TRUE(app::isExcludedFromBackup(*folder)) << "the flag is set again for an existing folder";

    auto [names, error] = app::contentsOfDirectoryAtPath(String::fromUtf8(folder->string()));
    ASSERT_TRUE(names);
    EXPECT_TRUE(names->empty()) << "the marker stands for a flag of the folder, not an item";

    // Without the second argument a folder is not excluded.
    EXPECT_FALSE(app::isExcludedFromBackup(*app::getCreateSupportDirectory(u"History")));
}

// HOME has to be unset too, as it is the fallback for XDG_DATA_HOME. All four calls fail, but only
// one line appears in total, so looking up, testing and copying stay silent here.
TEST_F(SupportFoldersTest, NoDataFolderGivesNoneAndOneLogLine) {
    apptest::ScopedEnv noDataHome("XDG_DATA_HOME", std::nullopt);
    apptest::ScopedEnv noHome("HOME", std::nullopt);
    apptest::LogCapture log;
    EXPECT_FALSE(app::getCreateSupportDirectory(u"Audio"));
    EXPECT_FALSE(app::getSupportSubdirectoryUrl(u"Audio"));
    EXPECT_FALSE(app::supportDirectoryExists(u"Audio"));
    EXPECT_FALSE(app::copyDirectoryToSupport(u"Audio", nullptr, makeSource()));
    // An assertion, because the next check reads the first line and would run past an empty list.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("Error on application Support DirectoryNo path found for directory in domain."),
              std::string::npos);
}

// A relative data home is passed over, and the path is built from HOME with .local/share instead.
TEST_F(SupportFoldersTest, ARelativeDataHomeIsIgnoredInFavourOfHome) {
    apptest::ScopedEnv relative("XDG_DATA_HOME", std::string("relative/share"));
    apptest::ScopedEnv home("HOME", temp.path().string());
    auto folder = app::getSupportSubdirectoryUrl(u"Data");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, temp.path() / ".local" / "share" / app::applicationId().toUtf8() / "Data");
}

TEST_F(SupportFoldersTest, NamesThatWouldLeaveTheAppFolderAreRefused) {
    // The second name enters "a" and then climbs twice, ending beside the app's folder, so a check
    // of the first element alone would miss it. The backslash is refused even though it may be
    // part of a file name on Linux.
    for (const char16_t* name : {u"../escape", u"a/../../escape", u"/etc", u"a\\b"}) {
        // A fresh capture for each name, so that the count of one line applies to that name alone.
        apptest::LogCapture log;
        EXPECT_FALSE(app::getCreateSupportDirectory(name)) << String(name);
        ASSERT_EQ(log.lines().size(), 1u) << String(name);
        EXPECT_NE(log.lines()[0].find("Error on application Support Directory"), std::string::npos);
        EXPECT_FALSE(app::getSupportSubdirectoryUrl(name)) << String(name);
    }
    // The bundle id has to be a single folder name as well, since it also becomes part of the
    // path.
    EXPECT_FALSE(app::getSupportSubdirectoryUrl(u"Audio", u"other/id"));
    EXPECT_FALSE(app::getSupportSubdirectoryUrl(u"Audio", u".."));
    EXPECT_FALSE(fs::exists(temp.path() / "escape"));
    // Looks one level higher too, in case a name climbed further than expected.
    EXPECT_FALSE(fs::exists(temp.path().parent_path() / "escape"));
}

TEST_F(SupportFoldersTest, AFileInTheWayGivesNoneAndIsLogged) {
    apptest::writeFile(appFolder / "Video", "not a folder");
    apptest::LogCapture log;
    EXPECT_FALSE(app::getCreateSupportDirectory(u"Video"));
    EXPECT_EQ(log.count("Error on application Support Directory"), 1);
    // Existence does not mean usable: the same name gave no folder two lines earlier.
    EXPECT_TRUE(app::supportDirectoryExists(u"Video")) << "any item counts as existing";
}

// Looking up a path only computes it, so the caller cannot take a returned path as proof that the
// folder exists.
TEST_F(SupportFoldersTest, AnotherBundleIdNamesItsOwnFolder) {
    auto folder = app::getSupportSubdirectoryUrl(u"Audio", u"org.example.other");
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, temp.path() / "org.example.other" / "Audio");
    EXPECT_FALSE(fs::exists(*folder)) << "nothing is created";
    EXPECT_FALSE(app::supportDirectoryExists(u"Audio", u"org.example.other"));
}

// The copy is refused when the target exists, and a missing source must not leave an empty target,
// which would block the next attempt. Neither failure writes to the log, so callers have to look
// at the result.
TEST_F(SupportFoldersTest, CopyMakesAFullCopyButNeverOverwrites) {
    fs::path source = makeSource();
    apptest::LogCapture log;
    auto copy = app::copyDirectoryToSupport(u"testassets", nullptr, source);
    ASSERT_TRUE(copy);
    EXPECT_EQ(*copy, appFolder / "testassets");
    EXPECT_TRUE(fs::exists(*copy / "deeper" / "page.html"));

    EXPECT_FALSE(app::copyDirectoryToSupport(u"testassets", nullptr, source)) << "the target exists";
    EXPECT_FALSE(app::copyDirectoryToSupport(u"other", nullptr, temp.path() / "missing"));
    EXPECT_FALSE(fs::exists(appFolder / "other")) << "a failed copy leaves nothing behind";
    EXPECT_TRUE(log.lines().empty()) << "a failed copy is not logged";
}

TEST_F(SupportFoldersTest, RemoveAndCopyReplacesTheWholeOldFolder) {
    fs::path source = makeSource();
    // The file is not in the source, so it would survive if the new files were merely copied over
    // the old folder.
    apptest::writeFile(appFolder / "testassets" / "stale.txt", "old");
    auto copy = app::removeAndCopyDirectoryToSupport(u"testassets", nullptr, source);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(fs::exists(*copy / "stale.txt"));
    EXPECT_TRUE(fs::exists(*copy / "book.txt"));
    // No renamed leftovers next to the fresh copy.
    int items = 0;
    // The source lies outside this folder, so the one item allowed is the fresh copy itself.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(appFolder)) ++items;
    EXPECT_EQ(items, 1);
}

TEST_F(SupportFoldersTest, AFailedRemovalKeepsTheOldFolderWholeAndCopiesNothing) {
    fs::path source = makeSource();
    apptest::writeFile(appFolder / "testassets" / "a.txt", "old a");
    apptest::writeFile(appFolder / "testassets" / "z.txt", "old z");
    // Locked only after the files are written. An immutable folder refuses changes to its own
    // entries, but files further down could still be deleted, so removing them one by one would
    // lose a.txt and z.txt before failing. Both must still be there.
    apptest::ScopedImmutable locked(appFolder);
    // Setting the flag can fail, for example for lack of rights or support in the file system; the
    // test is then skipped, not failed.
    if (!locked.ok()) GTEST_SKIP() << "cannot make a folder immutable here";
    apptest::LogCapture log;
    EXPECT_FALSE(app::removeAndCopyDirectoryToSupport(u"testassets", nullptr, source));
    EXPECT_TRUE(fs::exists(appFolder / "testassets" / "a.txt"));
    EXPECT_TRUE(fs::exists(appFolder / "testassets" / "z.txt"));
    // The copy must not run after a failed removal, or old and new files would be mixed.
    EXPECT_FALSE(fs::exists(appFolder / "testassets" / "book.txt"));
    EXPECT_EQ(log.count("Failed to remove " + (appFolder / "testassets").string() + "(Error: "), 1);
}

TEST_F(SupportFoldersTest, RemoveDirectoryRemovesEverythingAndLogsAFailure) {
    apptest::writeFile(appFolder / "Annotations" / "Gen" / "1.txt", "note");
    app::removeDirectory(u"Annotations");
    EXPECT_FALSE(fs::exists(appFolder / "Annotations"));
    app::removeDirectory(u"Annotations"); // nothing there: nothing happens

    apptest::writeFile(appFolder / "History" / "history.xml", "<h/>");
    // Here the file is locked and not its folder: it cannot be deleted, so the folder around it
    // cannot be removed either.
    apptest::ScopedImmutable locked(appFolder / "History" / "history.xml");
    if (!locked.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    apptest::LogCapture log;
    app::removeDirectory(u"History");
    // removeDirectory returns nothing, so the log line is the sign of the failure checked here.
    EXPECT_EQ(log.count("Failed to remove " + (appFolder / "History").string() + "(Error: "), 1);
}

} // namespace
