/*
 * Checks that a notification list survives the trip to a property list file and back, and that
 * unreadable content turns into the caller's fallback date with no entries. Each test gets its own
 * temporary folder and collects the log lines written meanwhile, so a test can compare both the
 * list returned and what was logged. The shared sample list is written and read by the code under
 * test, then exchanged in both directions with Python's plistlib, which shows that the format does
 * not merely agree with itself. The exchange needs python3 on the path.
 */
#include "Notifications/NotificationListFile.h"
#include "common/lang/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace app {
namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

platform::Date at(std::int64_t unixSeconds) { return platform::Date(seconds(unixSeconds)); }

class NotificationListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the trailing X characters in place, so this has to be a writable
        // array; afterwards it holds the path of the folder created.
        char pattern[] = "/tmp/kav-notifications-XXXXXX";
        ASSERT_TRUE(mkdtemp(pattern));
        mFolder = pattern;
        common::Log::setSink([this](common::LogLevel, const std::string& line) { mLines.push_back(line); });
    }
    void TearDown() override {
        // The sink set in SetUp captures this fixture, so it is replaced before the fixture goes
        // away; a later log line would otherwise write to a destroyed vector.
        common::Log::setSink({});
        fs::remove_all(mFolder);
    }
    // Returns what the command prints to standard output, read until the pipe ends. A non-zero
    // exit status fails the test but still hands back the output, so the caller's comparison shows
    // it too.
    std::string run(const std::string& command) {
        std::string out;
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << command;
        return out;
    }

    fs::path mFolder;
    std::vector<std::string> mLines;
    const common::String mName{u"VODNotifications.plist"};
};

// The first text carries markup characters, an entity spelled out and a non-ASCII letter, so
// escaping must neither lose nor double anything; the second text is empty and must still come
// back as a field. The display times are 8 and 32 hours after the list's date: 08:00 on 2 and 3
// January.
const UserNotificationList kList(at(1767312000),  // 2026-01-02 00:00:00 UTC
                                 {UserNotification(u"Reader VOD 1 2", u"JHN 11:35", u"Verse of the day",
                                                   u"Jesus wept. <b>&amp;</b> \u00e9", at(1767340800)),
                                  UserNotification(u"Reader VOD 1 3", u"EST 8:9", u"Verse of the day", u"", at(1767427200))});

TEST_F(NotificationListFileTest, MissingOrDamagedFilesGiveTheFallbackAndOnlyDamageIsLogged) {
    struct Case {
        const char* what;
        const char* content;  // none: no file
        std::size_t logLines;
    } cases[] = {
        {"missing", nullptr, 0},
        {"not a property list", "hello", 1},
        {"a record without reference",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>lastEntryDate</key><date>2026-01-01T00:00:00Z</date>"
         "<key>notifications</key><array><dict><key>identifier</key><string>a</string><key>title</key><string>t</string>"
         "<key>text</key><string>x</string><key>displayDate</key><date>2026-01-01T08:00:00Z</date></dict></array></dict></plist>",
         1},
        {"a date held as text",
         "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>lastEntryDate</key><string>2026</string>"
         "<key>notifications</key><array/></dict></plist>",
         1},
    };
    for (const auto& c : cases) {
        mLines.clear();
        // Removes the file of the previous case; removing one that does not exist is no error.
        fs::remove(mFolder / mName.toUtf8());
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before the calls below look for it.
        if (c.content) std::ofstream(mFolder / mName.toUtf8()) << c.content;
        EXPECT_EQ(NotificationListFile::exists(mFolder, mName), c.content != nullptr) << c.what;
        // 42 seconds occurs in none of the contents, so this date can only come from the fallback
        // argument. The third case has a valid lastEntryDate, yet one incomplete record discards
        // the whole list.
        auto list = NotificationListFile::read(mFolder, mName, at(42));
        EXPECT_EQ(list, UserNotificationList(at(42), {})) << c.what;
        ASSERT_EQ(mLines.size(), c.logLines) << c.what;
        if (c.logLines) {
            // rfind with position 0 can match only at the start, so 0 means the line begins with
            // this text; the error detail after it is left open.
            EXPECT_EQ(mLines[0].rfind("NotificationManager readFromPlist: Error reading from plist file "
                                      "VODNotifications.plist. Error: ",
                                      0),
                      0u)
                << mLines[0];
        }
    }
}

TEST_F(NotificationListFileTest, ListsRoundTripInOrderAndASecondWriteReplacesTheFirst) {
    UserNotificationList empty(at(1767312000), {});
    ASSERT_TRUE(NotificationListFile::write(kList, mFolder, mName));
    ASSERT_TRUE(NotificationListFile::write(empty, mFolder, mName));
    // The fallback date differs from the written one, so equality shows the file was really
    // parsed.
    EXPECT_EQ(NotificationListFile::read(mFolder, mName, at(0)), empty);
    std::ifstream in(mFolder / mName.toUtf8());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(text.find("<key>notifications</key>"), std::string::npos) << "an empty array is still written";
    ASSERT_TRUE(NotificationListFile::write(kList, mFolder, mName));
    EXPECT_EQ(NotificationListFile::read(mFolder, mName, at(0)), kList);
    // Beside the list only its lock file, which two programs' writes take in turn.
    for (const auto& entry : fs::directory_iterator(mFolder)) {
        // Any other name here, such as a temporary file left by one of the three writes, fails the
        // test.
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == mName.toUtf8() || name == mName.toUtf8() + ".lock") << name;
    }
}

TEST_F(NotificationListFileTest, PythonsPlistlibReadsOursAndWritesOneWeRead) {
    ASSERT_TRUE(NotificationListFile::write(kList, mFolder, mName));
    std::string path = (mFolder / mName.toUtf8()).string();
    std::string read = run("python3 -c 'import plistlib,sys,json; d=plistlib.load(open(sys.argv[1],\"rb\"));"
                           "print(json.dumps([d[\"lastEntryDate\"].isoformat()]+[[n[k] if k!=\"displayDate\" else "
                           "n[k].isoformat() for k in (\"identifier\",\"reference\",\"title\",\"text\",\"displayDate\")] "
                           "for n in d[\"notifications\"]], ensure_ascii=False))' " + path);
    EXPECT_EQ(read, "[\"2026-01-02T00:00:00\", [\"Reader VOD 1 2\", \"JHN 11:35\", \"Verse of the day\", "
                    "\"Jesus wept. <b>&amp;</b> \u00e9\", \"2026-01-02T08:00:00\"], [\"Reader VOD 1 3\", \"EST 8:9\", "
                    "\"Verse of the day\", \"\", \"2026-01-03T08:00:00\"]]\n");
    fs::path other = mFolder / "python.plist";
    run("python3 -c 'import plistlib,sys,datetime as t; plistlib.dump({\"notifications\":[{"
        "\"identifier\":\"Reader VOD 1 2\",\"reference\":\"JHN 11:35\",\"title\":\"Verse of the day\","
        "\"text\":\"Jesus wept. <b>&amp;</b> \u00e9\",\"displayDate\":t.datetime(2026,1,2,8)},"
        "{\"identifier\":\"Reader VOD 1 3\",\"reference\":\"EST 8:9\",\"title\":\"Verse of the day\",\"text\":\"\","
        "\"displayDate\":t.datetime(2026,1,3,8)}],\"lastEntryDate\":t.datetime(2026,1,2)},"
        "open(sys.argv[1],\"wb\"))' " + other.string());
    EXPECT_EQ(NotificationListFile::read(mFolder, u"python.plist", at(0)), kList);
}

}  // namespace
}  // namespace app
