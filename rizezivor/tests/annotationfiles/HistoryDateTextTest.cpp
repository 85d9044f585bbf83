// The history's plain date reader and writer against the ICU formatter they stand in for: in
// zones with and without clock changes, every text reads as ICU reads it and every moment is
// written as ICU writes it, the texts the plain reader leaves included.
#include "rizezivor/history/History.h"
#include "rizezivor/history/HistoryDateText.h"
#include "rizezivor/history/HistoryParser.h"
#include "rizezivor/history/HistoryWriter.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/library/Reference.h"

#include "common/text/String.h"

#include <gtest/gtest.h>

#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using namespace std::chrono;

/// Sets the zone of both the C library and ICU for the test's lifetime, then restores both.
class ZoneOfBoth {
public:
    explicit ZoneOfBoth(const char* zone) {
        if (const char* old = std::getenv("TZ")) mOldTz = old;
        mOldIcu.reset(icu::TimeZone::createDefault());
        ::setenv("TZ", zone, 1);
        ::tzset();
        icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone));
    }
    ~ZoneOfBoth() {
        if (mOldTz) {
            ::setenv("TZ", mOldTz->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
        icu::TimeZone::setDefault(*mOldIcu);
    }
    ZoneOfBoth(const ZoneOfBoth&) = delete;
    ZoneOfBoth& operator=(const ZoneOfBoth&) = delete;

private:
    std::optional<std::string> mOldTz;
    std::unique_ptr<icu::TimeZone> mOldIcu;
};

const std::vector<const char*> kZones = {"UTC", "America/New_York", "Europe/Berlin", "Australia/Lord_Howe",
                                         "Asia/Kathmandu"};

std::optional<common::Date> icuRead(const String& text) {
    return ReaderDateFormat::parse(*History::getDateFormat(), text);
}

TEST(HistoryDateTextTest, TextsReadAsIcuReadsThem) {
    const std::vector<std::u16string> texts = {
        u"2024-03-05 07:09:00", u"1970-01-01 00:00:00", u"1900-01-01 00:00:00", u"9999-12-31 23:59:59",
        u"2024-02-29 12:00:00", u"1999-12-31 23:59:59",
        // clock changes: New York's skipped and repeated hours, Berlin's, Lord Howe's half hour
        u"2024-03-10 02:30:00", u"2024-11-03 01:30:00", u"2024-03-31 02:30:00", u"2024-10-27 02:30:00",
        u"2024-04-07 01:45:00", u"2024-10-06 02:15:00",
        // the plain reader leaves these to ICU's lenient reading
        u"2023-02-29 12:00:00", u"2024-04-31 10:00:00", u"2024-13-01 00:00:00", u"2024-00-10 00:00:00",
        u"2024-03-05 24:00:00", u"2024-03-05 07:60:00", u"2024-03-05 07:09:60", u"2024-3-5 7:9:0",
        u"2024-03-05T07:09:00", u"2024-03-05 07:09", u"2024-03-05 07:09:00Z", u"2024-03-05 07:09:00.5",
        u" 2024-03-05 07:09:00", u"0000-01-01 00:00:00", u"1899-12-31 23:59:59", u"10000-01-01 00:00:00",
        u"-2024-03-05 07:09:00", u"24-03-05 07:09:00", u"\u0662\u0660\u0662\u0664-03-05 07:09:00",
        u"2024-03-05 07:09:0x", u"2024/03/05 07:09:00", u"abc", u"", u"   "};
    for (const char* zone : kZones) {
        ZoneOfBoth pinned(zone);
        for (const auto& text : texts) {
            const String date(text);
            EXPECT_EQ(History::getDateFromString(date), icuRead(date)) << zone << " \"" << date.toUtf8() << "\"";
        }
    }
}

TEST(HistoryDateTextTest, PlainReaderTakesOnlyOneLocalTime) {
    ZoneOfBoth pinned("America/New_York");
    EXPECT_EQ(HistoryDateText::read(u"2024-03-05 07:09:00"), icuRead(String(u"2024-03-05 07:09:00")));
    EXPECT_TRUE(HistoryDateText::read(u"2024-11-03 00:59:59").has_value());
    // skipped and repeated by the clock changes: ICU's choice is kept
    EXPECT_FALSE(HistoryDateText::read(u"2024-03-10 02:30:00").has_value());
    EXPECT_FALSE(HistoryDateText::read(u"2024-11-03 01:30:00").has_value());
    EXPECT_FALSE(HistoryDateText::read(u"2023-02-29 12:00:00").has_value());
}

TEST(HistoryDateTextTest, MomentsWrittenAsIcuWritesThem) {
    const sys_days day = sys_days{year{2024} / November / 3};
    const std::vector<common::Date> moments = {
        common::Date{},
        time_point_cast<milliseconds>(day + hours{5} + minutes{30}),  // New York's repeated hour, first
        time_point_cast<milliseconds>(day + hours{6} + minutes{30}),  // and second time
        time_point_cast<milliseconds>(day + hours{6} + minutes{30} + milliseconds{999}),
        time_point_cast<milliseconds>(sys_days{year{2024} / March / 31} + hours{1} - milliseconds{1}),
        time_point_cast<milliseconds>(sys_days{year{1900} / January / 1} + hours{12}),
        time_point_cast<milliseconds>(sys_days{year{9999} / December / 31}),
        time_point_cast<milliseconds>(sys_days{year{1969} / December / 31} + hours{23} + milliseconds{500}),
        // outside the plain writer's years: ICU writes them
        time_point_cast<milliseconds>(sys_days{year{1800} / June / 1}),
        time_point_cast<milliseconds>(sys_days{year{12000} / June / 1}),
    };
    for (const char* zone : kZones) {
        ZoneOfBoth pinned(zone);
        auto format = History::getDateFormat();
        for (const auto& moment : moments) {
            const String icu = ReaderDateFormat::format(*format, moment);
            const auto plain = HistoryDateText::write(moment);
            if (plain) { EXPECT_EQ(*plain, icu) << zone << " " << icu.toUtf8(); }

            History history;
            history.addItem(std::optional<common::Date>(moment), std::make_shared<Reference>(String(u"GEN.1")));
            HistoryWriter writer;
            EXPECT_NE(writer.getHistoryXml(history).indexOf(u"date=\"" + icu + u"\""), -1) << zone << " " << icu.toUtf8();
        }
    }
}

TEST(HistoryDateTextTest, FileOfMixedFormsReadsAsIcuReadsEachDate) {
    ZoneOfBoth pinned("Europe/Berlin");
    const std::vector<std::u16string> dates = {u"2024-03-05 07:09:00", u"2023-02-29 12:00:00", u"2024-10-27 02:30:00",
                                               u"2024-3-5 7:9:0", u"2024-03-06 08:00:00"};
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<history>\n";
    for (const auto& date : dates) xml += "<history-item date=\"" + String(date).toUtf8() + "\" ref=\"GEN.1\"/>\n";
    xml += "</history>\n";
    auto history = std::make_shared<History>();
    HistoryParser parser;
    parser.setHistory(history);
    std::istringstream stream(xml);
    parser.setInputStream(stream);
    ASSERT_TRUE(parser.parse());
    ASSERT_EQ(history->size(), static_cast<int>(dates.size()));
    for (std::size_t i = 0; i < dates.size(); ++i) {
        EXPECT_EQ(history->get(static_cast<int>(i))->getDate(), icuRead(String(dates[i]))) << String(dates[i]).toUtf8();
    }
}

} // namespace
} // namespace rizezivor
