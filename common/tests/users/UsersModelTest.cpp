#include "common/json/JsonParser.h"
#include "common/tests/dates/DateTestSupport.h"
#include "common/users/UserDate.h"
#include "common/users/Users.h"

#include <gtest/gtest.h>

using common::Date;
using common::String;
using common::User;
using common::UserDate;
using common::UserDetails;
using common::Users;
using testing_dates::utc;

namespace {

class UsersModelTest : public testing_dates::PinnedIcuDefaults {};

std::vector<String> codes(const User& user) {
    std::vector<String> out;
    for (const auto& detail : *user.getDetails()) out.push_back(detail->getFieldCode());
    return out;
}

} // namespace

TEST_F(UsersModelTest, DetailsFindTheFirstOfACodeExactly) {
    UserDetails details;
    details.add(String(u"firstName"), String(u"Ada"));
    details.add(String(u"firstName"), String(u"Eve")); // appended beside the first
    details.add(String(u"place"), String(u"  "));
    EXPECT_EQ(details.size(), 3);
    EXPECT_EQ(details.getDetail(String(u"firstName"))->getValue(), u"Ada");
    EXPECT_EQ(details.getDetail(String(u"FirstName")), nullptr);
    EXPECT_EQ(details.getDetailValue(String(u"missing")), u"");
    EXPECT_FALSE(details.hasNonEmptyDetail(String(u"place")));
    EXPECT_TRUE(details.hasNonEmptyDetail(String(u"firstName")));
    details.addOrModifyDetail(String(u"firstName"), String(u"Zoe"));
    EXPECT_EQ(details.size(), 3);
    EXPECT_EQ(details.get(0)->getValue(), u"Zoe");
    EXPECT_EQ(details.get(1)->getValue(), u"Eve");
}

TEST_F(UsersModelTest, DateTextsAreReadStrictly) {
    const Date noon = utc(2024, 3, 5, 11, 30, 15); // 12:30:15 in Berlin (winter time)
    EXPECT_EQ(UserDate::format(noon), u"2024-03-05 12:30:15");
    EXPECT_EQ(UserDate::parse(String(u"2024-03-05 12:30:15")), noon);
    EXPECT_EQ(UserDate::parse(String(u"2024-07-01 00:00:00")), utc(2024, 6, 30, 22)); // summer time
    EXPECT_EQ(UserDate::parse(String(u"2024-02-29 23:59:59")), utc(2024, 2, 29, 22, 59, 59));
    for (const char16_t* text : {u"05/03/2024 12:30:15", u"2024-03-05 12:30:15 ", u" 2024-03-05 12:30:15",
                                 u"2024-03-05T12:30:15", u"2024-03-05 12:30", u"2024-3-05 12:30:15",
                                 u"2024-13-05 12:30:15", u"2023-02-29 12:30:15", u"2024-03-05 24:00:00",
                                 u"2024-03-05 12:60:00", u"2024-03-05 12:30:60", u"2024-03-00 12:30:15",
                                 u"2024-03-05 12:30:1x", u"\uFF12024-03-05 12:30:15", u""}) {
        EXPECT_FALSE(UserDate::parse(String(text)).has_value()) << String(text).toUtf8();
    }
    EXPECT_FALSE(UserDate::parse(String()).has_value());
}

TEST_F(UsersModelTest, ClockChangesReadEveryLocalTime) {
    // 2024-03-31 02:30 did not exist in Berlin; 2024-10-27 02:30 came twice.
    const auto skipped = UserDate::parse(String(u"2024-03-31 02:30:00"));
    ASSERT_TRUE(skipped.has_value());
    EXPECT_EQ(*skipped, utc(2024, 3, 31, 1, 30));
    EXPECT_EQ(UserDate::parse(String(u"2024-10-27 02:30:00")), utc(2024, 10, 27, 0, 30));
    EXPECT_EQ(UserDate::format(utc(2024, 10, 27, 1, 30)), u"2024-10-27 02:30:00"); // the second one
}

TEST_F(UsersModelTest, SkipDaysCountCalendarDaysAcrossClockChanges) {
    UserDate dates;
    struct Case {
        Date from;
        Date to;
        std::int64_t days;
    };
    const Case cases[] = {
        // Saturday 23:30 to Sunday 23:30 across spring forward: 23 hours, one day.
        {utc(2024, 3, 30, 22, 30), utc(2024, 3, 31, 21, 30), 1},
        // Saturday 00:30 to Sunday 23:30 across fall back: 48 hours, one calendar day.
        {utc(2024, 10, 25, 22, 30), utc(2024, 10, 27, 22, 30), 1},
        // 23:59 to 00:01 the next day: minutes apart, one day.
        {utc(2024, 1, 10, 22, 59), utc(2024, 1, 10, 23, 1), 1},
        {utc(2024, 1, 10, 8), utc(2024, 1, 10, 20), 0},
        {utc(2024, 3, 1, 12), utc(2024, 4, 1, 12), 31},
        // A skip date later than now (a clock set back) counts as today.
        {utc(2030, 1, 1), utc(2024, 1, 1), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(dates.calendarDaysSince(c.from, c.to), c.days) << UserDate::format(c.from).toUtf8();
    }
    EXPECT_EQ(UserDate::format(dates.startOfDay(utc(2024, 3, 31, 12))), u"2024-03-31 00:00:00");
    EXPECT_EQ(dates.startOfDay(utc(2024, 3, 31, 12)), utc(2024, 3, 30, 23));
}

TEST_F(UsersModelTest, MapFormReadAndWritten) {
    User::Map map{{String(u"date-added"), String(u"2024-01-02 10:00:00")},
                  {String(u"added-by-admin-id"), String(u"admin-7")},
                  {String(u"firstName"), String(u"Ada")}};
    User user(map);
    ASSERT_TRUE(user.hasDateAdded());
    EXPECT_EQ(user.getDateAsString(), u"2024-01-02 10:00:00");
    EXPECT_EQ(user.getAddedByAdminId(), u"admin-7");
    EXPECT_EQ(user.getDetails()->size(), 1);
    EXPECT_FALSE(user.hasId());
    const User::Map written = user.toMap();
    EXPECT_EQ(written, (User::Map{{String(u"dateAdded"), String(u"2024-01-02 10:00:00")},
                                  {String(u"addedByAdminId"), String(u"admin-7")},
                                  {String(u"firstName"), String(u"Ada")}}));

    User slashed(User::Map{{String(u"dateAdded"), String(u"02/01/2024")}, {String(u"lastName"), String(u"Lovelace")}});
    EXPECT_FALSE(slashed.hasDateAdded());
    EXPECT_EQ(slashed.getDetailValue(String(u"lastName")), u"Lovelace");
    EXPECT_TRUE(User().toMap().empty());

    // A bad date text leaves the date that was there.
    slashed.setDateAdded(String(u"2024-05-06 07:08:09"));
    slashed.setDateAdded(String(u"tomorrow"));
    EXPECT_EQ(slashed.getDateAsString(), u"2024-05-06 07:08:09");
}

TEST_F(UsersModelTest, JsonMembersThatAreNotTextReadAsEmpty) {
    common::JsonParser parser;
    auto object = parser.parse(String(
        u"{\"firstName\":\"Ada\",\"age\":36,\"tags\":[1],\"nested\":{\"a\":\"b\"},\"none\":null,\"dateAdded\":{}}"));
    ASSERT_TRUE(object);
    User user(object->getKeyValuePairs());
    EXPECT_FALSE(user.hasDateAdded());
    EXPECT_EQ(codes(user), (std::vector<String>{String(u"firstName"), String(u"age"), String(u"tags"),
                                                String(u"nested"), String(u"none")}));
    EXPECT_EQ(user.getDetailValue(String(u"age")), u"36"); // numbers are kept as written
    EXPECT_EQ(user.getDetailValue(String(u"tags")), u"");
    EXPECT_EQ(user.getDetailValue(String(u"none")), u"");
}

TEST_F(UsersModelTest, SortPutsUndatedFirstAndKeepsTies) {
    Users users;
    auto add = [&users](const char16_t* name, const char16_t* date) {
        User::Map map{{String(u"firstName"), String(name)}};
        if (date) map[String(u"dateAdded")] = String(date);
        users.add(map);
    };
    add(u"B", nullptr);
    add(u"A", u"2024-01-02 00:00:00");
    add(u"C", nullptr);
    add(u"D", u"2023-12-31 00:00:00");
    add(u"E", u"2024-01-02 00:00:00");
    users.sortByDateAdded();
    String order;
    for (const auto& user : users) order += user->getDetailValue(String(u"firstName"));
    EXPECT_EQ(order, u"BCDAE");
}
