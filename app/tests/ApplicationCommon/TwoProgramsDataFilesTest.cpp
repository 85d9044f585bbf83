// The files of the data folder that two programs over it both write (no session bus, or
// KAV_SEPARATE_INSTANCE): two processes each write their own entries at once, one write an entry
// as a program makes them, and every entry of both is in the file afterwards.

#include "../support/TempDataHome.h"

#include "DB/SqliteConnection.h"
#include "DB/SqliteStatement.h"
#include "DB/SqliteTransaction.h"
#include "Downloads/PendingListFile.h"
#include "Notifications/NotificationListFile.h"
#include "analytics/AnalyticsQueueFileImpl.h"
#include "common/lang/Log.h"
#include "ios/FileManagerIOS.h"
#include "ios/HistoryManagerIOS.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace app {
namespace {

namespace fs = std::filesystem;
using common::String;
using Names = std::set<std::string>;

platform::Date day(int n) { return platform::Date(std::chrono::seconds(1767312000 + n * 86400)); }

/// One kind of file: what one process writes (its entries named "<who><n>", one write each) and
/// the names the file keeps.
struct SharedFile {
    const char* what;
    int entries;
    std::function<bool(const fs::path& folder, const std::string& who, int count)> write;
    std::function<Names(const fs::path& folder)> kept;
};

const String kListName(u"VODNotifications.plist");

bool writeNotificationList(const fs::path& folder, const std::string& who, int count) {
    // As the manager does: the list read at start, each day's record added and the list written.
    UserNotificationList list = NotificationListFile::read(folder, kListName, day(0));
    UserNotificationList base = list;
    for (int n = 0; n < count; ++n) {
        list.notifications.emplace_back(String::fromUtf8(who + std::to_string(n)), u"JHN 3:16", u"Verse", u"text",
                                        day(n));
        list.lastEntryDate = day(n);
        auto written = NotificationListFile::writeChanges(list, base, folder, kListName);
        if (!written) return false;
        list = *written;
        base = std::move(*written);
    }
    return true;
}

Names notificationNames(const fs::path& folder) {
    Names names;
    for (const auto& record : NotificationListFile::read(folder, kListName, day(0)).notifications) {
        names.insert(record.identifier.toUtf8());
    }
    return names;
}

bool writePendingDownloads(const fs::path& folder, const std::string& who, int count) {
    PendingListFile file(folder / "pending.txt");
    std::vector<PendingChapter> queue;
    for (int n = 0; n < count; ++n) {
        queue.push_back({String::fromUtf8(who), u"JHN", n + 1});
        if (!file.write(queue)) return false;
    }
    return true;
}

Names pendingNames(const fs::path& folder) {
    Names names;
    for (const auto& chapter : PendingListFile(folder / "pending.txt").read()) {
        names.insert(chapter.collectionId.toUtf8() + std::to_string(chapter.chapter - 1));
    }
    return names;
}

ios::HistoryManagerIOS historyManager(const fs::path& folder) {
    return ios::HistoryManagerIOS(nullptr, std::make_shared<ios::FileManagerIOS>(), u"/assets",
                                  String::fromUtf8((folder / "History").string()));
}

bool writeHistory(const fs::path& folder, const std::string& who, int count) {
    // As the app's history does: read at start, a place added, saved, and what was saved held.
    auto manager = historyManager(folder);
    auto history = manager.readHistoryFromFile(u"history.xml");
    const int book = who == "a" ? 1 : 2;
    for (int n = 0; n < count; ++n) {
        const common::Date moment(std::chrono::seconds(1767312000 + book * 1000 + n));
        history->addItem(moment, std::make_shared<rizezivor::Reference>(
                                     String::fromUtf8(std::string(book == 1 ? "GEN." : "EXO.") +
                                                      std::to_string(n + 1))));
        if (!manager.saveHistory(*history, u"history.xml")) return false;
        history = manager.savedHistory(u"history.xml");
    }
    return true;
}

Names historyNames(const fs::path& folder) {
    Names names;
    auto manager = historyManager(folder);
    const auto history = manager.readHistoryFromFile(u"history.xml");
    for (const auto& item : *history) {
        const std::string usfm = item->getReference()->getUsfmReferenceString().toUtf8();
        const bool genesis = usfm.find("GEN.") != std::string::npos;
        names.insert((genesis ? "a" : "b") + std::to_string(std::stoi(usfm.substr(usfm.rfind('.') + 1)) - 1));
    }
    return names;
}

bool writeAnalyticsQueue(const fs::path&, const std::string& who, int count) {
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"provider.s3evt");
    if (!queue.fileUrl()) return false;
    for (int n = 0; n < count; ++n) {
        queue.add(AnalyticsEvent(u"wk_screen_view", {{u"screen", platform::Value(String::fromUtf8(who + std::to_string(n)))}}));
    }
    return true;
}

Names analyticsNames(const fs::path&) {
    AnalyticsQueueFileImpl queue;
    queue.init_queue(u"provider.s3evt");
    Names names;
    for (const auto& event : queue.peekFirst(AnalyticsQueueFileImpl::MaxEntries)) {
        names.insert(event.getProperty(u"screen").toUtf8());
    }
    return names;
}

bool writeReaderDatabase(const fs::path& folder, const std::string& who, int count) {
    // As the reader's saves do: a transaction that reads, then writes (the read made long enough
    // to be under way when the other program's save commits).
    std::string error;
    auto db = SqliteConnection::open((folder / "reader.sqlite").string(), SqliteConnection::Mode::ReadWriteCreate, error);
    if (!db || !db->execute("CREATE TABLE IF NOT EXISTS notes (name TEXT)", error)) return false;
    for (int n = 0; n < count; ++n) {
        SqliteTransaction transaction(*db);
        SqliteStatement read(*db, "SELECT count(*) FROM notes, notes");
        SqliteStatement insert(*db, "INSERT INTO notes (name) VALUES (?)");
        insert.bind(1, String::fromUtf8(who + std::to_string(n)));
        // A save that fails is the reader's "not saved": the test counts its entry as lost.
        if (transaction.isActive() && read.run() && insert.run()) transaction.commit();
    }
    return true;
}

Names readerDatabaseNames(const fs::path& folder) {
    std::string error;
    auto db = SqliteConnection::open((folder / "reader.sqlite").string(), SqliteConnection::Mode::ReadOnly, error);
    Names names;
    if (!db) return names;
    SqliteStatement rows(*db, "SELECT name FROM notes");
    while (rows.step() == SqliteStatement::Step::Row) names.insert(std::string(rows.utf8(0)));
    return names;
}

Names expectedNames(int entries) {
    Names names;
    for (const char* who : {"a", "b"}) {
        for (int n = 0; n < entries; ++n) names.insert(who + std::to_string(n));
    }
    return names;
}

TEST(TwoProgramsOverOneDataFolderTest, TwoProcessesWritingOneFileAtOnceKeepEachOthersEntries) {
    const SharedFile files[] = {
        {"the verse-of-the-day and daily-reminder lists", 60, writeNotificationList, notificationNames},
        {"the downloads to resume", 60, writePendingDownloads, pendingNames},
        {"the reading history", 45, writeHistory, historyNames},
        {"the analytics queue", 400, writeAnalyticsQueue, analyticsNames},
        {"the reader's database", 120, writeReaderDatabase, readerDatabaseNames},
    };
    // The log of both processes would only crowd the test's output.
    common::Log::setSink([](common::LogLevel, const std::string&) {});
    for (const SharedFile& file : files) {
        SCOPED_TRACE(file.what);
        TempDataHome home;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) ::_exit(file.write(home.path, "b", file.entries) ? 0 : 1);
        const bool written = file.write(home.path, "a", file.entries);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(written);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const Names kept = file.kept(home.path);
        Names missing;
        for (const auto& name : expectedNames(file.entries)) {
            if (kept.count(name) == 0) missing.insert(name);
        }
        EXPECT_EQ(missing, Names{}) << "of " << 2 * file.entries;
    }
    common::Log::setSink({});
}

}  // namespace
}  // namespace app
