// Two devices, each with its own reader's database, user defaults and time zone, synchronise
// through one stand-in remote database: edits, later edits, deletions and new notes from
// either side arrive, across a change to winter time, whether the service merges a write into
// the stored record or replaces it. Also: the watermark and failures, one run at a time, a
// replaced store, and another account signing in; and a note changed on two devices before they
// met, whose dropped text stays on the device that wrote it, whichever zone each lies in, with the
// mark that tells the other device sent again after a failed write.

#include "../support/BuiltInStrings.h"
#include "../support/ScopedTimeZone.h"
#include "../support/TempDataHome.h"

#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationRecord.h"
#include "annotations/AnnotationSync.h"
#include "annotations/AnnotationSyncNotices.h"
#include "annotations/AnnotationSyncStatus.h"
#include "DB/DBDateFormat.h"
#include "DB/DBManager.h"
#include "DB/StandInRemoteDB.h"
#include "context/Constants.h"
#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "common/settings/CommonPrefs.h"
#include "platform/core/ManualMainQueue.h"
#include "platform/core/MemoryUserDefaults.h"
#include "platform/core/NetworkPathMonitor.h"
#include "platform/core/NotificationObservation.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

namespace {

using common::String;
using Outcome = app::AnnotationSync::Outcome;
using namespace std::chrono_literals;

// 00:30 UTC on the day Berlin goes back from 03:00 to 02:00 (at 01:00 UTC).
const common::Date kStart{std::chrono::sys_days{std::chrono::year{2024} / 10 / 27} + 30min};

/// The reader's database, whose read of every row can be made to fail as a busy or unreadable
/// file's does.
class RowReadsCanFail : public app::DBManager {
public:
    bool failRowReads = false;
    bool readAllAnnotationsFromDatabase(rizezivor::Annotations& annotations, bool filterDeleted) override {
        return !failRowReads && app::DBManager::readAllAnnotationsFromDatabase(annotations, filterDeleted);
    }
};

/// One reader's device: its own database file, user defaults and time zone.
class Device {
public:
    Device(const char* zone, std::shared_ptr<app::StandInRemoteDB> remote, const common::Date& clock)
        : mZone(zone) {
        database.initialiseDatabase();  // in this device's own data home, set just before
        store.initializeAnnotationManager(remote, &database);
        store.setSyncAllowed([] { return true; });
        store.getSync().setClock([&clock] { return clock; });
    }
    ~Device() { platform::setStandardUserDefaults(nullptr); }

    template <typename Work>
    auto act(Work work) {
        testsupport::ScopedTimeZone zone(mZone);
        platform::setStandardUserDefaults(&defaults);
        return work();
    }
    /// Requests a run and runs the main queue until it is over.
    std::optional<Outcome> sync(platform::ManualMainQueue& queue) {
        return act([&] {
            store.synchronizeAnnotationsWithServerDatabase();
            queue.runPending();
            return store.getSync().lastOutcome();
        });
    }
    void save(const std::shared_ptr<rizezivor::Annotation>& annotation) {
        act([&] {
            rizezivor::Annotations list;
            list.add(annotation);
            ASSERT_TRUE(database.saveAnnotationsToDatabase(list));
        });
    }
    /// id -> "type text" or "deleted", over every row.
    std::map<std::string, std::string> rows() {
        rizezivor::Annotations all;
        database.readAllAnnotationsFromDatabase(all, false);
        std::map<std::string, std::string> result;
        for (const auto& a : all) {
            result[a->getId().toUtf8()] =
                a->isDeleted() ? "deleted" : a->getType()->getText().toUtf8() + " " + a->getText().toUtf8();
        }
        return result;
    }
    String syncTime() { return act([&] { return store.getSync().getLastSyncDateTime(); }); }

    TempDataHome home;  // first: the database below is placed in it
    platform::MemoryUserDefaults defaults;
    RowReadsCanFail database;
    app::AnnotationManager store;

private:
    const char* mZone;
};

std::shared_ptr<rizezivor::Annotation> annotation(const char* id, rizezivor::AnnotationType type, const char* text,
                                                  common::Date date, bool deleted = false) {
    auto a = std::make_shared<rizezivor::Annotation>(type);
    a->setId(String::fromUtf8(id));
    a->setText(String::fromUtf8(text));
    a->setReference(std::make_shared<rizezivor::Reference>(String(u"C01|JHN.3.16")));
    a->setSectionId(u"v16");
    a->setDateModified(date);
    a->setDeleted(deleted);
    return a;
}

class AnnotationSyncTest : public ::testing::TestWithParam<app::StandInRemoteDB::WriteMode> {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        remote = std::make_shared<app::StandInRemoteDB>(GetParam());
        remote->signIn(u"reader-1");
        berlin = std::make_unique<Device>("Europe/Berlin", remote, now);
        newYork = std::make_unique<Device>("America/New_York", remote, now);
    }
    void TearDown() override {
        newYork.reset();
        berlin.reset();
        platform::setMainQueue(nullptr);
    }
    String path() const { return app::AnnotationSync::pathFor(u"reader-1", u""); }

    /// The notices' words, as a loaded publication has them.
    testsupport::BuiltInStrings strings;
    platform::ManualMainQueue queue;
    common::Date now = kStart;
    std::shared_ptr<app::StandInRemoteDB> remote;
    std::unique_ptr<Device> berlin;
    std::unique_ptr<Device> newYork;
};

TEST_P(AnnotationSyncTest, EditsLaterEditsDeletionsAndNotesFromEitherSideArriveAcrossTheChangeToWinterTime) {
    using rizezivor::AnnotationType;
    int arrivals = 0;
    platform::NotificationObservation arrived(platform::NotificationCenter::defaultCenter(),
                                              app::Constants::AnnotationsArrivedNotification,
                                              [&](const platform::Notification&) { ++arrivals; });
    berlin->save(annotation("n1", AnnotationType::NOTE, "first", now));
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(arrivals, 0) << "nothing came from another device";
    now += 10min;
    EXPECT_EQ(newYork->sync(queue), Outcome::Completed);
    EXPECT_EQ(newYork->rows()["n1"], "note first");
    EXPECT_EQ(arrivals, 1) << "open pages and lists are told once";

    // Record dates are local texts without their zone: an edit counts as later on the other
    // side only when it is later by more than the zones lie apart (six hours here).
    now += 7h;  // Berlin's clocks went back meanwhile
    newYork->save(annotation("n1", AnnotationType::NOTE, "edited in New York", now));
    newYork->save(annotation("h1", AnnotationType::HIGHLIGHT, "", now));
    EXPECT_EQ(newYork->sync(queue), Outcome::Completed);
    now += 5min;
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(berlin->rows()["n1"], "note edited in New York");
    EXPECT_EQ(berlin->rows()["h1"], "highlight ");

    now += 7h;
    berlin->save(annotation("n1", AnnotationType::NOTE, "edited again in Berlin", now));
    berlin->save(annotation("h1", AnnotationType::HIGHLIGHT, "", now, true));
    berlin->save(annotation("b1", AnnotationType::BOOKMARK, "", now));
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    now += 1min;
    EXPECT_EQ(newYork->sync(queue), Outcome::Completed);
    now += 1min;
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);

    const std::map<std::string, std::string> expected = {
        {"b1", "bookmark "}, {"h1", "deleted"}, {"n1", "note edited again in Berlin"}};
    EXPECT_EQ(berlin->rows(), expected);
    EXPECT_EQ(newYork->rows(), expected);
    const auto record = remote->record(path(), u"h1");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->at(u"deleted").text(), String(u"true"));
}

TEST_P(AnnotationSyncTest, AnUploadStampedInAZoneBehindTheWatermarkIsStillRead) {
    using rizezivor::AnnotationType;
    berlin->save(annotation("n1", AnnotationType::NOTE, "first", now));
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);  // reads its own upload back
    ASSERT_EQ(berlin->syncTime(), String(u"2024-10-27 02:30:00"));  // Berlin's summer-time text
    now += 1h;
    newYork->save(annotation("n2", AnnotationType::NOTE, "from New York", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);  // stamped "2024-10-26 21:31:00"
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(berlin->rows()["n2"], "note from New York");
}

TEST_P(AnnotationSyncTest, FailuresStoreNoMarkAndTheNextRunDoesTheWorkAgain) {
    using rizezivor::AnnotationType;
    for (const char* id : {"a", "b", "c"}) berlin->save(annotation(id, AnnotationType::NOTE, id, now));
    remote->failWrite(2, u"refused");
    EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
    EXPECT_EQ(remote->recordCount(path()), 1u);
    EXPECT_EQ(berlin->act([] { return platform::standardUserDefaults().getText(u"sync-local-time"); }), std::nullopt);
    remote->failNextRead(u"offline");
    EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(remote->recordCount(path()), 3u);

    // A remote record that cannot be saved (the database is gone) keeps the watermark back.
    now += 1min;
    newYork->save(annotation("d", AnnotationType::NOTE, "d", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    const String before = berlin->syncTime();
    std::filesystem::remove_all(berlin->home.path);
    EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
    EXPECT_EQ(berlin->syncTime(), before);
}

// A run whose read of the device's rows fails (another program holds the database past the wait,
// a read error) ends failed, as one that cannot save does: taken as a device without rows, it
// marked the run done, so that a change written here before it was never sent, and it saved over
// a change not sent yet the other device's older copy.
TEST_P(AnnotationSyncTest, ARunThatCannotReadTheDevicesRowsFailsAndTheirChangesGoLater) {
    using rizezivor::AnnotationType;
    const struct {
        const char* id;
        bool copiedFromNewYorkFirst;
    } cases[] = {
        {"written-here", false},
        {"edited-over-a-copy", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        if (c.copiedFromNewYorkFirst) {
            newYork->save(annotation(c.id, AnnotationType::NOTE, "from New York", now));
            ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
            now += 1min;
        }
        ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
        now += 1min;
        berlin->save(annotation(c.id, AnnotationType::NOTE, "written in Berlin", now));
        // Longer than the overlap with which a run reads the changes since the start of the last.
        now += 3h;
        berlin->database.failRowReads = true;
        EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
        berlin->database.failRowReads = false;
        EXPECT_EQ(berlin->rows()[c.id], "note written in Berlin");
        now += 1min;
        ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
        now += 1min;
        ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
        EXPECT_EQ(berlin->rows()[c.id], "note written in Berlin");
        EXPECT_EQ(newYork->rows()[c.id], "note written in Berlin");
        now += 1min;
    }
}

// Changes made while the service cannot be reached: the reader is told once, quietly, that they
// are kept on the device, however often the runs fail, and told once more, with the time, when
// they have been sent; the account screen's line says the same meanwhile.
TEST_P(AnnotationSyncTest, ChangesThatCannotBeSentAreSaidOnceAndSoIsTheirSending) {
    using rizezivor::AnnotationType;
    std::vector<std::string> told;
    platform::NotificationObservation banner(platform::NotificationCenter::defaultCenter(),
                                             app::Constants::ErrorBannerNotification,
                                             [&](const platform::Notification& notification) {
                                                 auto found = notification.userInfo.find(app::Constants::ErrorBannerTextKey);
                                                 auto text = found == notification.userInfo.end() ? std::nullopt : found->second.text();
                                                 told.push_back(text ? text->toUtf8() : std::string());
                                             });
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_TRUE(told.empty()) << "nothing to say while changes go";
    EXPECT_EQ(berlin->store.syncStatus().line().toUtf8().rfind("All changes sent at ", 0), 0u);
    remote->failNextRead(u"Couldn't connect to server");
    EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
    EXPECT_TRUE(told.empty()) << "no change of the reader's waits";
    now += 1min;
    berlin->save(annotation("a", AnnotationType::NOTE, "offline", now));
    remote->failNextRead(u"Couldn't connect to server");
    EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
    remote->failWrite(1, u"The database cannot be reached");
    EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
    ASSERT_EQ(told.size(), 1u) << "once for the streak";
    EXPECT_EQ(told[0], "Your changes could not be sent: the service cannot be reached. They are kept on this device and "
                       "will be sent when it can be reached again.");
    EXPECT_EQ(told[0].find("connect"), std::string::npos) << "plain words, not the transport's";
    EXPECT_EQ(berlin->store.syncStatus().line().toUtf8().rfind("Changes not sent yet", 0), 0u)
        << berlin->store.syncStatus().line().toUtf8();
    now += 1h;  // the synchronisation's own clock, not the machine's, says when
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], berlin->act([&] {
        return "Your changes were sent at " + app::AnnotationSyncStatus::timeText(now, now).toUtf8() + ".";
    }));
    EXPECT_EQ(berlin->store.syncStatus().line().toUtf8().rfind("All changes sent at ", 0), 0u);
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(told.size(), 2u);
}

// Changes of another account held back are not told as sent: right after another account signs
// in (the first one's change held back, nothing sent), neither the banner nor the account screen
// says that changes were sent; the account screen says how many wait on the device, and for whom,
// and so does the banner once this account's own changes that waited are sent.
TEST_P(AnnotationSyncTest, ChangesHeldBackForAnotherAccountAreToldAsWaitingNotAsSent) {
    using rizezivor::AnnotationType;
    std::vector<std::string> told;
    platform::NotificationObservation banner(platform::NotificationCenter::defaultCenter(),
                                             app::Constants::ErrorBannerNotification,
                                             [&](const platform::Notification& notification) {
                                                 told.push_back(notification.userInfo.at(app::Constants::ErrorBannerTextKey)
                                                                    .text()->toUtf8());
                                             });
    const auto signIn = [&](const String& account) {
        remote->signIn(account);
        berlin->act([&] { berlin->store.resetLastSyncDateTime(); });
    };
    const auto line = [&] { return berlin->act([&] { return berlin->store.syncStatus().line().toUtf8(); }); };
    const std::string others =
        "Changes of another account that was signed in here wait on this device: 1. They go to that account when it "
        "signs in here again.";
    now += 3h;
    signIn(u"held-first");
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    now += 1min;
    berlin->save(annotation("unsent", AnnotationType::NOTE, "written away", now));
    remote->failNextRead(u"the service cannot be reached");
    ASSERT_EQ(berlin->sync(queue), Outcome::Failed);
    ASSERT_EQ(told.size(), 1u) << "its changes wait";
    berlin->act([&] { berlin->store.accountSigningOut(); });
    remote->signOut();
    now += 1min;

    signIn(u"held-second");
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(told.size(), 1u) << "nothing of this account waited, and the first one's is not sent";
    EXPECT_EQ(line(), berlin->act([&] {
        return "Last sent at " + app::AnnotationSyncStatus::timeText(now, common::DateUtils::getCurrentDate()).toUtf8() + ". " + others;
    }));

    now += 1min;
    berlin->save(annotation("second's", AnnotationType::BOOKMARK, "", now));
    remote->failNextRead(u"the service cannot be reached");
    ASSERT_EQ(berlin->sync(queue), Outcome::Failed);
    EXPECT_EQ(line().rfind("Changes not sent yet", 0), 0u) << line();
    EXPECT_NE(line().find(others), std::string::npos) << line();
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[2], berlin->act([&] {
        return "Your changes were sent at " + app::AnnotationSyncStatus::timeText(now, now).toUtf8() + ". " + others;
    }));
}

TEST_P(AnnotationSyncTest, OneRunAtATimeAndARequestMeanwhileRunsOnceMoreAfterIt) {
    using rizezivor::AnnotationType;
    berlin->save(annotation("a", AnnotationType::NOTE, "a", now));
    remote->holdCompletions(true);
    berlin->act([&] {
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        queue.runPending();
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        queue.runPending();
    });
    EXPECT_EQ(remote->readCount(), 1);
    berlin->act([&] {
        while (remote->deliverHeld() > 0) queue.runPending();
    });
    EXPECT_EQ(remote->readCount(), 2);  // the first run and exactly one more
    EXPECT_EQ(remote->writeCount(), 1);
    EXPECT_EQ(berlin->store.getSync().lastOutcome(), Outcome::Completed);
}

TEST_P(AnnotationSyncTest, AStoreReplacedMidRunIsNeverTouched) {
    using rizezivor::AnnotationType;
    newYork->save(annotation("r", AnnotationType::NOTE, "remote", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    remote->holdCompletions(true);
    berlin->act([&] {
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        queue.runPending();
    });
    ASSERT_EQ(remote->readCount(), 2);
    berlin.reset();  // the publication switched: the store and its database are gone
    auto other = std::make_unique<Device>("Europe/Berlin", remote, now);
    other->act([&] {
        remote->deliverHeld();
        queue.runPending();
    });
    EXPECT_TRUE(other->rows().empty());
    EXPECT_EQ(other->act([] { return platform::standardUserDefaults().keys().size(); }), 0u);
}

// A sign-in or sign-up (a reset of the sync time) takes its account for what the device holds,
// except what was synchronised with another account before (also a deleted account of the same
// address: signed up again, it is another account): that goes only once the reader agrees,
// asked once with the number, and deleted ones never. What was made signed out goes with the
// new account at once; the other installation of the first account does the same. Another
// account that is signed in without a sign-in here gets nothing of the device's.
TEST_P(AnnotationSyncTest, ANewAccountGetsWhatWasSynchronisedWithAnotherOnlyIfTheReaderAgrees) {
    using rizezivor::AnnotationType;
    std::vector<std::int64_t> asked;
    platform::NotificationObservation question(platform::NotificationCenter::defaultCenter(),
                                               app::AnnotationSyncNotices::OtherAccountAnnotationsNotification,
                                               [&](const platform::Notification& n) {
                                                   asked.push_back(*n.userInfo.at(app::AnnotationSyncNotices::CountKey).integer());
                                               });
    berlin->save(annotation("mine", AnnotationType::NOTE, "first account", now));
    berlin->save(annotation("mark", AnnotationType::BOOKMARK, "", now));
    berlin->save(annotation("gone", AnnotationType::BOOKMARK, "", now, true));
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    newYork->save(annotation("theirs", AnnotationType::NOTE, "from New York", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    now += 1min;
    remote->signIn(u"reader-2");
    const String otherPath = app::AnnotationSync::pathFor(u"reader-2", u"");
    EXPECT_EQ(berlin->sync(queue), Outcome::AccountChanged);
    EXPECT_EQ(remote->recordCount(otherPath), 0u);

    remote->signOut();
    berlin->save(annotation("signed-out", AnnotationType::HIGHLIGHT, "", now));
    now += 1min;
    remote->signIn(u"reader-3");  // the same address signed up again: a new account
    berlin->act([&] { berlin->store.resetLastSyncDateTime(); });  // as a sign-up does
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    const String newPath = app::AnnotationSync::pathFor(u"reader-3", u"");
    EXPECT_EQ(remote->recordCount(newPath), 1u);
    EXPECT_TRUE(remote->record(newPath, u"signed-out")) << "made signed out: goes with the new account";
    EXPECT_EQ(asked, std::vector<std::int64_t>{2}) << "the note and the live bookmark; never the deleted one";
    EXPECT_EQ(berlin->store.otherAccountAnnotationsToAsk(), 2u) << "for an account screen opened later";
    now += 1min;
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(remote->recordCount(newPath), 1u) << "nothing more without an answer";
    EXPECT_EQ(asked.size(), 1u) << "asked once";

    berlin->act([&] {
        berlin->store.answerOtherAccountAnnotations(true);
        queue.runPending();
    });
    EXPECT_EQ(berlin->store.getSync().lastOutcome(), Outcome::Completed);
    EXPECT_EQ(berlin->store.otherAccountAnnotationsToAsk(), 0u);
    EXPECT_EQ(remote->recordCount(newPath), 3u);
    ASSERT_TRUE(remote->record(newPath, u"mine"));
    EXPECT_EQ(remote->record(newPath, u"mine")->at(u"text").text(), String(u"first account"));
    EXPECT_FALSE(remote->record(newPath, u"gone")) << "a deleted annotation never goes to a new account";

    // The other installation signs in to the new account and declines: its own note of the first
    // account stays on it (what the new account has already is no question).
    now += 1min;
    newYork->act([&] { newYork->store.resetLastSyncDateTime(); });
    EXPECT_EQ(newYork->sync(queue), Outcome::Completed);
    EXPECT_EQ(asked, (std::vector<std::int64_t>{2, 1}));
    newYork->act([&] { newYork->store.answerOtherAccountAnnotations(false); });
    now += 1min;
    EXPECT_EQ(newYork->sync(queue), Outcome::Completed);
    EXPECT_EQ(remote->recordCount(newPath), 3u);
    EXPECT_EQ(newYork->rows()["signed-out"], "highlight ") << "it still takes what the account has";
    EXPECT_FALSE(remote->record(newPath, u"theirs"));
    EXPECT_EQ(asked.size(), 2u);
}

// Changes made signed in to one account while the service was away stay that account's: when the
// reader signed out (or the next start could not read the session) and another account signs in,
// they wait with what went to the first account for the reader's answer, and the question counts
// them; what was made signed out goes with the next account. The first account signed in again
// gets them, asked nothing.
TEST_P(AnnotationSyncTest, ChangesOneAccountLeftUnsentGoToTheNextOnlyOnceTheReaderAgrees) {
    using rizezivor::AnnotationType;
    now += 3h;  // past the repeated hour of Berlin's local texts
    std::vector<std::int64_t> asked;
    platform::NotificationObservation question(platform::NotificationCenter::defaultCenter(),
                                               app::AnnotationSyncNotices::OtherAccountAnnotationsNotification,
                                               [&](const platform::Notification& n) {
                                                   asked.push_back(*n.userInfo.at(app::AnnotationSyncNotices::CountKey).integer());
                                               });
    // Signed in to `account`, one note sent and one written while the service is away.
    const auto leaveUnsent = [&](Device& device, const String& account) {
        remote->signIn(account);
        device.act([&] { device.store.resetLastSyncDateTime(); });  // as a sign-in does
        device.save(annotation("sent", AnnotationType::NOTE, "went up", now));
        ASSERT_EQ(device.sync(queue), Outcome::Completed);
        now += 1min;
        remote->failNextRead(u"the service cannot be reached");
        device.save(annotation("unsent", AnnotationType::NOTE, "written while the service was away", now));
        ASSERT_EQ(device.sync(queue), Outcome::Failed);
        EXPECT_EQ(device.act([&] { return device.store.unsentChanges(); }), 1u) << "the number the sign-out asks with";
        now += 1min;
    };
    const struct {
        const char* how;
        bool signedOut;
    } cases[] = {{"signed out", true}, {"its session not read at the next start", false}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        asked.clear();
        const String first = String::fromUtf8("first-" + std::to_string(number));
        const String next = String::fromUtf8("next-" + std::to_string(number++));
        Device device("Europe/Berlin", remote, now);
        ASSERT_NO_FATAL_FAILURE(leaveUnsent(device, first));
        if (c.signedOut) device.act([&] { device.store.accountSigningOut(); });
        remote->signOut();
        now += 1min;
        device.save(annotation("signed-out", AnnotationType::HIGHLIGHT, "", now));
        now += 1min;
        remote->signIn(next);
        device.act([&] { device.store.resetLastSyncDateTime(); });
        EXPECT_EQ(device.sync(queue), Outcome::Completed);
        const String nextPath = app::AnnotationSync::pathFor(next, u"");
        EXPECT_FALSE(remote->record(nextPath, u"unsent")) << "nothing of the first account goes before the reader agrees";
        EXPECT_FALSE(remote->record(nextPath, u"sent"));
        EXPECT_TRUE(remote->record(nextPath, u"signed-out")) << "made signed out: goes with the next account";
        EXPECT_EQ(asked, std::vector<std::int64_t>{2}) << "the one sent to the first account and the one not sent";
        device.act([&] {
            device.store.answerOtherAccountAnnotations(true);
            queue.runPending();
        });
        EXPECT_TRUE(remote->record(nextPath, u"unsent")) << "with the reader's answer, to the next account";
        EXPECT_FALSE(remote->record(app::AnnotationSync::pathFor(first, u""), u"unsent"));
    }

    asked.clear();
    Device device("Europe/Berlin", remote, now);
    ASSERT_NO_FATAL_FAILURE(leaveUnsent(device, u"returning"));
    device.act([&] { device.store.accountSigningOut(); });
    remote->signOut();
    now += 1min;
    remote->signIn(u"returning");
    device.act([&] { device.store.resetLastSyncDateTime(); });
    EXPECT_EQ(device.sync(queue), Outcome::Completed);
    EXPECT_TRUE(remote->record(app::AnnotationSync::pathFor(u"returning", u""), u"unsent")) << "its own account gets it";
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(device.act([&] { return device.store.unsentChanges(); }), 0u);
}

// Signed in to one account while the service is away, the reader writes two notes and two
// highlights and signs out (four changes unsent); another account signs in, is asked of the four
// and answers any way (or closes the question); the first account signs in again: it is asked
// nothing, and its four changes reach it. Whose a change is, is kept with it, not guessed from
// when the accounts were signed in.
TEST_P(AnnotationSyncTest, AnAccountsOwnUnsentChangesReachItWhateverAnotherAccountAnsweredBetween) {
    using rizezivor::AnnotationType;
    now += 3h;  // past the repeated hour of Berlin's local texts
    std::vector<std::int64_t> asked;
    platform::NotificationObservation question(platform::NotificationCenter::defaultCenter(),
                                               app::AnnotationSyncNotices::OtherAccountAnnotationsNotification,
                                               [&](const platform::Notification& n) {
                                                   asked.push_back(*n.userInfo.at(app::AnnotationSyncNotices::CountKey).integer());
                                               });
    const struct {
        const char* how;
        std::optional<bool> add;
        std::size_t toOther;
    } cases[] = {{"the question closed", std::nullopt, 0}, {"kept on the device", false, 0}, {"added to it", true, 4}};
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        asked.clear();
        const String first = String::fromUtf8("own-" + std::to_string(number));
        const String other = String::fromUtf8("between-" + std::to_string(number++));
        Device device("Europe/Berlin", remote, now);
        const auto signIn = [&](const String& account) {
            remote->signIn(account);
            device.act([&] { device.store.resetLastSyncDateTime(); });  // as a sign-in does
        };
        const auto signOut = [&] {
            device.act([&] { device.store.accountSigningOut(); });
            remote->signOut();
            now += 1min;
        };
        signIn(first);
        ASSERT_EQ(device.sync(queue), Outcome::Completed);
        now += 1min;
        for (const char* id : {"note-1", "note-2"}) device.save(annotation(id, AnnotationType::NOTE, "written away", now));
        for (const char* id : {"light-1", "light-2"}) device.save(annotation(id, AnnotationType::HIGHLIGHT, "", now));
        remote->failNextRead(u"the service cannot be reached");
        ASSERT_EQ(device.sync(queue), Outcome::Failed);
        EXPECT_EQ(device.act([&] { return device.store.unsentChanges(); }), 4u) << "the number the sign-out asks with";
        signOut();

        signIn(other);
        EXPECT_EQ(device.sync(queue), Outcome::Completed);
        EXPECT_EQ(asked, std::vector<std::int64_t>{4}) << "the other account is asked of the first one's changes";
        EXPECT_EQ(device.act([&] { return device.store.unsentChanges(); }), 0u) << "none of them is its own";
        if (c.add) {
            device.act([&] {
                device.store.answerOtherAccountAnnotations(*c.add);
                queue.runPending();
            });
        }
        EXPECT_EQ(remote->recordCount(app::AnnotationSync::pathFor(other, u"")), c.toOther);
        signOut();

        signIn(first);
        EXPECT_EQ(device.sync(queue), Outcome::Completed);
        EXPECT_EQ(asked.size(), 1u) << "the first account is asked nothing of its own changes";
        EXPECT_EQ(device.act([&] { return device.store.otherAccountAnnotationsToAsk(); }), 0u);
        const String firstPath = app::AnnotationSync::pathFor(first, u"");
        EXPECT_EQ(remote->recordCount(firstPath), 4u) << "its four changes reach it";
        EXPECT_TRUE(remote->record(firstPath, u"note-2") && remote->record(firstPath, u"light-1"));
        EXPECT_EQ(device.act([&] { return device.store.unsentChanges(); }), 0u);
    }
}

// A device of an earlier version, which kept no account with its changes but marks of when the
// account of its last run was last signed in here and when the one before it was: its rows are
// given their accounts once, conservatively, by those marks. What the account before had stays
// not known (asked of every account), what the last one had is its own, and what was written
// after it was last signed in here is its own if it is the one signed in now, else not known
// either (written by it, signed out or by another account: no mark tells), so asked.
TEST_P(AnnotationSyncTest, RowsOfAnEarlierVersionGetTheirAccountsOnceFromItsMarks) {
    using rizezivor::AnnotationType;
    now += 3h;
    std::vector<std::int64_t> asked;
    platform::NotificationObservation question(platform::NotificationCenter::defaultCenter(),
                                               app::AnnotationSyncNotices::OtherAccountAnnotationsNotification,
                                               [&](const platform::Notification& n) {
                                                   asked.push_back(*n.userInfo.at(app::AnnotationSyncNotices::CountKey).integer());
                                               });
    const struct {
        const char* who;
        const char16_t* signingIn;
        std::vector<const char*> uploaded;
        std::int64_t asked;
    } cases[] = {
        {"the account of the last run", u"earlier-last", {"last-ones", "written-after"}, 1},
        {"another account", u"earlier-next", {}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        asked.clear();
        Device device("Europe/Berlin", remote, now);
        const common::Date otherUntil = now - 2h, lastSeen = now - 1h;
        device.save(annotation("other-ones", AnnotationType::NOTE, "the account before", otherUntil - 1min));
        device.save(annotation("last-ones", AnnotationType::NOTE, "the last account", lastSeen - 1min));
        device.save(annotation("written-after", AnnotationType::HIGHLIGHT, "", lastSeen + 1min));
        // As the earlier version left them: no accounts beside the rows, and its marks.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(device.database.getDatabaseUrl()->c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "DROP TABLE annotation_accounts", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        device.act([&] {
            platform::UserDefaults& defaults = platform::standardUserDefaults();
            defaults.set(String(std::u16string(app::AnnotationSync::PREF_SYNC_USER)), String(u"earlier-last"));
            defaults.set(String(std::u16string(app::AnnotationSync::PREF_SYNC_LOCAL_TIME)), app::DBDateFormat::format(lastSeen));
            defaults.set(String(std::u16string(app::AnnotationSync::PREF_SYNC_OTHER_UNTIL)), app::DBDateFormat::format(otherUntil));
        });
        remote->signIn(c.signingIn);
        device.act([&] { device.store.resetLastSyncDateTime(); });
        EXPECT_EQ(device.sync(queue), Outcome::Completed);
        const String path = app::AnnotationSync::pathFor(c.signingIn, u"");
        EXPECT_EQ(remote->recordCount(path), c.uploaded.size());
        for (const char* id : c.uploaded) EXPECT_TRUE(remote->record(path, String::fromUtf8(id))) << id;
        EXPECT_EQ(asked, std::vector<std::int64_t>{c.asked});
        remote->signOut();
    }
}

// The service ends the session while a run waits (the account deleted or its password changed
// on another computer, and the client signed out): the run ends signed out, nothing is sent,
// and the reader is told, on the reading screen and on the account screens.
TEST_P(AnnotationSyncTest, ASessionTheServiceEndsSignsOutAndTellsTheReader) {
    using rizezivor::AnnotationType;
    berlin->save(annotation("mine", AnnotationType::NOTE, "kept on the device", now));
    std::vector<std::string> told;
    platform::NotificationObservation banner(platform::NotificationCenter::defaultCenter(),
                                             app::Constants::ErrorBannerNotification, [&](const platform::Notification& n) {
                                                 told.push_back(n.userInfo.at(app::Constants::ErrorBannerTextKey).text()->toUtf8());
                                             });
    int signedOut = 0;
    platform::NotificationObservation screens(platform::NotificationCenter::defaultCenter(),
                                              app::Constants::SignedOutByServiceNotification,
                                              [&](const platform::Notification&) { ++signedOut; });
    remote->failNextRead(u"401: the token was refused and its renewal said USER_NOT_FOUND");
    remote->holdCompletions(true);
    berlin->act([&] {
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        queue.runPending();
        remote->signOut();  // as the client does when the renewal says the session ended
        remote->deliverHeld();
        queue.runPending();
    });
    EXPECT_EQ(berlin->store.getSync().lastOutcome(), Outcome::SignedOut);
    EXPECT_EQ(remote->writeCount(), 0);
    EXPECT_EQ(signedOut, 1);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0], "You have been signed out: your account was deleted or its password was changed on another "
                       "device. Your highlights, notes and bookmarks stay on this device.");
    EXPECT_EQ(berlin->rows().at("mine"), "note kept on the device");

    // Signed in again; the link mailed to a new address is used, which ends the session too: the
    // reader is told that the address changed, without the address (the banner is logged).
    remote->signIn(u"reader-1");
    remote->failNextRead(u"401: the token was refused and its renewal said TOKEN_EXPIRED");
    remote->holdCompletions(true);
    berlin->act([&] {
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        queue.runPending();
        remote->endSession({app::RemoteDBDelegate::SESSION_ENDED_BY_CHANGE, u"moved@example.net"});
        remote->deliverHeld();
        queue.runPending();
    });
    EXPECT_EQ(berlin->store.getSync().lastOutcome(), Outcome::SignedOut);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1], "You have been signed out: your email address was changed. Sign in again with the new address; "
                       "your highlights, notes and bookmarks stay on this device.");
}

// The same note edited on two devices, one after the other, without a synchronisation between:
// the later edit is kept on both (the merge rule), and each device tells its reader where: the
// one whose synchronisation drops the other edit, and the one whose edit was dropped.
TEST_P(AnnotationSyncTest, ANoteEditedOnTwoDevicesKeepsTheLaterEditAndTheReaderIsTold) {
    using rizezivor::AnnotationType;
    now += 3h;  // past the hour that Berlin's clocks repeat
    Device laptop("Europe/Berlin", remote, now);
    berlin->save(annotation("n1", AnnotationType::NOTE, "first", now));
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    std::vector<std::string> told;
    platform::NotificationObservation banner(platform::NotificationCenter::defaultCenter(),
                                             app::Constants::ErrorBannerNotification,
                                             [&](const platform::Notification&) { told.push_back("told"); });
    now += 1min;
    berlin->save(annotation("n1", AnnotationType::NOTE, "edited in Berlin", now));
    now += 1min;
    laptop.save(annotation("n1", AnnotationType::NOTE, "edited on the laptop", now));
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_TRUE(told.empty()) << "the first to synchronise meets no other edit";
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    EXPECT_EQ(told.size(), 1u) << "the laptop's synchronisation drops Berlin's edit";
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(berlin->rows()["n1"], "note edited on the laptop");
    EXPECT_EQ(laptop.rows()["n1"], "note edited on the laptop");
    EXPECT_EQ(told.size(), 2u) << "Berlin, whose edit was dropped, is told too";
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    EXPECT_EQ(told.size(), 2u) << "once";
    rizezivor::Annotations kept;
    kept.add(annotation("n1", AnnotationType::NOTE, "edited on the laptop", now));
    EXPECT_EQ(app::AnnotationSyncNotices::placesOf(kept).toUtf8(), "JHN 3:16") << "the book's id without a loaded book";
}

// The same two offline edits, the later one (kept) sent first: the device whose edit is dropped
// learns it on its run, and the device whose edit was kept, which met no other edit when it sent
// it, learns it from the record the other sends back; each is told once.
TEST_P(AnnotationSyncTest, BothDevicesAreToldOfAnEditDroppedWhicheverSynchronisesFirst) {
    using rizezivor::AnnotationType;
    now += 3h;
    Device laptop("Europe/Berlin", remote, now);
    berlin->save(annotation("n1", AnnotationType::NOTE, "first", now));
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    std::vector<std::string> told;
    platform::NotificationObservation banner(platform::NotificationCenter::defaultCenter(),
                                             app::Constants::ErrorBannerNotification,
                                             [&](const platform::Notification&) { told.push_back("told"); });
    now += 1min;
    berlin->save(annotation("n1", AnnotationType::NOTE, "edited in Berlin", now));
    now += 1min;
    laptop.save(annotation("n1", AnnotationType::NOTE, "edited on the laptop", now));
    now += 1min;
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    EXPECT_TRUE(told.empty()) << "the first to synchronise meets no other edit";
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(told.size(), 1u) << "Berlin's edit is dropped";
    EXPECT_EQ(berlin->rows()["n1"], "note edited on the laptop");
    now += 1min;
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    EXPECT_EQ(told.size(), 2u) << "the laptop, whose edit was kept, is told too";
    EXPECT_EQ(laptop.rows()["n1"], "note edited on the laptop");
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    EXPECT_EQ(told.size(), 2u) << "once each";
    EXPECT_EQ(berlin->rows()["n1"], "note edited on the laptop");
}

// One device edits a note and synchronises at once; the other takes it and edits it further; the
// first synchronises again without an edit: no note was changed on both. The editor stamps the
// nearest whole second, here later than the start of the run that sent it (as 14:27:29.000
// against 14:27:28.550).
TEST_P(AnnotationSyncTest, ANoteStampedInTheSecondItsRunBeganIsNoChangeMadeAfterIt) {
    using rizezivor::AnnotationType;
    now += 3h;  // past the hour that Berlin's clocks repeat
    Device laptop("Europe/Berlin", remote, now);
    berlin->save(annotation("n1", AnnotationType::NOTE, "first", now));
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    std::vector<std::string> told;
    platform::NotificationObservation banner(platform::NotificationCenter::defaultCenter(),
                                             app::Constants::ErrorBannerNotification,
                                             [&](const platform::Notification&) { told.push_back("told"); });
    now += 1min + 550ms;
    berlin->save(annotation("n1", AnnotationType::NOTE, "edited in Berlin", now + 450ms));
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    now += 1min;
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    ASSERT_EQ(laptop.rows()["n1"], "note edited in Berlin");
    now += 1min;
    laptop.save(annotation("n1", AnnotationType::NOTE, "edited further on the laptop", now));
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(berlin->rows()["n1"], "note edited further on the laptop");
    EXPECT_TRUE(told.empty()) << "no note was changed on both devices";
}

/// The texts of the device's live notes, whatever their ids.
std::multiset<std::string> noteTexts(Device& device) {
    std::multiset<std::string> texts;
    for (const auto& [id, row] : device.rows()) {
        if (row.rfind("note ", 0) == 0) texts.insert(row.substr(5));
    }
    return texts;
}

/// The banners told of notes changed on two devices, as they come.
class Told {
public:
    Told()
        : mBanner(platform::NotificationCenter::defaultCenter(), app::Constants::ErrorBannerNotification,
                  [this](const platform::Notification& n) {
                      const std::string text = n.userInfo.at(app::Constants::ErrorBannerTextKey).text()->toUtf8();
                      if (text.rfind("A note was changed", 0) == 0) texts.push_back(text);
                  }) {}
    std::vector<std::string> texts;

private:
    platform::NotificationObservation mBanner;
};

const std::string kChangedTwice = "A note was changed on this device and on another one before they were synchronised; "
                                  "the later change was kept: JHN 3:16";
const std::string kKeptApart = "A note was changed on this device and on another one before they were synchronised; the "
                               "later change was kept, and the text written here is kept beside it as a note of its own: "
                               "JHN 3:16";

// New York edits a note and sends it while Berlin, six hours ahead, is offline; Berlin edits it
// later and comes back. Berlin finds the note changed on both sides (by the instant New York's
// record went up, though its date text reads hours before Berlin's last run), keeps its later
// edit, is told, and tells New York by its upload. New York, told in turn, takes Berlin's text
// and keeps its own beside it as a note of its own, which then reaches Berlin too: nothing the
// readers wrote is lost.
TEST_P(AnnotationSyncTest, AnEditSentWhileAnotherDeviceWasOfflineIsKeptWhereItWasWrittenWhenTheLaterEditWins) {
    using rizezivor::AnnotationType;
    newYork->save(annotation("n1", AnnotationType::NOTE, "first", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    Told told;
    now += 1min;
    newYork->save(annotation("n1", AnnotationType::NOTE, "edited in New York", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    now += 1min;
    berlin->save(annotation("n1", AnnotationType::NOTE, "edited later in Berlin", now));
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(told.texts, std::vector<std::string>{kChangedTwice}) << "Berlin's edit kept, and Berlin told";
    now += 1min;
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    EXPECT_EQ(newYork->rows()["n1"], "note edited later in Berlin");
    EXPECT_EQ(told.texts, (std::vector<std::string>{kChangedTwice, kKeptApart})) << "New York told too";
    EXPECT_EQ(noteTexts(*newYork), (std::multiset<std::string>{"edited in New York", "edited later in Berlin"}))
        << "New York's text kept on New York, as a note of its own";
    for (int round = 0; round < 3; ++round) {
        now += 1min;
        ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
        ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    }
    EXPECT_EQ(noteTexts(*berlin), noteTexts(*newYork)) << "the note kept apart goes to the other device too";
    EXPECT_EQ(told.texts.size(), 2u) << "once each";
}

// One device's edit is dropped for another's later one: it keeps its text apart and sends the
// kept copy back marked, and the device whose copy was kept is told once, at its next run and
// never again in the hours after, whichever of the two lies east (the upload's instant, not its
// zone's text, says when it was made).
TEST_P(AnnotationSyncTest, TheDeviceWhoseCopyWasKeptIsToldOnceWhicheverZoneSentTheMark) {
    using rizezivor::AnnotationType;
    for (const bool keptInNewYork : {true, false}) {
        SCOPED_TRACE(keptInNewYork ? "kept in New York" : "kept in Berlin");
        auto remoteOfPair = std::make_shared<app::StandInRemoteDB>(GetParam());
        remoteOfPair->signIn(u"reader-1");
        Device east("Europe/Berlin", remoteOfPair, now);
        Device west("America/New_York", remoteOfPair, now);
        Device& kept = keptInNewYork ? west : east;
        Device& dropped = keptInNewYork ? east : west;
        kept.save(annotation("n1", AnnotationType::NOTE, "first", now));
        ASSERT_EQ(kept.sync(queue), Outcome::Completed);
        ASSERT_EQ(dropped.sync(queue), Outcome::Completed);
        Told told;
        now += 1min;
        dropped.save(annotation("n1", AnnotationType::NOTE, "dropped", now));
        now += 7h;  // later by more than the zones lie apart, read in either
        kept.save(annotation("n1", AnnotationType::NOTE, "kept", now));
        ASSERT_EQ(kept.sync(queue), Outcome::Completed);
        now += 1min;
        ASSERT_EQ(dropped.sync(queue), Outcome::Completed);
        EXPECT_EQ(told.texts, std::vector<std::string>{kKeptApart});
        EXPECT_EQ(noteTexts(dropped), (std::multiset<std::string>{"dropped", "kept"}));
        for (int halfHour = 0; halfHour < 14; ++halfHour) {
            now += 30min;
            ASSERT_EQ(kept.sync(queue), Outcome::Completed);
        }
        EXPECT_EQ(told.texts, (std::vector<std::string>{kKeptApart, kChangedTwice})) << "told once, at its next run";
    }
}

// The write that sends the kept copy back fails: the mark waits with the local save, goes up at
// the next run, and the device whose copy was kept is still told.
TEST_P(AnnotationSyncTest, AMarkWhoseWriteFailedGoesUpAtTheNextRunAndTheOtherDeviceIsStillTold) {
    using rizezivor::AnnotationType;
    now += 3h;
    Device laptop("Europe/Berlin", remote, now);
    berlin->save(annotation("n1", AnnotationType::NOTE, "first", now));
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    Told told;
    now += 1min;
    berlin->save(annotation("n1", AnnotationType::NOTE, "edited in Berlin", now));
    now += 1min;
    laptop.save(annotation("n1", AnnotationType::NOTE, "edited on the laptop", now));
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    now += 1min;
    remote->failWrite(remote->writeCount() + 1, u"The database cannot be reached");
    EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
    EXPECT_EQ(told.texts, std::vector<std::string>{kKeptApart}) << "Berlin's edit is dropped, and kept apart";
    now += 1min;
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    EXPECT_EQ(told.texts.size(), 1u) << "the mark has not gone up";
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(told.texts.size(), 1u) << "Berlin is not told again";
    now += 1min;
    ASSERT_EQ(laptop.sync(queue), Outcome::Completed);
    EXPECT_EQ(told.texts, (std::vector<std::string>{kKeptApart, kChangedTwice})) << "the laptop told now";
    EXPECT_EQ(noteTexts(*berlin), (std::multiset<std::string>{"edited in Berlin", "edited on the laptop"}));
    const auto pending = berlin->act([] { return platform::standardUserDefaults().get(u"sync-pending-marks"); });
    ASSERT_TRUE(pending && pending->dictionary());
    EXPECT_TRUE(pending->dictionary()->empty()) << "no mark waits once it went up";
}

// Both computers online, one account, the note "Base text." on both; each adds its own sentence and
// saves, the second 0.4 s after the first (both stamped in one second) or 0.6 s after (a second
// later). The first saved in the second its last run began, after that run had read its rows, and
// its next pull finds the second's copy: its change, not yet sent, is met as a change made on both
// sides, not replaced as if unchanged, and not left beside an equal stamp either. Or the first sends
// its change at once, and the second, whose read was answered before it went up, writes over it
// unseen: the first meets that as a change on both sides too. Both texts end on both computers and
// on the service, and the readers are told.
TEST_P(AnnotationSyncTest, TwoComputersSavingOneNoteWithinASecondKeepBothTexts) {
    using rizezivor::AnnotationType;
    const struct {
        const char* name;
        std::chrono::milliseconds apart;
        bool secondReadBeforeFirstSent;
    } cases[] = {{"stamped in one second", 400ms, false},
                 {"stamped a second apart", 600ms, false},
                 {"the second read before the first's went up, stamped in one second", 400ms, true},
                 {"the second read before the first's went up, stamped a second apart", 600ms, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto shared = std::make_shared<app::StandInRemoteDB>(GetParam());
        shared->signIn(u"reader-1");
        now = kStart + 3h + 550ms;  // past the hour Berlin repeats, half a second into a second
        Device first("Europe/Berlin", shared, now);
        Device second("Europe/Berlin", shared, now);
        first.save(annotation("n1", AnnotationType::NOTE, "Base text.", now - 1min));
        ASSERT_EQ(first.sync(queue), Outcome::Completed);
        ASSERT_EQ(second.sync(queue), Outcome::Completed);
        ASSERT_EQ(first.sync(queue), Outcome::Completed);  // its last run begins now, and has read its rows
        Told told;
        now += 400ms;  // the first saves, stamped with the nearest second: its last run's
        first.save(annotation("n1", AnnotationType::NOTE, "Base text. From the first.", common::DateUtils::roundToNearestSecond(now)));
        now += c.apart;
        second.save(annotation("n1", AnnotationType::NOTE, "Base text. From the second.", common::DateUtils::roundToNearestSecond(now)));
        if (c.secondReadBeforeFirstSent) {
            shared->holdCompletions(true);
            second.act([&] {
                second.store.synchronizeAnnotationsWithServerDatabase();
                queue.runPending();  // its read is answered with what the service holds now
            });
            shared->holdCompletions(false);
            ASSERT_EQ(first.sync(queue), Outcome::Completed);  // the first's change goes up
            now += 50ms;
            second.act([&] {
                shared->deliverHeld();
                queue.runPending();  // and the second's goes over it
            });
            ASSERT_EQ(second.store.getSync().lastOutcome(), Outcome::Completed);
        } else {
            ASSERT_EQ(second.sync(queue), Outcome::Completed);
        }
        now += 100ms;
        ASSERT_EQ(first.sync(queue), Outcome::Completed);
        for (int round = 0; round < 3; ++round) {
            now += 1s;
            ASSERT_EQ(second.sync(queue), Outcome::Completed);
            ASSERT_EQ(first.sync(queue), Outcome::Completed);
        }
        const std::multiset<std::string> both{"Base text. From the first.", "Base text. From the second."};
        EXPECT_EQ(noteTexts(first), both);
        EXPECT_EQ(noteTexts(second), both);
        EXPECT_EQ(shared->recordCount(path()), 2u) << "the note and the text kept apart, on the service";
        EXPECT_FALSE(told.texts.empty());
    }
}

// The reader signs out while a run waits for the account's records: the run ends there. What it
// reads after is neither saved nor sent, and nothing is told as if the service had ended the session.
TEST_P(AnnotationSyncTest, ASignOutEndsTheRunUnderWay) {
    using rizezivor::AnnotationType;
    newYork->save(annotation("theirs", AnnotationType::NOTE, "from New York", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    now += 1min;
    berlin->save(annotation("mine", AnnotationType::NOTE, "written in Berlin", now));
    std::vector<std::string> told;
    platform::NotificationObservation banner(platform::NotificationCenter::defaultCenter(),
                                             app::Constants::ErrorBannerNotification, [&](const platform::Notification& n) {
                                                 told.push_back(n.userInfo.at(app::Constants::ErrorBannerTextKey).text()->toUtf8());
                                             });
    int signedOut = 0;
    platform::NotificationObservation screens(platform::NotificationCenter::defaultCenter(),
                                              app::Constants::SignedOutByServiceNotification,
                                              [&](const platform::Notification&) { ++signedOut; });
    const int writesBefore = remote->writeCount();
    remote->holdCompletions(true);
    berlin->act([&] {
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        queue.runPending();  // the read is on its way
        berlin->store.accountSigningOut();
        remote->signOut();
        remote->holdCompletions(false);
        remote->deliverHeld();
        queue.runPending();
    });
    EXPECT_EQ(berlin->rows().count("theirs"), 0u) << "nothing the run read after the sign-out is saved";
    EXPECT_EQ(remote->writeCount(), writesBefore);
    EXPECT_EQ(signedOut, 0);
    EXPECT_TRUE(told.empty()) << told.front();
}

// The service ends the session while a run's read is on its way (the client signs out on its own):
// the records that arrive after it are saved as the account's the run began for, not as written
// signed out, so the next account to sign in here gets none of them without the reader's answer.
TEST_P(AnnotationSyncTest, ARunsRecordsAreItsAccountsWhoeverIsSignedInWhenTheyArrive) {
    using rizezivor::AnnotationType;
    std::vector<std::int64_t> asked;
    platform::NotificationObservation question(platform::NotificationCenter::defaultCenter(),
                                               app::AnnotationSyncNotices::OtherAccountAnnotationsNotification,
                                               [&](const platform::Notification& n) {
                                                   asked.push_back(*n.userInfo.at(app::AnnotationSyncNotices::CountKey).integer());
                                               });
    now += 3h;
    newYork->save(annotation("theirs", AnnotationType::NOTE, "reader-1's", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    remote->holdCompletions(true);
    berlin->act([&] {
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        queue.runPending();
        remote->signOut();
        remote->holdCompletions(false);
        remote->deliverHeld();
        queue.runPending();
    });
    ASSERT_EQ(berlin->rows()["theirs"], "note reader-1's");
    now += 1min;
    remote->signIn(u"reader-2");
    berlin->act([&] { berlin->store.resetLastSyncDateTime(); });
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_FALSE(remote->record(app::AnnotationSync::pathFor(u"reader-2", u""), u"theirs"))
        << "reader-1's note goes to reader-2 only with the reader's answer";
    EXPECT_EQ(asked, std::vector<std::int64_t>{1});
}

/// The record of the annotation as a device uploads it, stored as any client might have.
platform::ValueDictionary recordOf(const rizezivor::Annotation& annotation, common::Date at) {
    platform::ValueDictionary record;
    for (const auto& [key, value] : app::AnnotationRecord::toRecord(annotation, at)) record.emplace(key, platform::Value(value));
    return record;
}

// A record this device cannot take (a note longer than it reads, which an earlier version or another
// client wrote, or of a kind it does not know) is kept aside as it was read, never dropped: the reader
// is told once, the account screen's line counts it, a later start checks it again, and a readable
// copy of it (the note shortened where it was written) takes its place. The longest note is read.
TEST_P(AnnotationSyncTest, ARecordThisDeviceCannotReadIsKeptAsideAndToldNeverDropped) {
    using rizezivor::AnnotationType;
    std::vector<std::string> told;
    platform::NotificationObservation banner(platform::NotificationCenter::defaultCenter(),
                                             app::Constants::ErrorBannerNotification, [&](const platform::Notification& n) {
                                                 told.push_back(n.userInfo.at(app::Constants::ErrorBannerTextKey).text()->toUtf8());
                                             });
    const std::string longest(app::AnnotationRecord::MAX_TEXT_LENGTH, 'a');
    remote->putRecord(path(), u"long", recordOf(*annotation("long", AnnotationType::NOTE, (longest + "b").c_str(), now), now));
    remote->putRecord(path(), u"longest", recordOf(*annotation("longest", AnnotationType::NOTE, longest.c_str(), now), now));
    auto unknown = recordOf(*annotation("unknown", AnnotationType::NOTE, "of a later kind", now), now);
    unknown.insert_or_assign(u"type", platform::Value(String(u"9")));
    remote->putRecord(path(), u"unknown", unknown);
    const auto aside = [&] { return berlin->database.refusedRecordCount(u"reader-1").value_or(99); };
    const auto line = [&] { return berlin->act([&] { return berlin->store.syncStatus().line().toUtf8(); }); };

    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(berlin->rows()["longest"].size(), std::string("note ").size() + longest.size());
    EXPECT_EQ(berlin->rows().count("long"), 0u);
    EXPECT_EQ(aside(), 2u);
    ASSERT_EQ(told.size(), 1u) << "the reader is told";
    EXPECT_EQ(told.front(), berlin->act([] { return app::AnnotationSyncNotices::keptAsideNotice(2).toUtf8(); }));
    EXPECT_NE(told.front().find("2 of your account's highlights, notes and bookmarks"), std::string::npos) << told.front();
    EXPECT_NE(line().find("Kept aside on this device, not read: 2 of the account's"), std::string::npos) << line();
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(told.size(), 1u) << "told once";
    berlin->act([&] { berlin->store.initializeAnnotationManager(remote, &berlin->database); });  // a later start
    berlin->store.getSync().setClock([this] { return now; });
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(aside(), 2u) << "checked again, still not read";
    EXPECT_EQ(told.size(), 1u);

    // Shortened where it was written: the readable copy comes, and takes the place of the one aside.
    now += 1min;
    newYork->save(annotation("long", AnnotationType::NOTE, "shortened", now));
    ASSERT_EQ(newYork->sync(queue), Outcome::Completed);
    now += 1min;
    ASSERT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(berlin->rows()["long"], "note shortened");
    EXPECT_EQ(aside(), 1u);
    EXPECT_NE(line().find("not read: 1 of"), std::string::npos) << line();
}

/// A network monitor whose reports the test makes.
class ToldNetworkPath : public platform::NetworkPathMonitor {
public:
    void start(Handler handler) override { *mHandler = std::move(handler); }
    void cancel() override { *mHandler = nullptr; }
    std::shared_ptr<Handler> handler() const { return mHandler; }

private:
    std::shared_ptr<Handler> mHandler = std::make_shared<Handler>();
};

// A change made while the service cannot be reached goes up without another change: a failed
// run is tried again later (longer after each failure), and at once when the network returns.
TEST_P(AnnotationSyncTest, AFailedRunIsTriedAgainLaterAndWhenTheNetworkReturns) {
    using rizezivor::AnnotationType;
    auto monitor = std::make_unique<ToldNetworkPath>();
    auto report = monitor->handler();
    berlin->store.setNetworkPathMonitor(std::move(monitor));
    (*report)(platform::NetworkPath{true, {}});
    berlin->save(annotation("offline", AnnotationType::BOOKMARK, "", now));
    remote->failNextRead(u"connection refused");
    EXPECT_EQ(berlin->sync(queue), Outcome::Failed);
    EXPECT_EQ(remote->readCount(), 1);
    berlin->act([&] { queue.advance(app::AnnotationSync::RETRY_FIRST - 1s); });
    EXPECT_EQ(remote->readCount(), 1) << "not before its time";
    remote->failNextRead(u"connection refused");
    berlin->act([&] { queue.advance(1s); });
    EXPECT_EQ(remote->readCount(), 2);
    EXPECT_EQ(berlin->store.getSync().lastOutcome(), Outcome::Failed);
    berlin->act([&] { queue.advance(2 * app::AnnotationSync::RETRY_FIRST - 1s); });
    EXPECT_EQ(remote->readCount(), 2) << "twice as long after a second failure";
    berlin->act([&] { queue.advance(1s); });
    EXPECT_EQ(remote->readCount(), 3);
    EXPECT_EQ(berlin->store.getSync().lastOutcome(), Outcome::Completed);
    EXPECT_EQ(remote->recordCount(path()), 1u);
    berlin->act([&] { queue.advance(app::AnnotationSync::RETRY_LONGEST); });
    EXPECT_EQ(remote->readCount(), 3) << "no retry after a run that completed";

    now += 1min;
    berlin->save(annotation("later", AnnotationType::BOOKMARK, "", now));
    berlin->act([&] {
        (*report)(platform::NetworkPath{false, {}});
        (*report)(platform::NetworkPath{true, {}});
        queue.runPending();
    });
    EXPECT_EQ(remote->readCount(), 4) << "the network is back";
    EXPECT_EQ(remote->recordCount(path()), 2u);
}

TEST_P(AnnotationSyncTest, AnAnonymousSessionSendsNothingOnlineAndAnAccountThenDoes) {
    using rizezivor::AnnotationType;
    berlin->save(annotation("mine", AnnotationType::NOTE, "kept on the device", now));
    remote->signInAnonymously(u"anonymous-1");
    berlin->act([&] {
        berlin->store.synchronizeAnnotationsWithServerDatabase();
        queue.runPending();
    });
    EXPECT_EQ(remote->readCount(), 0);
    EXPECT_EQ(remote->writeCount(), 0);
    remote->signIn(u"reader-1");
    EXPECT_EQ(berlin->sync(queue), Outcome::Completed);
    EXPECT_EQ(remote->recordCount(path()), 1u);
}

INSTANTIATE_TEST_SUITE_P(WriteModes, AnnotationSyncTest,
                         ::testing::Values(app::StandInRemoteDB::WriteMode::Merge,
                                           app::StandInRemoteDB::WriteMode::Replace),
                         [](const auto& info) {
                             return info.param == app::StandInRemoteDB::WriteMode::Merge ? "Merging" : "Replacing";
                         });

}  // namespace
