/*
 * Runs the file helpers on real temporary folders and checks what is left on disk, what comes back
 * and what is reported. Failures of cleaning and deleting are expected in the log and are read
 * through LogCapture, while those of the backup mark and the file size are expected on standard
 * output, so a test has to capture the right one. Two tests need a file that refuses deletion and
 * skip themselves where none can be made. The size formatting tests use no files but change ICU's
 * default locale, which their fixture puts back.
 */
#include "ApplicationCommon/FileHelpers.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>

namespace fs = std::filesystem;
using common::String;

namespace {

// The listing and size helpers take text where the others take a path. The conversion relies on
// the narrow form of the path being UTF-8.
String pathText(const fs::path& path) {
    return String::fromUtf8(path.string());
}

TEST(FileHelpersTest, CleanDirectoryEmptiesTheFolderAndKeepsIt) {
    apptest::TempFolder temp;
    apptest::writeFile(temp.path() / ".hidden", "h");
    apptest::writeFile(temp.path() / "file.txt", "f");
    apptest::writeFile(temp.path() / "sub" / "deep.txt", "d");
    apptest::LogCapture log;
    app::cleanDirectory(temp.path());
    EXPECT_TRUE(fs::is_directory(temp.path()));
    EXPECT_TRUE(fs::is_empty(temp.path()));
    // Cleaning a folder that is already empty must count as success, so this second call may not
    // add a log line.
    app::cleanDirectory(temp.path());
    EXPECT_TRUE(log.lines().empty()) << "an empty folder is cleaned without a word";
}

TEST(FileHelpersTest, CleanDirectoryStopsAtTheFirstFailure) {
    apptest::TempFolder temp;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) apptest::writeFile(temp.path() / name, name);
    // The locked file has one sibling before it and one after it by name. That a.txt goes and
    // c.txt stays holds only if the items are taken in name order, which plain directory iteration
    // doesn't promise.
    apptest::ScopedImmutable locked(temp.path() / "b.txt");
    if (!locked.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    apptest::LogCapture log;
    app::cleanDirectory(temp.path());
    EXPECT_FALSE(fs::exists(temp.path() / "a.txt"));
    EXPECT_TRUE(fs::exists(temp.path() / "b.txt"));
    EXPECT_TRUE(fs::exists(temp.path() / "c.txt")) << "items after the failure stay";
    EXPECT_EQ(log.count("Couldn't clean folder " + temp.path().string()), 1);
}

TEST(FileHelpersTest, CleanDirectoryKeepsTheBackupExclusionOfTheFolder) {
    apptest::TempFolder temp;
    // The mark belongs to the folder itself, so it would be lost if cleaning removed the folder
    // and made a new one instead of emptying it.
    ASSERT_TRUE(app::addSkipBackupAttributeToItemAtURL(temp.path()));
    apptest::writeFile(temp.path() / "page.html", "p");
    app::cleanDirectory(temp.path());
    EXPECT_FALSE(fs::exists(temp.path() / "page.html"));
    EXPECT_TRUE(app::isExcludedFromBackup(temp.path()));
}

TEST(FileHelpersTest, CleaningOrListingAMissingFolderReportsIt) {
    apptest::TempFolder temp;
    fs::path missing = temp.path() / "missing";
    apptest::LogCapture log;
    app::cleanDirectory(missing);
    EXPECT_EQ(log.count("Couldn't clean folder " + missing.string()), 1);

    // A failed listing gives no names and a filled error. The error is asserted first because the
    // next line dereferences it.
    auto [names, error] = app::contentsOfDirectoryAtPath(pathText(missing));
    EXPECT_FALSE(names);
    ASSERT_TRUE(error);
    EXPECT_FALSE(error->description.empty());
}

TEST(FileHelpersTest, ContentsListsNamesNotPathsWithHiddenOnes) {
    apptest::TempFolder temp;
    apptest::writeFile(temp.path() / "b.txt", "");
    apptest::writeFile(temp.path() / ".a", "");
    apptest::writeFile(temp.path() / "dir" / "inner.txt", "");
    auto [names, error] = app::contentsOfDirectoryAtPath(pathText(temp.path()));
    ASSERT_TRUE(names);
    EXPECT_FALSE(error);
    // The comparison is ordered, so the names must come back sorted. The absence of inner.txt
    // shows that subfolders are listed but not entered.
    EXPECT_EQ(*names, (common::StringList{u".a", u"b.txt", u"dir"}));
}

TEST(FileHelpersTest, DeleteIfPresentRemovesFilesAndFoldersAndLogsAFailure) {
    apptest::TempFolder temp;
    apptest::writeFile(temp.path() / "f.txt", "x");
    apptest::writeFile(temp.path() / "d" / "inner" / "g.txt", "y");
    app::deleteIfPresent(temp.path() / "f.txt");
    app::deleteIfPresent(temp.path() / "d");
    app::deleteIfPresent(temp.path() / "never-there");
    EXPECT_TRUE(fs::is_empty(temp.path()));

    apptest::writeFile(temp.path() / "kept.txt", "k");
    apptest::ScopedImmutable locked(temp.path() / "kept.txt");
    if (!locked.ok()) GTEST_SKIP() << "cannot make a file immutable here";
    apptest::LogCapture log;
    app::deleteIfPresent(temp.path() / "kept.txt");
    EXPECT_TRUE(fs::exists(temp.path() / "kept.txt"));
    // The searched text stops where the reason begins, since that wording comes from the system
    // and differs between platforms.
    EXPECT_EQ(log.count("Failed to remove " + (temp.path() / "kept.txt").string() + "(Error: "), 1);
}

TEST(FileHelpersTest, BackupExclusionOfAMissingItemFailsWithAPrintedLine) {
    apptest::TempFolder temp;
    // GoogleTest allows one capture of standard output at a time, so each capture has to be
    // fetched before the next one starts.
    testing::internal::CaptureStdout();
    EXPECT_FALSE(app::addSkipBackupAttributeToItemAtURL(temp.path() / "gone.mp3"));
    std::string out = testing::internal::GetCapturedStdout();
    // With a start position of 0, rfind can match only at the very beginning, which makes this a
    // "starts with" check. The line names the item by its last path component, not by its full
    // path.
    EXPECT_EQ(out.rfind("Error excluding gone.mp3 from backup ", 0), 0u) << out;
}

TEST(FileHelpersTest, BackupExclusionOfAFileUsesItsAttribute) {
    apptest::TempFolder temp;
    apptest::writeFile(temp.path() / "clip.mp3", "a");
    testing::internal::CaptureStdout();
    bool marked = app::addSkipBackupAttributeToItemAtURL(temp.path() / "clip.mp3");
    std::string out = testing::internal::GetCapturedStdout();
    // A file system without user attributes reports the failure; either way the answer is true.
    EXPECT_EQ(marked, app::isExcludedFromBackup(temp.path() / "clip.mp3"));
    // Success must be silent and failure must print something, so the result and the emptiness of
    // the output have to agree on every file system.
    EXPECT_EQ(marked, out.empty()) << out;
}

TEST(FileHelpersTest, FileSizeReadsRegularFilesAndGivesZeroOtherwise) {
    apptest::TempFolder temp;
    apptest::writeFile(temp.path() / "f.bin", std::string(1234, 'x'));
    EXPECT_EQ(app::fileSizeInBytes(pathText(temp.path() / "f.bin")), 1234);

    // A folder and a missing path both give 0. Only the printed line tells them apart: none for
    // the folder, an error for the missing path.
    testing::internal::CaptureStdout();
    EXPECT_EQ(app::fileSizeInBytes(pathText(temp.path())), 0) << "a folder has no file size";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

    testing::internal::CaptureStdout();
    EXPECT_EQ(app::fileSizeInBytes(pathText(temp.path() / "missing")), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("Error getting file size: ", 0), 0u) << out;
}

// Pins the default locale to en_US, because the expected texts depend on its decimal point and
// thousands comma. The default is shared by the whole process, so leaving it changed would alter
// the results of later tests.
class FormattedFileSizeTest : public ::testing::Test {
protected:
    void SetUp() override {
        mSaved = icu::Locale::getDefault();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mSaved, status);
    }

private:
    icu::Locale mSaved;
};

TEST_F(FormattedFileSizeTest, PicksTheLargestUnitWithItsFractionDigits) {
    struct Case {
        std::int64_t bytes;
        const char16_t* text;
    };
    // The fraction digits grow with the unit: none for KB, one for MB, two for GB. Halves round
    // up: 1'250'000 is 1.25 MB and becomes 1.3, where rounding half to even would give 1.2.
    // Anything above zero shows at least 1 KB, although 1 byte is 0.001 KB and would round to 0.
    // Past the last unit the number just keeps growing, so 1'500 TB gets a thousands separator.
    const Case cases[] = {
        {0, u"0 KB"},
        {1, u"1 KB"},                  // bytes are not a unit
        {999, u"1 KB"},
        {1'000, u"1 KB"},
        {1'499, u"1 KB"},
        {1'500, u"2 KB"},
        {999'000, u"999 KB"},
        {1'000'000, u"1 MB"},
        {1'200'000, u"1.2 MB"},
        {1'250'000, u"1.3 MB"},
        {2'000'000'000, u"2 GB"},     // trailing zeros dropped
        {1'234'567'890, u"1.23 GB"},
        {5'000'000'000'000, u"5 TB"},
        {1'500'000'000'000'000, u"1,500 TB"}, // no PB
    };
    for (const auto& c : cases) EXPECT_EQ(app::formattedFileSize(c.bytes), String(c.text)) << c.bytes;
}

TEST_F(FormattedFileSizeTest, WritesTheNumberInTheUsersLocale) {
    UErrorCode status = U_ZERO_ERROR;
    // The locale is changed after the fixture has set its own, so the formatter must read the
    // default at each call and not keep an earlier one. TearDown still restores the locale saved
    // before either change.
    icu::Locale::setDefault(icu::Locale("de_DE"), status);
    EXPECT_EQ(app::formattedFileSize(1'250'000), String(u"1,3 MB"));
    EXPECT_EQ(app::formattedFileSize(12'345'000), String(u"12,3 MB"));
}

} // namespace
