/*
 * Checks how page text reaches a web view and the small text and log helpers beside it. An
 * ordinary app loads the text directly with its base, whereas a container app first writes it to a
 * page file, loads that file and returns its name for later deletion. Which way is taken depends
 * on a flag in a shared object, so the fixture puts it back after each test. The tests compare the
 * fake view's recorded loads with the files in a temporary data home, including the cases where no
 * folder can be made or a write fails.
 */
#include "ApplicationCommon/SupportFolders.h"
#include "container/ContainerAppSupport.h"
#include "../support/LogLines.h"
#include "interfaces/PageLoading.h"
#include "../support/TempDataHome.h"
#include "platform/web/FakeWebView.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace app {
namespace {

// Binary mode keeps the bytes as written, so the comparison with the UTF-8 text is exact. A file
// that cannot be opened gives an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The folder's entries, less the backup-exclusion tag the support folder keeps there.
std::vector<std::string> filesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // With an error code the iterator does not throw, and a folder that cannot be read gives no
    // names. An empty result therefore does not prove that the folder exists, and the tests assert
    // that first.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.path().filename() != "CACHEDIR.TAG") names.push_back(entry.path().filename().string());
    }
    return names;
}

class PageLoadingTest : public testing::Test {
protected:
    // The flag belongs to a shared object that outlives the test; left on, it would turn later
    // tests into container app tests.
    void TearDown() override { ContainerAppSupport::sharedInstance().setContainerApp(false); }

    void makeContainerApp() { ContainerAppSupport::sharedInstance().setContainerApp(true); }

    TempDataHome home;
    platform::FakeWebView view;
};

TEST_F(PageLoadingTest, WithoutAWebViewNothingHappensInEitherKindOfApp) {
    for (bool container : {false, true}) {
        ContainerAppSupport::sharedInstance().setContainerApp(container);
        // The empty name means that no page file was made, and the folder check below confirms it
        // for both kinds of app.
        EXPECT_EQ(loadHtmlString(u"<p>x</p>", u"file:///base/", nullptr), u"");
    }
    std::optional<std::filesystem::path> folder = pageFileFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(filesIn(*folder).empty());
}

TEST_F(PageLoadingTest, OrdinaryAppLoadsTheTextWithItsBase) {
    // Nothing was written, so there is no name to delete later and an empty one comes back.
    EXPECT_EQ(loadHtmlString(u"<p>page</p>", u"file:///assets/", &view), u"");
    ASSERT_EQ(view.loads().size(), 1u);
    EXPECT_EQ(view.loads()[0].kind, platform::FakeWebView::Load::Kind::Html);
    EXPECT_EQ(view.loads()[0].content, u"<p>page</p>");
    EXPECT_EQ(view.loads()[0].location, u"file:///assets/");
    std::optional<std::filesystem::path> folder = pageFileFolder();
    ASSERT_TRUE(folder);
    EXPECT_TRUE(filesIn(*folder).empty());
}

TEST_F(PageLoadingTest, ContainerAppWritesAPageFileAndLoadsItWithItsFolder) {
    makeContainerApp();
    // One character takes two bytes in UTF-8 and the other four, and the latter is a surrogate
    // pair in UTF-16, so a conversion by single units would show in the file.
    const common::String html(u"<p>caf\u00e9 \U0001F600</p>");
    common::String name = loadHtmlString(html, u"file:///ignored/", &view);
    EXPECT_TRUE(isPageFileName(name)) << name;
    std::optional<std::filesystem::path> folder = pageFileFolder();
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, home.path / applicationId().toUtf8() / "AppAssets" / "assets") << "support folder layout";
    EXPECT_EQ(readFile(*folder / name.toUtf8()), html.toUtf8());
    // Nothing but the page is left beside it (no temporary file of the atomic write).
    EXPECT_EQ(filesIn(*folder), std::vector<std::string>{name.toUtf8()});
    ASSERT_EQ(view.loads().size(), 1u);
    EXPECT_EQ(view.loads()[0].kind, platform::FakeWebView::Load::Kind::File);
    // For a file load, content is the path of the file and location is its folder; the base passed
    // in is not used.
    EXPECT_EQ(view.loads()[0].content, common::String::fromUtf8((*folder / name.toUtf8()).string()));
    EXPECT_EQ(view.loads()[0].location, common::String::fromUtf8(folder->string()));

    // Two pages loaded at once get different files; deleting one leaves the other.
    common::String second = loadHtmlString(u"<p>2</p>", u"", &view);
    EXPECT_NE(second, name);
    deleteHtmlFile(name);
    EXPECT_EQ(filesIn(*folder), std::vector<std::string>{second.toUtf8()});
}

TEST_F(PageLoadingTest, DeleteIgnoresEmptyNamesOrdinaryAppsAndRefusesForeignNames) {
    makeContainerApp();
    common::String name = loadHtmlString(u"<p/>", u"", &view);
    std::optional<std::filesystem::path> folder = pageFileFolder();
    ASSERT_TRUE(folder);
    std::ofstream(*folder / "book.css") << "p{}";
    // Placed exactly where "../../../secret.html" leads from the page folder: up past assets,
    // AppAssets and the application's folder to the data home. A deletion that followed the path
    // would really remove it.
    std::ofstream(home.path / "secret.html") << "x";

    LogLines log;
    // An empty or null name is dropped without a log line, so the six refusals counted below are
    // just the six foreign names.
    deleteHtmlFile(u"");
    deleteHtmlFile(nullptr);
    // One of these begins with a complete page file name, so matching only the start would let it
    // through. Two others are near misses: seven characters after "CA", and ".htm".
    for (const char16_t* foreign : {u"book.css", u"../../../secret.html", u"CA12345678.html/../book.css",
                                    u"/etc/passwd", u"CA1234567.html", u"CA12345678.htm"}) {
        deleteHtmlFile(foreign);
    }
    EXPECT_EQ(log.count("refused a name that is not a page file"), 6);
    EXPECT_TRUE(std::filesystem::exists(*folder / "book.css"));
    EXPECT_TRUE(std::filesystem::exists(home.path / "secret.html"));

    ContainerAppSupport::sharedInstance().setContainerApp(false);
    deleteHtmlFile(name);  // an ordinary app does nothing
    EXPECT_TRUE(std::filesystem::exists(*folder / name.toUtf8()));

    makeContainerApp();
    deleteHtmlFile(name);
    EXPECT_FALSE(std::filesystem::exists(*folder / name.toUtf8()));
    // The earlier deletion succeeded silently; deleting a file that is no longer there is logged
    // as an error but does not throw.
    deleteHtmlFile(name);  // already gone
    EXPECT_EQ(log.count("deleteHtmlFile: Error deleting " + name.toUtf8()), 1);
}

TEST_F(PageLoadingTest, WithoutAFolderNothingIsLoadedButTheNameComesBack) {
    makeContainerApp();
    // A file where the app's support folder should be: no folder can be made.
    std::filesystem::create_directories(home.path);
    // The stream is a temporary, so the file is closed at once. As a plain file bears the name of
    // the application's folder, the levels below it cannot be created.
    std::ofstream(home.path / applicationId().toUtf8()) << "in the way";
    LogLines log;
    common::String name = loadHtmlString(u"<p/>", u"", &view);
    EXPECT_TRUE(isPageFileName(name));
    EXPECT_TRUE(view.loads().empty());
    // No write was attempted, so no write error is logged. This is what tells the case apart from
    // a failed write, as both return a name and load nothing.
    EXPECT_FALSE(log.anyContains("writeHTMLString"));
}

TEST_F(PageLoadingTest, AFailedWriteIsLoggedLoadsNothingAndStillNamesTheFile) {
    makeContainerApp();
    std::optional<std::filesystem::path> folder = pageFileFolder();
    ASSERT_TRUE(folder);
    // Read and execute still allow the folder to be listed and entered, but no file can be created
    // in it.
    std::filesystem::permissions(*folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    {
        // A user such as root is not bound by the permission bits, so an actual attempt to create
        // a file is the test. The rights are given back before skipping, or the folder would stay
        // restricted.
        std::ofstream probe(*folder / "probe");
        if (probe) {
            std::filesystem::permissions(*folder, std::filesystem::perms::owner_all);
            GTEST_SKIP() << "the folder stays writable for this user (root): no write can fail here";
        }
    }
    LogLines log;
    common::String name = loadHtmlString(u"<p/>", u"", &view);
    // Given back before the checks, so that a failing one cannot leave the folder without write
    // permission.
    std::filesystem::permissions(*folder, std::filesystem::perms::owner_all);
    EXPECT_TRUE(isPageFileName(name));
    EXPECT_TRUE(view.loads().empty());
    EXPECT_EQ(log.count("writeHTMLString: Error creating " + name.toUtf8()), 1);
    EXPECT_TRUE(filesIn(*folder).empty());
}

TEST_F(PageLoadingTest, StalePageFilesAreRemovedAndOtherFilesKept) {
    std::optional<std::filesystem::path> folder = pageFileFolder();
    ASSERT_TRUE(folder);
    for (const char* stale : {"CAabcdEFGH.html", "CA00000000.html"}) std::ofstream(*folder / stale) << "old";
    // Each name breaks the form in one way: too few characters, another extension, no "CA", or
    // something after ".html".
    for (const char* kept : {"CAshort.html", "CAabcdEFGH.htm", "chapter.html", "CAabcdEFGH.html.bak"})
        std::ofstream(*folder / kept) << "keep";
    // Its name has the right form, but it is a folder, and only files are removed.
    std::filesystem::create_directory(*folder / "CAfolder01.html");
    // The container flag is off here: unlike deleteHtmlFile, the clean-up works in an ordinary app
    // too. It returns the number of files removed.
    EXPECT_EQ(removeStaleHtmlFiles(), 2);
    // Asked for directly, because filesIn leaves this name out of its list.
    EXPECT_TRUE(std::filesystem::exists(*folder / "CACHEDIR.TAG"));
    std::vector<std::string> left = filesIn(*folder);
    // Directory order is unspecified, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"CAabcdEFGH.htm", "CAabcdEFGH.html.bak", "CAfolder01.html", "CAshort.html",
                                              "chapter.html"}));
}

TEST(PageFileNameTest, AcceptsOnlyTheGeneratedForm) {
    EXPECT_TRUE(isPageFileName(u"CAaZ09bY81.html"));
    // The prefix and the extension are case-sensitive, and an accented letter or a slash is not
    // among the eight characters allowed. The last name is as long as a proper one, 15 characters,
    // so checking the length alone would accept it.
    for (const char16_t* name : {u"", u"ca12345678.html", u"CA1234567\u00e9.html", u"CA1234/678.html",
                                 u"CA12345678.HTML", u"XCA1234567.html"})
        EXPECT_FALSE(isPageFileName(name)) << common::String(name);
    EXPECT_FALSE(isPageFileName(nullptr));
}

TEST(ExtractFirstNumberTest, FirstRunOfDigits) {
    struct Case {
        const char16_t* text;
        std::int64_t number;
    };
    // Only the first run of digits counts and a sign is not part of it, so "-5" gives 5. A result
    // of 0 can mean no digits, a run that does not fit or does not read, or a real zero; callers
    // cannot tell these apart.
    const Case cases[] = {
        {u"chapter-12-verse-3", 12},
        {u"no digits", 0},
        {u"", 0},
        {u"123456789012345678901234567890", 0},  // does not fit 64 bits
        {u"x9223372036854775807y", 9223372036854775807LL},
        {u"-5", 5},
        {u"007", 7},
        {u"\u0663 then 4", 0},  // a digit of another script comes first and does not read
    };
    for (const Case& c : cases) EXPECT_EQ(extractFirstNumber(c.text), c.number) << common::String(c.text);
    EXPECT_EQ(extractFirstNumber(nullptr), 0);
}

TEST(LogFunctionsTest, LongStringsGoOutInPiecesOf800Characters) {
    LogLines log;
    // 1601 is 800 + 800 + 1, so the last piece holds a single character. The ": " before each
    // expected piece pins its length, since a longer run would not match.
    NSLogLongString(common::String(std::u16string(1601, u'a')));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(log.lines[0].ends_with(": " + std::string(800, 'a')));
    EXPECT_TRUE(log.lines[1].ends_with(": " + std::string(800, 'a')));
    EXPECT_TRUE(log.lines[2].ends_with(": a"));

    // User-perceived characters: an "e" with a combining accent counts once and is never split.
    log.lines.clear();
    std::u16string accented;
    // 801 characters of two UTF-16 units each. Counting units would give 1602 and three lines;
    // counting characters gives 800 + 1 and two lines.
    for (int i = 0; i < 801; ++i) accented += u"e\u0301";
    NSLogLongString(common::String(accented));
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.lines[1].ends_with(": e\xCC\x81"));

    log.lines.clear();
    // Empty and null text log nothing at all, not even an empty line.
    NSLogLongString(u"");
    NSLogLongString(nullptr);
    EXPECT_TRUE(log.lines.empty());
}

TEST(LogFunctionsTest, TimeStampedLinesKeepTheMessageVerbatim) {
    LogLines log;
    // The percent signs would be read as conversions if the message were used as a format string;
    // they must come out unchanged.
    NSLogWithTime(u"100% done %@ %n");
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    std::size_t open = line.find('[');
    ASSERT_NE(open, std::string::npos);
    // The stamp takes 15 characters: the bracket at 0, two digits each at 1, 4 and 7, three at 10,
    // and "] " at 13. The size is asserted before the single positions are read.
    std::string stamp = line.substr(open, 15);
    ASSERT_EQ(stamp.size(), 15u);
    for (int i : {1, 2, 4, 5, 7, 8, 10, 11, 12}) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stamp[i]))) << stamp;
    EXPECT_EQ(stamp[3], ':');
    EXPECT_EQ(stamp[6], ':');
    EXPECT_EQ(stamp[9], '.');
    EXPECT_EQ(stamp.substr(13), "] ");
    EXPECT_TRUE(line.ends_with("] 100% done %@ %n"));
}

// Puts the given number of extra frames on the stack before it is logged.
void deepStack(int levels) {
    if (levels == 0) {
        logStack();
        return;
    }
    deepStack(levels - 1);
    asm volatile("" ::: "memory");  // keeps the recursion from becoming a loop
}

TEST(LogFunctionsTest, StackLinesAreAtMostTen) {
    LogLines log;
    // Forty levels make the stack far deeper than ten frames, so the upper bound really tests the
    // limit. The lower bound rules out an empty log.
    deepStack(40);
    EXPECT_GE(log.lines.size(), 1u);
    EXPECT_LE(log.lines.size(), 10u);
}

}  // namespace
}  // namespace app
