#include "common/analytics/AnalyticsDigest.h"
#include "common/analytics/AnalyticsDigestDetails.h"
#include "common/analytics/AnalyticsEventAudioDuration.h"
#include "common/analytics/AnalyticsEventAudioPlay.h"
#include "common/analytics/AnalyticsEventFirstRun.h"
#include "common/analytics/AnalyticsEventRegisterUser.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/analytics/AnalyticsEventSession.h"
#include "common/analytics/AnalyticsEventShareApp.h"
#include "common/analytics/AnalyticsEventShareContent.h"
#include "common/analytics/AnalyticsLogger.h"
#include "common/json/OrderedJsonArray.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace common {
namespace {

class LinesLogger : public AnalyticsLogger {
public:
    void logAnalytics(const String& line) override { lines.push_back(line.toUtf8()); }
    std::vector<std::string> lines;
};

AnalyticsEventSession session(std::int32_t seconds, long long start, long long end) {
    AnalyticsEventSession event;
    event.withMetric(AnalyticsEventSession::KEY_SESSION_DURATION, seconds)
        .withAttribute(AnalyticsEventSession::KEY_SESSION_START, String(u"").appendNumber(start))
        .withAttribute(AnalyticsEventSession::KEY_SESSION_END, String(u"").appendNumber(end));
    return event;
}

AnalyticsEventAudioDuration listening(std::int32_t seconds, const char16_t* book, const char16_t* chapter) {
    AnalyticsEventAudioDuration event;
    event.withMetric(AnalyticsEventAudioDuration::KEY_PLAY_DURATION, seconds)
        .withAttributes({{u"damId", u"ENGWEBN2DA"}, {u"bookCol", u"C01"}, {u"playStart", u"1000"}});
    if (book) event.withAttribute(u"bookId", book).withAttribute(u"chapter", chapter);
    return event;
}

AnalyticsEventAudioPlay play(const char16_t* access) {
    AnalyticsEventAudioPlay event;
    event.withAttributes({{u"damId", u"ENGWEBN2DA"}, {u"bookCol", u"C01"}});
    if (access) event.withAttribute(AnalyticsEventAudioPlay::KEY_ACCESS, access);
    return event;
}

std::string json(const AnalyticsDigest& digest) {
    OrderedJsonObject object;
    return digest.getJson(object).toJsonString().toUtf8();
}

TEST(AnalyticsDigestTest, SessionsRoundToMinutesAndShortGapsContinueASession) {
    LinesLogger logger;
    AnalyticsDigest digest(60);
    digest.setLogger(&logger);
    digest.processEvent(session(29, 0, 29000));
    EXPECT_EQ(digest.getEventCount(), 0);
    digest.processEvent(session(30, 100000, 130000));
    digest.processEvent(session(90, 130000 + 59999, 300000)); // continues the one before
    EXPECT_EQ(digest.getEventCount(), 1);
    EXPECT_EQ(json(digest), R"({"sessions":1,"sessionMins":3,"shares":0,"dams":[]})");
    digest.processEvent(session(60, 300000 + 60000, 420000)); // a minute later: a new session
    EXPECT_EQ(digest.getEventCount(), 2);
    EXPECT_EQ(json(digest), R"({"sessions":2,"sessionMins":4,"shares":0,"dams":[]})");
    // Only the seconds are logged, never the document.
    EXPECT_EQ(logger.lines, (std::vector<std::string>{"VozoDigest: sessionSecs: 29", "VozoDigest: sessionSecs: 30",
                                                      "VozoDigest: sessionSecs: 90", "VozoDigest: sessionSecs: 60"}));
}

TEST(AnalyticsDigestTest, SessionDetailsAppearOnlyPastThePeriod) {
    struct Case {
        std::int32_t seconds;
        bool detailed;
    };
    for (const Case& c : {Case{60 * 60, false}, Case{61 * 60, true}}) {
        AnalyticsDigest digest(60);
        digest.processEvent(session(c.seconds, 5, 6));
        std::string written = json(digest);
        EXPECT_EQ(written.find("\"sessionDetails\":[{\"secs\":") != std::string::npos, c.detailed) << written;
        if (c.detailed) {
            EXPECT_NE(written.find(R"("mins":61,"start":"5","end":"6"})"), std::string::npos) << written;
        }
    }
}

TEST(AnalyticsDigestTest, PlaysAndListeningAreSummedPerDamAndCollection) {
    AnalyticsDigest digest(1);
    digest.processEvent(play(u"SERVER"));
    digest.processEvent(play(u"local"));
    digest.processEvent(play(nullptr)); // no access: ignored
    digest.processEvent(listening(100, u"JHN", u"3"));
    digest.processEvent(listening(50, u"JHN", u"3"));
    AnalyticsEventAudioDuration noSeconds;
    digest.processEvent(noSeconds);
    AnalyticsEventScreenView view;
    view.withAttributes({{u"bookId", u"MRK"}, {u"chapter", u"1"}});
    digest.processEvent(view);
    EXPECT_EQ(digest.getEventCount(), 5);
    EXPECT_EQ(json(digest), R"({"sessions":0,"sessionMins":0,"shares":0,"dams":[)"
                            R"({"collectionId":"C01","damid":"ENGWEBN2DA","playMins":3,"chapPlays":["JHN 3","JHN 3"],)"
                            R"("localPlays":1,"serverPlays":1},)"
                            R"({"collectionId":"unknown","damid":"unknown","chapViews":["MRK 1"]}],)"
                            R"("playDetails":[{"secs":100,"start":"1000"},{"secs":50,"start":"1000"}]})");
}

// The detail and chapter lists are written straight to text: members in the format's order, a
// missing start or end left out, texts escaped as everywhere in the document. Two ids that join
// to the same key ("A B" with "C", "A" with "B C") are one entry, as the key has it.
TEST(AnalyticsDigestTest, WrittenListsMatchTheDocumentForm) {
    AnalyticsDigest digest(0);
    AnalyticsEventSession quoted;
    quoted.withMetric(AnalyticsEventSession::KEY_SESSION_DURATION, 90)
        .withAttribute(AnalyticsEventSession::KEY_SESSION_START, u"1\"2\\3");
    digest.processEvent(quoted);
    AnalyticsEventScreenView first;
    first.withAttributes({{u"damId", u"A B"}, {u"bookCol", u"C"}, {u"bookId", u"JHN"}, {u"chapter", u"3\n"}});
    digest.processEvent(first);
    AnalyticsEventScreenView second;
    second.withAttributes({{u"damId", u"A"}, {u"bookCol", u"B C"}, {u"bookId", u"MRK"}, {u"chapter", u"1"}});
    digest.processEvent(second);
    AnalyticsEventAudioDuration listened = listening(60, u"LUK", u"2\t");
    listened.withAttribute(u"playEnd", u"9");
    digest.processEvent(listened);
    EXPECT_EQ(json(digest), R"({"sessions":1,"sessionMins":2,"shares":0,"dams":[)"
                            R"({"collectionId":"C","damid":"A B","chapViews":["JHN 3\n","MRK 1"]},)"
                            R"({"collectionId":"C01","damid":"ENGWEBN2DA","playMins":1,"chapPlays":["LUK 2\t"]}],)"
                            R"("sessionDetails":[{"secs":90,"mins":2,"start":"1\"2\\3"}],)"
                            R"("playDetails":[{"secs":60,"start":"1000","end":"9"}]})");
}

// Starts and ends are kept as numbers while the events come: every text must come back as it
// was, including those that read as a number but would be written otherwise.
TEST(AnalyticsDigestTest, StartsAndEndsAreWrittenAsTheirTexts) {
    const std::u16string texts[] = {u"0", u"-7", u"123456789012345678", u"0123", u"-0", u"+5", u"", u"-",
                                    u"1234567890123456789", u"9223372036854775808", u"1.5", u"\u0661\u0662", u" 1"};
    for (const std::u16string& text : texts) {
        AnalyticsDigest digest(0);
        AnalyticsEventSession event;
        event.withMetric(AnalyticsEventSession::KEY_SESSION_DURATION, 60)
            .withAttribute(AnalyticsEventSession::KEY_SESSION_START, String(text))
            .withAttribute(AnalyticsEventSession::KEY_SESSION_END, String(text + u"9"));
        digest.processEvent(event);
        const std::string utf8 = String(text).toUtf8();
        EXPECT_NE(json(digest).find(R"("sessionDetails":[{"secs":60,"mins":1,"start":")" + utf8 + R"(","end":")" + utf8 +
                                    R"(9"}])"),
                  std::string::npos)
            << json(digest);
    }
    AnalyticsDigest digest(0);
    AnalyticsEventSession odd;
    odd.withMetric(AnalyticsEventSession::KEY_SESSION_DURATION, 60)
        .withAttribute(AnalyticsEventSession::KEY_SESSION_START, String(std::u16string(1, char16_t(0xD800))))
        .withAttribute(AnalyticsEventSession::KEY_SESSION_END, String());
    digest.processEvent(odd);
    EXPECT_NE(json(digest).find(R"("sessionDetails":[{"secs":60,"mins":1,"start":"\ud800"}])"), std::string::npos)
        << "a lone surrogate escaped, a null end left out: " << json(digest);
}

// The details are written into room measured beforehand: every width of number must fit it.
TEST(AnalyticsDigestTest, DetailsOfEveryNumberWidthAreWrittenWhole) {
    const std::int32_t seconds[] = {0, 9, 10, -1, -10, std::numeric_limits<std::int32_t>::max(),
                                    std::numeric_limits<std::int32_t>::min()};
    for (std::int32_t value : seconds) {
        AnalyticsDigest digest(std::numeric_limits<std::int32_t>::min()); // the lists always written
        AnalyticsEventAudioDuration event = listening(value, nullptr, nullptr);
        event.withAttribute(u"playStart", u"-999999999999999999").withAttribute(u"playEnd", u"100000000000000000");
        digest.processEvent(event);
        digest.processEvent(listening(1, nullptr, nullptr));
        const std::string expected = R"("playDetails":[{"secs":)" + std::to_string(value) +
                                     R"(,"start":"-999999999999999999","end":"100000000000000000"},)"
                                     R"({"secs":1,"start":"1000"}]})";
        const std::string written = json(digest);
        ASSERT_GE(written.size(), expected.size());
        EXPECT_EQ(written.substr(written.size() - expected.size()), expected);
    }
}

// Seconds and minutes come from the queue file: their sums stop at the largest whole number
// rather than wrapping (which the language leaves undefined).
TEST(AnalyticsDigestTest, SumsPastTheLargestNumberStayAtIt) {
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    AnalyticsDigest digest(std::numeric_limits<std::int32_t>::max());
    digest.processEvent(listening(most, u"JHN", u"1"));
    digest.processEvent(listening(most, u"JHN", u"2"));
    for (long long i = 0; i < 61; ++i) digest.processEvent(session(most, i * 10000000, i * 10000000 + 1));
    EXPECT_EQ(json(digest), R"({"sessions":61,"sessionMins":2147483647,"shares":0,"dams":[)"
                            R"({"collectionId":"C01","damid":"ENGWEBN2DA","playMins":35791394,)"
                            R"("chapPlays":["JHN 1","JHN 2"]}]})");
}

// The details write themselves into the document, whose room is reserved by the length they
// tell first: the two must agree for every form of number and text.
TEST(AnalyticsDigestTest, DetailsTellTheLengthTheyWrite) {
    AnalyticsDigestDetails details;
    std::u16string_view noText;
    const std::int32_t numbers[] = {0, 7, -7, 100, std::numeric_limits<std::int32_t>::min()};
    const std::optional<std::u16string_view> stamps[] = {std::nullopt, u"0", u"-123456789012345678", u"x\"y",
                                                         u"\n\u00e9", noText, u"12345678901234567890"};
    for (std::int32_t number : numbers) {
        for (const auto& start : stamps) {
            details.add(number, number % 2 ? std::optional<std::int32_t>(number) : std::nullopt, start, stamps[1]);
            String out(u"");
            details.appendJson(out);
            EXPECT_EQ(out.size(), details.jsonLength()) << out.toUtf8();
        }
    }
    String out(u"");
    AnalyticsDigestDetails().appendJson(out);
    EXPECT_EQ(out, u"[]");
}

// A document holds the details as they were when it was made, though events come after.
TEST(AnalyticsDigestTest, ADocumentKeepsWhatItHeldWhenMoreEventsCome) {
    AnalyticsDigest digest(0);
    digest.processEvent(session(120, 5, 6));
    OrderedJsonObject kept;
    digest.getJson(kept);
    const std::string before = kept.toJsonString().toUtf8();
    digest.processEvent(session(180, 500000, 680000));
    EXPECT_EQ(kept.toJsonString().toUtf8(), before);
    EXPECT_NE(before.find(R"("sessionDetails":[{"secs":120,"mins":2,"start":"5","end":"6"}]})"), std::string::npos)
        << before;
    EXPECT_NE(json(digest).find(R"({"secs":120,"mins":2,"start":"5","end":"6"},{"secs":180,"mins":3,)"),
              std::string::npos)
        << json(digest);
}

TEST(AnalyticsDigestTest, WritingLeavesTheSumsAsTheyAreForLaterEvents) {
    // The lists are written as the events come: writing the document takes nothing from them.
    AnalyticsDigest digest(0);
    digest.processEvent(listening(60, u"LUK", u"2"));
    const std::string once = json(digest);
    EXPECT_EQ(json(digest), once);
    digest.processEvent(listening(90, u"LUK", u"3"));
    digest.processEvent(session(120, 5, 6));
    EXPECT_EQ(json(digest), R"({"sessions":1,"sessionMins":2,"shares":0,"dams":[)"
                            R"({"collectionId":"C01","damid":"ENGWEBN2DA","playMins":3,"chapPlays":["LUK 2","LUK 3"]}],)"
                            R"("sessionDetails":[{"secs":120,"mins":2,"start":"5","end":"6"}],)"
                            R"("playDetails":[{"secs":60,"start":"1000"},{"secs":90,"start":"1000"}]})");
}

TEST(AnalyticsDigestTest, EntriesWithoutChaptersOrSecondsShowOnlyWhatTheyHave) {
    AnalyticsDigest digest(1);
    digest.processEvent(play(u"local")); // plays but no listening seconds
    AnalyticsEventAudioDuration other = listening(120, nullptr, nullptr);
    other.withAttribute(u"damId", u"OTHER");
    digest.processEvent(other); // seconds but no chapter: no playMins, yet counted for the details
    std::string written = json(digest);
    EXPECT_NE(written.find(R"({"collectionId":"C01","damid":"ENGWEBN2DA"})"), std::string::npos) << written;
    EXPECT_NE(written.find(R"({"collectionId":"C01","damid":"OTHER"})"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("playDetails":[{"secs":120)"), std::string::npos) << written;
}

TEST(AnalyticsDigestTest, FirstRunWritesOnlyItsFlagButCountsEverything) {
    AnalyticsDigest digest(60);
    digest.processEvent(session(600, 0, 600000));
    digest.processEvent(AnalyticsEventFirstRun());
    AnalyticsEventShareApp share;
    share.withAttribute(AnalyticsEventShareApp::KEY_SHARE_TYPE, u"link");
    digest.processEvent(share);
    digest.processEvent(AnalyticsEventShareContent()); // not a kind the digest sums
    EXPECT_EQ(digest.getEventCount(), 3);
    EXPECT_EQ(json(digest), R"({"firstRun":true})");
}

TEST(AnalyticsDigestTest, RegistrationSetsAndClearsTheUser) {
    AnalyticsDigest digest(60);
    AnalyticsEventRegisterUser registered;
    registered.withAttribute(AnalyticsEventRegisterUser::KEY_REG_USER_ID, u"u-7");
    digest.processEvent(registered);
    AnalyticsEventShareApp noType;
    digest.processEvent(noType);
    EXPECT_EQ(json(digest), R"({"userId":"u-7","sessions":0,"sessionMins":0,"shares":0,"dams":[]})");
    digest.processEvent(AnalyticsEventRegisterUser());
    EXPECT_EQ(json(digest), R"({"sessions":0,"sessionMins":0,"shares":0,"dams":[]})");
    EXPECT_EQ(digest.getEventCount(), 2);
}

bool havePython() { return std::system("command -v python3 >/dev/null 2>&1") == 0; }

std::string runPython(const std::string& script, const std::string& input, int& status) {
    char path[] = "/tmp/kav_digest_XXXXXX";
    int fd = mkstemp(path);
    if (fd < 0) {
        status = -1;
        return {};
    }
    ::close(fd);
    std::ofstream(path, std::ios::binary) << input;
    std::string command = "python3 -c '" + script + "' < " + path;
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        status = pclose(pipe);
    } else {
        status = -1;
    }
    std::remove(path);
    return output;
}

TEST(AnalyticsDigestTest, DocumentKeepsTheUploadersKeysFirstForAnIndependentReader) {
    if (!havePython()) GTEST_SKIP() << "python3 is not installed";
    AnalyticsDigest digest(1);
    digest.processEvent(session(200, 0, 200000));
    digest.processEvent(listening(180, u"JHN", u"3"));
    OrderedJsonObject object;
    object.put(u"startTime", u"2026-01-01T00:00").put(u"period", 1).put(u"id", u"device \"7\"");
    object.put(u"package", u"org.example.reader").put(u"versionName", u"1.0").put(u"appName", u"Zuvo");
    digest.getJson(object);
    // Python reads the members in document order with object_pairs_hook and prints keys and kinds.
    const std::string script =
        "import json,sys\n"
        "def kinds(pairs): return [(k, type(v).__name__) for k, v in pairs]\n"
        "doc = json.loads(sys.stdin.read(), object_pairs_hook=kinds)\n"
        "print(\" \".join(k + \":\" + t for k, t in doc))";
    int status = 0;
    std::string output = runPython(script, object.toJsonString().toUtf8(), status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_EQ(output, "startTime:str period:int id:str package:str versionName:str appName:str sessions:int "
                      "sessionMins:int shares:int dams:list sessionDetails:list playDetails:list\n");
}

} // namespace
} // namespace common
