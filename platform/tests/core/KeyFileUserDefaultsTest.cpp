#include "platform/core/KeyFileUserDefaults.h"
#include "platform/core/ManualMainQueue.h"

#include "common/lang/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::KeyFileUserDefaults;
using platform::Value;

namespace {

class KeyFileUserDefaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        mFolder = fs::temp_directory_path() /
                  ("kav-defaults-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(mFolder);
        fs::create_directories(mFolder);
        mPath = (mFolder / "defaults.ini").string();
        common::Log::setSink([this](common::LogLevel, const std::string& line) { mLog += line + "\n"; });
    }
    void TearDown() override {
        common::Log::setSink({});
        fs::remove_all(mFolder);
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void write(const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path mFolder;
    std::string mPath;
    std::string mLog;
};

struct KindCase {
    const char* name;
    Value value;
};

std::vector<KindCase> kindCases() {
    using platform::Bytes;
    using platform::Date;
    using platform::ValueDictionary;
    using platform::ValueList;
    return {
        {"text", Value(u"Psalms 23")},
        {"empty text", Value(u"")},
        {"text with line breaks, quotes and non-Latin letters", Value(u"a\nb\r\t\"[x]=y\" \\ \u05e9\u05dc\u05d5\u05dd \U0001F600 ")},
        {"null text", Value(common::String())},
        {"text holding NUL", Value(common::String(std::u16string(u"a\0b", 3)))},
        {"text that looks like a number", Value(u"5")},
        {"text that looks like a tag", Value(u"integer:5")},
        {"integer", Value(std::int64_t{-9007199254740993})},
        {"integer zero", Value(0)},
        {"real", Value(0.1)},
        {"real with large exponent", Value(-1.5e300)},
        {"real that is whole", Value(3.0)},
        {"boolean true", Value(true)},
        {"boolean false", Value(false)},
        {"date", Value(Date(std::chrono::milliseconds(1734480000123)))},
        {"date before 1970", Value(Date(std::chrono::milliseconds(-5000)))},
        {"data", Value(Bytes{0, 1, 2, 255, '\n', '='})},
        {"empty data", Value(Bytes{})},
        {"list of mixed kinds", Value(ValueList{Value(u"a"), Value(1), Value(true), Value(ValueList{}), Value(2.5)})},
        {"empty list", Value(ValueList{})},
        {"dictionary with nesting",
         Value(ValueDictionary{{u"name", Value(u"x:y")},
                               {u"", Value(u"empty key")},
                               {u"inner", Value(ValueDictionary{{u"n", Value(7)}, {u"l", Value(ValueList{Value(u"1:")})}})}})},
        {"empty dictionary", Value(ValueDictionary{})},
    };
}

}  // namespace

TEST_F(KeyFileUserDefaultsTest, EveryKindSurvivesAWriteAndARead) {
    const auto cases = kindCases();
    {
        KeyFileUserDefaults defaults(mPath);
        for (const auto& c : cases) defaults.set(common::String::fromUtf8(c.name), c.value);
        ASSERT_TRUE(defaults.synchronize());
    }
    KeyFileUserDefaults reread(mPath);
    EXPECT_EQ(reread.keys().size(), cases.size());
    for (const auto& c : cases) {
        auto value = reread.get(common::String::fromUtf8(c.name));
        ASSERT_TRUE(value.has_value()) << c.name;
        EXPECT_EQ(value->kind(), c.value.kind()) << c.name;
        EXPECT_EQ(*value, c.value) << c.name;
        if (c.value.text()) {
            EXPECT_EQ(value->text()->isNull(), c.value.text()->isNull()) << c.name;
        }
    }
    EXPECT_TRUE(mLog.empty()) << mLog;
}

TEST_F(KeyFileUserDefaultsTest, KeysThatTheFileFormatReservesSurvive) {
    const std::vector<common::String> keys{u"", u"a=b", u"[group]", u"line\nbreak", u" edge ", u"%41", u"#comment",
                                           u"\u00e9t\u00e9", u"dark-mode.theme_1",
                                           common::String(std::u16string(u"nul\0inside", 10))};
    {
        KeyFileUserDefaults defaults(mPath);
        int n = 0;
        for (const auto& key : keys) defaults.set(key, Value(n++));
        ASSERT_TRUE(defaults.synchronize());
    }
    KeyFileUserDefaults reread(mPath);
    int n = 0;
    for (const auto& key : keys) EXPECT_EQ(reread.getInteger(key), n++) << key;
    EXPECT_EQ(reread.keys().size(), keys.size());
}

TEST_F(KeyFileUserDefaultsTest, TextTrueIsNotABoolean) {
    {
        KeyFileUserDefaults defaults(mPath);
        defaults.set(u"onOff", Value(u"true"));
        defaults.set(u"flag", Value(true));
        ASSERT_TRUE(defaults.synchronize());
    }
    KeyFileUserDefaults reread(mPath);
    EXPECT_EQ(reread.getText(u"onOff"), common::String(u"true"));
    EXPECT_FALSE(reread.getBoolean(u"onOff").has_value());
    EXPECT_EQ(reread.getBoolean(u"flag"), true);
    EXPECT_FALSE(reread.getText(u"flag").has_value());
}

TEST_F(KeyFileUserDefaultsTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    const std::string damaged = "this is [not a key file\n\x01\x02=";
    write(mPath, damaged);
    {
        KeyFileUserDefaults defaults(mPath);
        EXPECT_TRUE(defaults.keys().empty());
        EXPECT_EQ(read(mPath + ".bad"), damaged);
        EXPECT_NE(mLog.find("unreadable defaults file"), std::string::npos) << mLog;
        defaults.set(u"fresh", Value(1));
        ASSERT_TRUE(defaults.synchronize());
    }
    EXPECT_EQ(read(mPath + ".bad"), damaged);  // the new file never overwrote it
    KeyFileUserDefaults reread(mPath);
    EXPECT_EQ(reread.getInteger(u"fresh"), 1);
}

TEST_F(KeyFileUserDefaultsTest, UnreadableEntryIsSkippedTheRestKeptAndTheFileCopiedAside) {
    const std::string text = "[defaults]\ngood=integer:4\nbad=integer:four\nodd=unknown:1\n";
    write(mPath, text);
    KeyFileUserDefaults defaults(mPath);
    EXPECT_EQ(defaults.getInteger(u"good"), 4);
    EXPECT_FALSE(defaults.get(u"bad").has_value());
    EXPECT_FALSE(defaults.get(u"odd").has_value());
    EXPECT_EQ(read(mPath + ".bad"), text);
    EXPECT_NE(mLog.find("bad"), std::string::npos);
    EXPECT_EQ(mLog.find("four"), std::string::npos) << "values must not be logged";
}

TEST_F(KeyFileUserDefaultsTest, FailedWriteMakesSynchronizeFalseLogsAndKeepsTheValues) {
    // The parent "folder" is a regular file, so nothing can be written below it.
    write((mFolder / "blocker").string(), "x");
    const std::string path = (mFolder / "blocker" / "defaults.ini").string();
    KeyFileUserDefaults defaults(path);
    defaults.set(u"key", Value(u"secret-value"));
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_NE(mLog.find("could not write"), std::string::npos) << mLog;
    EXPECT_EQ(mLog.find("secret-value"), std::string::npos);
    EXPECT_EQ(defaults.getText(u"key"), common::String(u"secret-value"));
    EXPECT_FALSE(defaults.synchronize());  // still pending: tried again, fails again
}

TEST_F(KeyFileUserDefaultsTest, RemoveAllThenSetKeepsOnlyTheNewKey) {
    {
        KeyFileUserDefaults defaults(mPath);
        defaults.set(u"old-1", Value(1));
        defaults.set(u"old-2", Value(u"two"));
        ASSERT_TRUE(defaults.synchronize());
        defaults.removeAll();
        defaults.set(u"new", Value(true));
        ASSERT_TRUE(defaults.synchronize());
    }
    KeyFileUserDefaults reread(mPath);
    EXPECT_EQ(reread.keys(), std::vector<common::String>{u"new"});
    EXPECT_EQ(reread.getBoolean(u"new"), true);
}

TEST_F(KeyFileUserDefaultsTest, RemoveAndMissingFileAndFolderCreation) {
    const std::string path = (mFolder / "not" / "yet" / "defaults.ini").string();
    KeyFileUserDefaults defaults(path);
    EXPECT_TRUE(defaults.keys().empty());
    EXPECT_FALSE(fs::exists(path + ".bad"));
    defaults.set(u"a", Value(1));
    defaults.set(u"b", Value(2));
    defaults.remove(u"a");
    defaults.remove(u"never there");
    ASSERT_TRUE(defaults.synchronize());
    KeyFileUserDefaults reread(path);
    EXPECT_EQ(reread.keys(), std::vector<common::String>{u"b"});
    EXPECT_TRUE(mLog.empty()) << mLog;
}

TEST_F(KeyFileUserDefaultsTest, PendingChangesAreWrittenWhenTheStoreCloses) {
    {
        KeyFileUserDefaults defaults(mPath);
        defaults.set(u"unsynchronised", Value(u"kept"));
    }
    KeyFileUserDefaults reread(mPath);
    EXPECT_EQ(reread.getText(u"unsynchronised"), common::String(u"kept"));
}

// What a process killed after its changes leaves: the file another store reads, without the
// first one ever being closed or synchronised.
TEST_F(KeyFileUserDefaultsTest, AChangeIsWrittenByItselfOnceItsDelayHasPassedTogetherWithTheChangesMadeMeanwhile) {
    platform::ManualMainQueue queue;
    platform::setMainQueue(&queue);
    {
        KeyFileUserDefaults defaults(mPath);
        defaults.set(u"theme", Value(u"Dark"));
        queue.advance(KeyFileUserDefaults::ChangeWriteDelay / 2);
        // A slider's run of steps: many values, one write.
        for (int size = 10; size <= 60; ++size) defaults.set(u"font-size", Value(size));
        defaults.remove(u"never there");
        EXPECT_EQ(defaults.fileWrites(), 0u) << "nothing is written before the delay has passed";
        EXPECT_FALSE(fs::exists(mPath));
        queue.advance(KeyFileUserDefaults::ChangeWriteDelay / 2);
        EXPECT_EQ(defaults.fileWrites(), 1u);
        KeyFileUserDefaults reader(mPath);
        EXPECT_EQ(reader.getText(u"theme"), common::String(u"Dark"));
        EXPECT_EQ(reader.getInteger(u"font-size"), 60);

        // The same values again change nothing; a removal is a change of its own.
        defaults.set(u"theme", Value(u"Dark"));
        defaults.set(u"font-size", Value(60));
        queue.advance(KeyFileUserDefaults::ChangeWriteDelay * 4);
        EXPECT_EQ(defaults.fileWrites(), 1u) << "a value set to what it was writes nothing";
        defaults.remove(u"theme");
        queue.advance(KeyFileUserDefaults::ChangeWriteDelay);
        EXPECT_EQ(defaults.fileWrites(), 2u);
        EXPECT_FALSE(KeyFileUserDefaults(mPath).get(u"theme").has_value());

        // Synchronised by hand before its delay: the asked write finds nothing left to do.
        defaults.set(u"verse-layout", Value(u"one-per-line"));
        ASSERT_TRUE(defaults.synchronize());
        queue.advance(KeyFileUserDefaults::ChangeWriteDelay);
        EXPECT_EQ(defaults.fileWrites(), 3u);

        // The store gone before its write: the write asked for does nothing.
        defaults.set(u"red-letters", Value(u"false"));
    }
    EXPECT_EQ(KeyFileUserDefaults(mPath).getText(u"red-letters"), common::String(u"false")) << "written when it closed";
    queue.advance(KeyFileUserDefaults::ChangeWriteDelay);
    platform::setMainQueue(nullptr);
    EXPECT_TRUE(mLog.empty()) << mLog;
}

// The start-up's loading thread reads the store while the main thread writes it: each write puts
// the merged values in place of the ones held, and a read beside it read freed memory.
TEST_F(KeyFileUserDefaultsTest, AReadOnAnotherThreadDuringWritesGetsAWholeValue) {
    platform::ManualMainQueue queue;
    platform::setMainQueue(&queue);
    {
        const common::String shortText(u"Dark");
        const common::String longText(std::u16string(200, u'x'));
        KeyFileUserDefaults defaults(mPath);
        defaults.set(u"theme", Value(shortText));
        std::atomic<bool> writing{true};
        std::atomic<int> reads{0};
        std::atomic<int> wrong{0};
        std::thread reader([&] {
            while (writing.load()) {
                const auto text = defaults.getText(u"theme");
                if (!text || (*text != shortText && *text != longText)) wrong.fetch_add(1);
                reads.fetch_add(1);
            }
        });
        // Each write waits for a read begun after the one before, so that the two overlap.
        for (int write = 0; write < 300; ++write) {
            defaults.set(u"theme", Value(write % 2 ? longText : shortText));
            if (!defaults.synchronize()) {
                ADD_FAILURE() << "write " << write << " failed";
                break;
            }
            for (const int seen = reads.load(); reads.load() == seen;) std::this_thread::yield();
        }
        writing = false;
        reader.join();
        EXPECT_EQ(wrong.load(), 0);
    }
    queue.advance(KeyFileUserDefaults::ChangeWriteDelay);
    platform::setMainQueue(nullptr);
}

// Two programs over one data folder: each writes only the keys it changed, so that neither's
// write undoes the other's, whichever writes last; the store reads the other's keys as it writes.
TEST_F(KeyFileUserDefaultsTest, TwoStoresOverOneFileKeepEachOthersKeys) {
    {
        KeyFileUserDefaults seed(mPath);
        seed.set(u"font-size", Value(16));
        seed.set(u"theme", Value(u"Normal"));
        seed.set(u"shared", Value(u"seed"));
    }
    KeyFileUserDefaults first(mPath);
    KeyFileUserDefaults second(mPath);
    first.set(u"font-size", Value(24));
    first.remove(u"theme");
    ASSERT_TRUE(first.synchronize());
    second.set(u"layout", Value(u"two-pane"));
    second.set(u"shared", Value(u"second"));
    ASSERT_TRUE(second.synchronize());
    EXPECT_EQ(second.getInteger(u"font-size"), 24) << "the other's key is read at the write";
    EXPECT_FALSE(second.get(u"theme").has_value());
    first.set(u"shared", Value(u"first, later"));
    ASSERT_TRUE(first.synchronize());

    KeyFileUserDefaults reread(mPath);
    EXPECT_EQ(reread.getInteger(u"font-size"), 24);
    EXPECT_FALSE(reread.get(u"theme").has_value()) << "a removal is a change of its own";
    EXPECT_EQ(reread.getText(u"layout"), common::String(u"two-pane"));
    EXPECT_EQ(reread.getText(u"shared"), common::String(u"first, later")) << "the later change of one key wins";

    second.removeAll();
    second.set(u"only", Value(1));
    ASSERT_TRUE(second.synchronize());
    EXPECT_EQ(KeyFileUserDefaults(mPath).keys(), std::vector<common::String>{u"only"}) << "removeAll takes the others' keys too";
    EXPECT_TRUE(mLog.empty()) << mLog;
}

// Two processes writing at once take turns through the lock: no key of either is lost between
// one's read of the file and its rename.
TEST_F(KeyFileUserDefaultsTest, TwoProcessesWritingAtOnceLoseNoKey) {
    constexpr int Keys = 60;
    auto writeKeys = [this](const char* prefix) {
        KeyFileUserDefaults defaults(mPath);
        for (int i = 0; i < Keys; ++i) {
            defaults.set(common::String::fromUtf8(std::string(prefix).append(std::to_string(i))), Value(i));
            if (!defaults.synchronize()) return false;
        }
        return true;
    };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(writeKeys("child-") ? 0 : 1);
    const bool written = writeKeys("parent-");
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(written);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    KeyFileUserDefaults reread(mPath);
    std::vector<std::string> missing;
    for (const char* prefix : {"child-", "parent-"}) {
        for (int i = 0; i < Keys; ++i) {
            const std::string key = std::string(prefix).append(std::to_string(i));
            if (!reread.get(common::String::fromUtf8(key))) missing.push_back(key);
        }
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
}
