/*
 * Checks the feast dates given for each tradition and year. Easter comes from a table of the years
 * 2019 to 2040, so it is tested in three ways: against a few known years, by rules that each row
 * must meet, and against an independent calculation when Python can supply one. Christmas is a
 * fixed month and day per tradition, so it is tested over far wider years. In both, a result
 * without a date keeps the requested year and sets month and day to 0.
 */
#include "common/dates/ChristmasDateTradition.h"
#include "common/dates/EasterDateTradition.h"

#include "common/tests/dates/DateTestSupport.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

using common::ChristmasDateTradition;
using common::EasterDateTradition;
using common::String;
using common::YearMonthDay;

namespace {

// The weekday check turns dates into calendars, which depend on ICU's default zone and locale. The
// other tests here compare plain values and texts and run without this fixture.
class EasterTableTest : public testing_dates::PinnedIcuDefaults {};

/// Runs a command and returns its standard output; none when it cannot run or exits non-zero.
std::optional<std::string> runCommand(const std::string& command) {
    // popen starts a shell, so it normally succeeds even if the program named in the command is
    // missing. The shell then exits with a non-zero status, which pclose reports.
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return std::nullopt;
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
    // pclose waits for the command and returns its wait status, which is 0 for a normal exit with
    // code 0. It has to be called on this path in any case, to release the pipe and the child
    // process.
    return pclose(pipe) == 0 ? std::optional<std::string>(output) : std::nullopt;
}

} // namespace

TEST(EasterDateTraditionTest, TellingYearsOfBothTraditions) {
    struct Case {
        int year;
        YearMonthDay western, orthodox;
    };
    // In 2025 both traditions share 20 April, and in 2024 they are five weeks apart, so these rows
    // would reveal swapped columns as well as wrong dates.
    const Case cases[] = {
        {2019, {2019, 4, 21}, {2019, 4, 28}},
        {2024, {2024, 3, 31}, {2024, 5, 5}},
        {2025, {2025, 4, 20}, {2025, 4, 20}},
        {2035, {2035, 3, 25}, {2035, 4, 29}},
        {2040, {2040, 4, 1}, {2040, 5, 6}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EasterDateTradition::getDateForYear(EasterDateTradition::WESTERN, c.year), c.western);
        EXPECT_EQ(EasterDateTradition::getDateForYear(EasterDateTradition::ORTHODOX, c.year), c.orthodox);
        EXPECT_EQ(EasterDateTradition::getDateForYear(EasterDateTradition::NONE, c.year), YearMonthDay(c.year, 0, 0));
    }
}

TEST(EasterDateTraditionTest, YearsOutsideTheTableGiveNoDate) {
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // 2018 and 2041 lie directly beside the table. 19 and 202 are pieces of the year texts in it,
    // such as 2019 and 2024, so a lookup that matched part of a text would wrongly find a row.
    for (int year : {2018, 2041, 0, -2025, 19, 202, kMin, kMax}) {
        for (const auto& tradition : EasterDateTradition::values()) {
            EXPECT_EQ(EasterDateTradition::getDateForYear(tradition, year), YearMonthDay(year, 0, 0))
                << year << " " << tradition.getText();
        }
    }
}

TEST(EasterDateTraditionTest, TextsAndNames) {
    EXPECT_EQ(EasterDateTradition::fromString(u"western"), EasterDateTradition::WESTERN);
    EXPECT_EQ(EasterDateTradition::fromString(u"orthodox"), EasterDateTradition::ORTHODOX);
    EXPECT_EQ(EasterDateTradition::fromString(u"none"), EasterDateTradition::NONE);
    // The match is case-sensitive, and a text that matches nothing gives NONE, just as empty and
    // null strings do.
    EXPECT_EQ(EasterDateTradition::fromString(u"Western"), EasterDateTradition::NONE);
    EXPECT_EQ(EasterDateTradition::fromString(u""), EasterDateTradition::NONE);
    EXPECT_EQ(EasterDateTradition::fromString(String()), EasterDateTradition::NONE);
    EXPECT_EQ(EasterDateTradition::ORTHODOX.getText(), u"orthodox");
    EXPECT_EQ(EasterDateTradition::valueOf("ORTHODOX"), EasterDateTradition::ORTHODOX);
    // valueOf takes the name of the constant, not its text, and throws on a mismatch where
    // fromString falls back to a value.
    EXPECT_THROW(EasterDateTradition::valueOf("orthodox"), common::InvalidArgumentException);
    ASSERT_EQ(EasterDateTradition::values().size(), 3u);
    EXPECT_EQ(EasterDateTradition::values()[2], EasterDateTradition::NONE);
}

TEST_F(EasterTableTest, EveryRowIsASundayInTheRightSeason) {
    ASSERT_EQ(EasterDateTradition::EASTER_BY_YEAR.size(), 22u);
    int expectedYear = 2019;
    for (const auto& row : EasterDateTradition::EASTER_BY_YEAR) {
        // Rows must be consecutive and start at 2019. The check is fatal because the lookups below
        // use the expected year and would otherwise examine a different row.
        ASSERT_EQ(String(row[0]), String::number(expectedYear));
        const YearMonthDay western = EasterDateTradition::getDateForYear(EasterDateTradition::WESTERN, expectedYear);
        const YearMonthDay orthodox = EasterDateTradition::getDateForYear(EasterDateTradition::ORTHODOX, expectedYear);
        for (const YearMonthDay& date : {western, orthodox}) {
            UErrorCode status = U_ZERO_ERROR;
            // Month times 100 plus day orders dates within a year as one number: 22 March becomes
            // 322 and 8 May becomes 508.
            EXPECT_EQ(date.toCalendar()->get(UCAL_DAY_OF_WEEK, status), UCAL_SUNDAY) << testing::PrintToString(date);
            // Gregorian Easter falls from 22 March to 25 April; Julian Easter from 4 April to 8 May here.
            EXPECT_GE(date.getMonth() * 100 + date.getDay(), 322) << testing::PrintToString(date);
            EXPECT_LE(date.getMonth() * 100 + date.getDay(), 508) << testing::PrintToString(date);
        }
        EXPECT_LE(western.getMonth() * 100 + western.getDay(), 425);
        // Orthodox Easter may fall on the same day as the Western one, as in 2025, but not before
        // it.
        EXPECT_GE(orthodox.getMonth() * 100 + orthodox.getDay(), western.getMonth() * 100 + western.getDay());
        ++expectedYear;
    }
}

TEST(EasterDateTraditionTest, TableAgreesWithPythonDateutil) {
    // In dateutil, method 3 is the Western calculation and method 2 the Orthodox one. The upper
    // end of range is exclusive, so 2019 to 2040 gives 22 lines such as "2024 03-31 05-05". Error
    // output is discarded so that a missing module leads to a quiet skip.
    const auto output = runCommand(
        "python3 -c 'from dateutil.easter import easter\n"
        "for y in range(2019, 2041): print(y, easter(y, 3).strftime(\"%m-%d\"), easter(y, 2).strftime(\"%m-%d\"))'"
        " 2>/dev/null");
    if (!output) GTEST_SKIP() << "python3 with dateutil is not available";

    std::map<int, std::pair<std::string, std::string>> expected;
    int year = 0;
    // Five characters for a text such as "03-31" and one for the terminator; the %5s conversions
    // below keep to that size.
    char western[6] = {}, orthodox[6] = {};
    // Each pass reads one line and moves behind its newline. After the last newline the rest is
    // empty, sscanf no longer returns 3 and the loop ends.
    for (const char* line = output->c_str(); std::sscanf(line, "%d %5s %5s", &year, western, orthodox) == 3;) {
        expected[year] = {western, orthodox};
        const char* next = std::strchr(line, '\n');
        if (next == nullptr) break;
        line = next + 1;
    }
    // The loop also stops at a malformed line, so the count shows whether every year was read.
    ASSERT_EQ(expected.size(), 22u) << *output;
    for (const auto& row : EasterDateTradition::EASTER_BY_YEAR) {
        const int rowYear = std::stoi(String(row[0]).toUtf8());
        // This must come before the lookups below, because operator[] would insert an empty pair
        // for a year that is absent.
        ASSERT_TRUE(expected.count(rowYear)) << rowYear;
        EXPECT_EQ(String(row[1]).toUtf8(), expected[rowYear].first) << "Western Easter " << rowYear;
        EXPECT_EQ(String(row[2]).toUtf8(), expected[rowYear].second) << "Orthodox Easter " << rowYear;
    }
}

TEST(ChristmasDateTraditionTest, EachTraditionGivesItsDayInTheYearAskedFor) {
    struct Case {
        ChristmasDateTradition tradition;
        int month, day;
    };
    // The January dates stay in the year asked for: Orthodox Christmas for 2025 is 7 January 2025,
    // not 2026.
    const Case cases[] = {
        {ChristmasDateTradition::DEFAULT, 12, 25}, {ChristmasDateTradition::ORTHODOX, 1, 7},
        {ChristmasDateTradition::COPTIC, 1, 7},    {ChristmasDateTradition::ARMENIAN, 1, 6},
        {ChristmasDateTradition::NONE, 0, 0},
    };
    // No table limits the years here, so even 0 and the largest int get a full date.
    for (int year : {2025, 1900, 0, std::numeric_limits<int>::max()}) {
        for (const auto& c : cases) {
            EXPECT_EQ(ChristmasDateTradition::getDateForYear(c.tradition, year), YearMonthDay(year, c.month, c.day))
                << c.tradition.getText() << " " << year;
        }
    }
}

TEST(ChristmasDateTraditionTest, TextsAndNames) {
    // The order matters, since the loop compares each text with the value at the same position.
    const char16_t* texts[] = {u"default", u"orthodox", u"coptic", u"armenian", u"none"};
    ASSERT_EQ(ChristmasDateTradition::values().size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ChristmasDateTradition::values()[i].getText(), texts[i]);
        EXPECT_EQ(ChristmasDateTradition::fromString(texts[i]), ChristmasDateTradition::values()[i]);
    }
    // Unlike Easter, an unknown text falls back to DEFAULT rather than NONE. A different case or a
    // trailing space is enough to make a text unknown.
    EXPECT_EQ(ChristmasDateTradition::fromString(u"Armenian"), ChristmasDateTradition::DEFAULT);
    EXPECT_EQ(ChristmasDateTradition::fromString(u"none "), ChristmasDateTradition::DEFAULT);
    EXPECT_EQ(ChristmasDateTradition::fromString(String()), ChristmasDateTradition::DEFAULT);
    EXPECT_EQ(ChristmasDateTradition::valueOf("COPTIC"), ChristmasDateTradition::COPTIC);
    EXPECT_THROW(ChristmasDateTradition::valueOf("Coptic"), common::InvalidArgumentException);
}
