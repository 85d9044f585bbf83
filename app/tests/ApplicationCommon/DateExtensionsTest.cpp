/*
 * Checks Date against ICU's calendar rules: building it from local clock fields, moving it by days
 * or minutes, formatting it, and converting it to and from the library's millisecond dates.
 * Expected values depend on the fixture, which fixes locale and zone for each test. Most instants
 * are compared as UTC text, local readings as DateComponents, so an error in either direction of
 * the conversion shows.
 */
#include "ApplicationCommon/Extensions/DateExtensions.h"

#include <gtest/gtest.h>

#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

using app::Date;
using app::DateComponents;
using common::String;

namespace {

// Pins ICU's default locale to en_US and its default zone to New York (which has
// daylight-saving changes), restoring both afterwards.
class DateExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both defaults are process-wide, so they are saved before being replaced. createDefault
        // returns a new object that the caller owns, hence the unique_ptr.
        mSavedLocale = icu::Locale::getDefault();
        mSavedZone.reset(icu::TimeZone::createDefault());
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US"), status);
        // adoptDefault takes ownership of the new zone, so it must not be deleted here.
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone("America/New_York"));
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mSavedLocale, status);
        // setDefault copies the zone, unlike adoptDefault, so mSavedZone can still free its own
        // object.
        icu::TimeZone::setDefault(*mSavedZone);
    }

    // Passes no zone and relies on the default of getFormattedDate being UTC, not the New York
    // zone set above.
    static String utc(const Date& date) { return date.getFormattedDate(u"yyyy-MM-dd HH:mm:ss"); }

private:
    icu::Locale mSavedLocale;
    std::unique_ptr<icu::TimeZone> mSavedZone;
};

TEST_F(DateExtensionsTest, CalculateDateReadsLocalClockTime) {
    // The arguments run day, month, year, hour, minute. New York is five hours behind UTC in
    // January, so 09:05 becomes 14:05; in July it is four, so midnight becomes 04:00.
    auto winter = Date::calculateDate(15, 1, 2024, 9, 5);
    ASSERT_TRUE(winter);
    EXPECT_EQ(utc(*winter), String(u"2024-01-15 14:05:00"));
    EXPECT_EQ(winter->getDateComponents(), (DateComponents{2024, 1, 15, 9, 5}));

    auto summer = Date::calculateDate(1, 7, 2024, 0, 0);
    ASSERT_TRUE(summer);
    EXPECT_EQ(utc(*summer), String(u"2024-07-01 04:00:00"));
    ASSERT_TRUE(Date::calculateDate(29, 2, 2024, 23, 59)) << "a leap day";
}

TEST_F(DateExtensionsTest, CalculateDateRefusesFieldsThatNameNoTime) {
    // Each row breaks one field, in the argument order of calculateDate. Overflowing values must
    // be refused and not carried over, so 30 February does not turn into 2 March. Years 0 and
    // 10000 lie just outside the accepted range.
    const int bad[][5] = {{30, 2, 2023, 0, 0}, {29, 2, 2023, 0, 0}, {31, 4, 2024, 0, 0}, {1, 13, 2024, 0, 0},
                          {0, 1, 2024, 0, 0},  {1, 1, 2024, 24, 0},  {1, 1, 2024, 0, 60}, {1, 1, 0, 0, 0},
                          {1, 1, 10000, 0, 0}, {-1, 1, 2024, 0, 0}};
    for (const auto& f : bad) EXPECT_FALSE(Date::calculateDate(f[0], f[1], f[2], f[3], f[4])) << f[0] << "/" << f[1] << "/" << f[2];
}

TEST_F(DateExtensionsTest, CalculateDateAcrossDaylightSavingGapAndOverlap) {
    // 2024-03-10 02:30 does not exist in New York: the clocks go from 02:00 to 03:00.
    auto skipped = Date::calculateDate(10, 3, 2024, 2, 30);
    ASSERT_TRUE(skipped);
    // The missing time is read with the winter offset: 02:30 plus five hours is 07:30 UTC, which
    // the local clock then shows as 03:30.
    EXPECT_EQ(utc(*skipped), String(u"2024-03-10 07:30:00"));
    EXPECT_EQ(skipped->getDateComponents(), (DateComponents{2024, 3, 10, 3, 30}));

    // 2024-11-03 01:30 happens twice; the first time is still daylight time (UTC-4).
    auto repeated = Date::calculateDate(3, 11, 2024, 1, 30);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(utc(*repeated), String(u"2024-11-03 05:30:00"));
}

TEST_F(DateExtensionsTest, IncrementDateKeepsClockTimeWhileAddingMinutesDoesNot) {
    auto before = Date::calculateDate(9, 3, 2024, 8, 0);
    ASSERT_TRUE(before);
    EXPECT_EQ(before->incrementDate(1).getDateComponents(), (DateComponents{2024, 3, 10, 8, 0}));
    // 1440 minutes are exactly 24 hours, but this night is one hour short, so 08:00 becomes 09:00.
    // A step of one day keeps 08:00.
    EXPECT_EQ(before->adding(1440).getDateComponents(), (DateComponents{2024, 3, 10, 9, 0}));
    EXPECT_EQ(before->incrementDate(1).incrementDate(-1), *before);
    EXPECT_DOUBLE_EQ(before->adding(-90).timeIntervalSince1970(), before->timeIntervalSince1970() - 5400);
    EXPECT_EQ(before->incrementDate(31).getDateComponents(), (DateComponents{2024, 4, 9, 8, 0}));
}

TEST_F(DateExtensionsTest, FormattedDateDefaultsToUtcAndEnglish) {
    Date epoch(0);
    EXPECT_EQ(epoch.getFormattedDate(u"yyyy-MM-dd HH:mm"), String(u"1970-01-01 00:00"));
    EXPECT_EQ(epoch.getFormattedDate(u"MMMM d, yyyy", u""), String(u"January 1, 1970"));
    EXPECT_EQ(epoch.getFormattedDate(u"MMMM", u"fr_FR"), String(u"janvier"));
    // The same instant is five hours earlier on the New York clock, which moves it into the
    // previous year.
    EXPECT_EQ(epoch.getFormattedDate(u"yyyy-MM-dd HH:mm", u"", u"America/New_York"), String(u"1969-12-31 19:00"));
    EXPECT_EQ(epoch.getFormattedDate(u"yyyy-MM-dd'T'HH:mm:ss'Z'", u"en_US_POSIX", u"UTC"),
              String(u"1970-01-01T00:00:00Z"));
}

TEST_F(DateExtensionsTest, LibraryDatesCutTowardZero) {
    EXPECT_EQ(Date(1.9999).libraryDate().time_since_epoch().count(), 1999);
    // -0.0015 seconds are -1.5 milliseconds. Cutting gives -1, where rounding down would give -2.
    EXPECT_EQ(Date(-0.0015).libraryDate().time_since_epoch().count(), -1);
    EXPECT_EQ(Date(1700000000.123).libraryDate().time_since_epoch().count(), 1700000000123);
    EXPECT_DOUBLE_EQ(app::platformDate(common::Date(std::chrono::milliseconds(-1))).timeIntervalSince1970(), -0.001);
    EXPECT_DOUBLE_EQ(app::platformDate(common::Date(std::chrono::milliseconds(1500))).timeIntervalSince1970(), 1.5);
    // Far outside the range of milliseconds: clamped, not undefined.
    EXPECT_GT(Date(1e300).libraryDate().time_since_epoch().count(), 0);
}

} // namespace
