// What the reader is told of sending their annotations: once a streak of failed runs, again
// with the time once they went, and the account screen's line in between; its words from the
// interface texts, its times in the locale's formats.
#include "../support/BuiltInStrings.h"
#include "../support/ScopedLocale.h"
#include "../support/ScopedTimeZone.h"

#include "annotations/AnnotationSyncStatus.h"
#include "common/config/CommonStringId.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using app::AnnotationSyncStatus;
using Id = common::CommonStringId;

// 14:32:10 in Berlin on 27 October 2024.
const common::Date kWhen{std::chrono::sys_days{std::chrono::year{2024} / 10 / 27} + 13h + 32min + 10s};

TEST(AnnotationSyncStatusTest, AStreakOfFailuresIsToldOnceAndItsEndWithTheTime) {
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    testsupport::ScopedLocale british("en_GB");
    testsupport::BuiltInStrings strings;
    AnnotationSyncStatus status;
    EXPECT_EQ(status.line().toUtf8(), "") << "nothing before a run ended";
    EXPECT_FALSE(status.runCompleted(kWhen)) << "changes that went at once need no notice";
    EXPECT_EQ(status.line().toUtf8().rfind("All changes sent at ", 0), 0u);
    const auto failed = status.runFailed();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->toUtf8(), "Your changes could not be sent: the service cannot be reached. They are kept on this "
                                "device and will be sent when it can be reached again.");
    EXPECT_FALSE(status.runFailed()) << "the retries of the same streak say nothing more";
    EXPECT_TRUE(status.waiting());
    EXPECT_EQ(status.line().toUtf8().rfind("Changes not sent yet: the service cannot be reached. They are kept on this "
                                           "device. Last sent at ",
                                           0),
              0u)
        << status.line().toUtf8();
    const auto sent = status.runCompleted(kWhen + 1h);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->toUtf8(), "Your changes were sent at 15:32.");
    EXPECT_FALSE(status.waiting());
    ASSERT_TRUE(status.runFailed()) << "a new streak is told again";
    status.reset();
    EXPECT_EQ(status.line().toUtf8(), "") << "signed out: nothing waits for this account";
}

// A publication that translates the texts has its notices and the account screen's line in
// its words, the times among them in the formats of the device's locale.
TEST(AnnotationSyncStatusTest, TheWordsComeFromTheInterfaceTextsAndTheTimesFromTheLocale) {
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    testsupport::ScopedLocale german("de_DE");
    testsupport::BuiltInStrings strings;
    strings.translate(Id::ANNOTATION_MESSAGE_CHANGES_NOT_SENT, u"Nicht gesendet.");
    strings.translate(Id::ANNOTATION_MESSAGE_CHANGES_SENT, u"Gesendet um %s.");
    strings.translate(Id::ANNOTATION_SYNC_CHANGES_WAITING, u"Warten.");
    strings.translate(Id::ANNOTATION_SYNC_LAST_SENT, u"Zuletzt %s.");
    strings.translate(Id::ANNOTATION_SYNC_ALL_SENT, u"Alles gesendet: %s.");
    AnnotationSyncStatus status;
    // Two days before, in summer time.
    ASSERT_FALSE(status.runCompleted(kWhen - 48h));
    EXPECT_EQ(status.line().toUtf8(), "Alles gesendet: 25. Okt., 15:32.");
    const auto failed = status.runFailed();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->toUtf8(), "Nicht gesendet.");
    EXPECT_EQ(status.line().toUtf8(), "Warten. Zuletzt 25. Okt., 15:32.");
    const auto sent = status.runCompleted(kWhen);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->toUtf8(), "Gesendet um 14:32.");
}

TEST(AnnotationSyncStatusTest, ATimeOfTodayIsItsClockTimeAndAnotherDaysHasItsDateInTheLocalesFormat) {
    testsupport::ScopedTimeZone berlin("Europe/Berlin");
    const struct {
        const char* locale;
        const char* today;
        const char* otherDay;
    } cases[] = {
        {"en_GB", "14:32", "27 Oct, 14:32"},
        {"de_DE", "14:32", "27. Okt., 14:32"},
        {"fr_FR", "14:32", "27 oct., 14:32"},
        // A twelve-hour clock where the locale reads one (ICU puts a narrow space before "PM").
        {"en_US", "2:32\u202FPM", "Oct 27, 2:32\u202FPM"},
    };
    for (const auto& c : cases) {
        testsupport::ScopedLocale locale(c.locale);
        EXPECT_EQ(AnnotationSyncStatus::timeText(kWhen, kWhen + 2h).toUtf8(), c.today) << c.locale;
        EXPECT_EQ(AnnotationSyncStatus::timeText(kWhen, kWhen + 24h).toUtf8(), c.otherDay) << c.locale;
    }
}

}  // namespace
