/*
 * Checks how the address of a chapter's audio is asked for over HTTP and how the answer is read.
 * The first tests call static functions on fixed text and need no server, so they cover building
 * the request address, choosing the base, trimming addresses for the log and parsing the JSON. The
 * DBTServiceTest fixture then sends real requests to a local server that answers from the fixture
 * folder, and so covers the same steps joined together, with the key and headers. That server is
 * started once and shared, so its request log grows from test to test.
 */
#include "Downloads/DBTWrapper.h"
#include "Downloads/DownloadNames.h"
#include "platform/tests/support/DownloadServer.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using app::DBTWrapper;

namespace {

std::string fixtures() {
    const std::string root = testenv::sourceDir().string();
    return root + "/app/tests/Downloads/audio_service";
}

TEST(DownloadNamesTest, OnlyPlainChildNamesBecomePaths) {
    EXPECT_EQ(app::downloadnames::safeChildName(u"41 MAT 01.mp3"), std::filesystem::path("41 MAT 01.mp3"));
    // Each name here is empty, stands for a folder itself or its parent, or holds a separator. The
    // backslash counts as a separator too, although Linux would allow it in a file name.
    for (const char16_t* bad : {u"", u".", u"..", u"../x.mp3", u"a/b.mp3", u"a\\b.mp3", u"/etc/passwd"}) {
        EXPECT_FALSE(app::downloadnames::safeChildName(bad)) << common::String(bad).toUtf8();
    }
    // The length 3 is given by hand: without it the text would end at the NUL, and the test would
    // check the harmless name "a".
    EXPECT_FALSE(app::downloadnames::safeChildName(common::String(std::u16string(u"a\0b", 3))));
    EXPECT_FALSE(app::downloadnames::safeChildName(common::String::null()));
    // Encoding works on UTF-8 bytes, so the one character é (U+00E9) becomes two escapes, %C3%A9.
    EXPECT_EQ(app::downloadnames::encodePathSegment(u"a b/c?d#é"), "a%20b%2Fc%3Fd%23%C3%A9");
    // Dots normally stay as they are in an encoded segment, but a segment of dots alone would
    // climb a level when the address is resolved, so it is escaped whole.
    EXPECT_EQ(app::downloadnames::encodePathSegment(u".."), "%2E%2E");
}

TEST(DBTWrapperTest, TheRequestAddressEncodesEachSegment) {
    // The base ends in a slash and the path begins with one; the result must hold a single slash.
    // The third call leaves the slash off and gets the same join.
    EXPECT_EQ(DBTWrapper::makeUrl(u"https://svc.example.org/", false, u"XYZ123", u"MAT", 5),
              u"https://svc.example.org/api/download/XYZ123/MAT/5");
    EXPECT_EQ(DBTWrapper::makeUrl(u"", true, u"XYZ123", u"MAT", 5),
              common::String(DBTWrapper::BASE_DBT_URL) + u"/api/bibles/filesets/XYZ123/MAT/5");
    // The dots of "../x" may stay, because its slash becomes %2F and the segment is then no longer
    // a step upwards.
    EXPECT_EQ(DBTWrapper::makeUrl(u"https://svc.example.org", false, u"A/B?c", u"../x", 1),
              u"https://svc.example.org/api/download/A%2FB%3Fc/..%2Fx/1");
}

TEST(DBTWrapperTest, OnlyUsableServiceAddressesAreKeptAsTheBase) {
    EXPECT_EQ(DBTWrapper::usableBase(u"https://svc.example.org/v4"), u"https://svc.example.org/v4");
    // Plain http passes for the loopback address, which never leaves the machine; the same scheme
    // with a named host is refused below.
    EXPECT_EQ(DBTWrapper::usableBase(u"http://127.0.0.1:8080/service"), u"http://127.0.0.1:8080/service");
    // The key never goes in the clear, nor to a host without a dot, nor with user info.
    for (const char16_t* bad : {u"http://svc.example.org/", u"ftp://svc.example.org/", u"https://machine/",
                                u"https://user:pw@svc.example.org/", u"svc.example.org", u""}) {
        EXPECT_EQ(DBTWrapper::usableBase(bad), u"") << common::String(bad).toUtf8();
    }
    // Addresses libcurl's URL parser does not take whole: control characters, spaces, bad
    // hosts and ports.
    for (const char16_t* bad : {u"https://c\bHN.example.org/", u"https://svc\x14.example.org/", u"https://svc.exa mple.org/",
                                u"https://svc.example.org/a b", u"https://svc.example.org/\x7f", u"https://svc.example.org:99999/",
                                u"https://svc.example.org:8x/", u"https://[::1/", u"https://sv<c>.example.org/",
                                u"https://svc.example.org\\v4"}) {
        EXPECT_EQ(DBTWrapper::usableBase(bad), u"") << common::String(bad).toUtf8();
    }
    // 26 counts the 24 characters of the address, the NUL and the x. Cut at the NUL, the text
    // would be a usable address and the test would prove nothing.
    EXPECT_EQ(DBTWrapper::usableBase(common::String(std::u16string(u"https://svc.example.org/\0x", 26))), u"");
    // A port and a query are no reason to refuse: it is 99999, beyond the highest port 65535, that
    // fails above, while 8443 is kept.
    EXPECT_EQ(DBTWrapper::usableBase(u"https://svc.example.org:8443/v4?x=1"), u"https://svc.example.org:8443/v4?x=1");
}

TEST(DBTWrapperTest, LoggedAddressesLoseUserInfoAndQuery) {
    EXPECT_EQ(DBTWrapper::loggable("https://u:p@cdn.example.org/a.mp3?token=secret#x"), "https://cdn.example.org/a.mp3");
    // An @ after the host belongs to the path. Cutting at the last @ without looking for the slash
    // first would lose the host here.
    EXPECT_EQ(DBTWrapper::loggable("https://cdn.example.org/a@b.mp3"), "https://cdn.example.org/a@b.mp3");
}

TEST(DBTWrapperTest, TheAnswerIsReadStrictly) {
    struct Case {
        std::string body;
        std::string url;
        std::string error;
    };
    // With two entries the first one's path is taken. An entry without a usable path gives neither
    // address nor error; an error text comes just from an "error" member, and falls back to
    // "Download error" when its message is absent or not a string.
    const std::vector<Case> cases = {
        {R"j({"data":[{"path":"https://a.example.org/1.mp3"},{"path":"https://b.example.org/2.mp3"}]})j",
         "https://a.example.org/1.mp3", ""},
        {R"j({"data":[]})j", "", ""},
        {R"j({"data":[{"size":3}]})j", "", ""},
        {R"j({"data":[{"path":7}]})j", "", ""},
        {R"j({"data":[{"path":"file:///etc/passwd"}]})j", "", ""},
        {R"j({"data":[{"path":"javascript:alert(1)"}]})j", "", ""},
        // Paths that are no valid address, as libcurl's URL parser reads them.
        {R"j({"data":[{"path":"https://c\bHN"}]})j", "", ""},
        {R"j({"data":[{"path":"https://a\u0014b.example.org/1.mp3"}]})j", "", ""},
        {R"j({"data":[{"path":"https://a.example.org/1.mp3\u0000.exe"}]})j", "", ""},
        {R"j({"data":[{"path":"https://a.example.org/\u007f.mp3"}]})j", "", ""},
        {R"j({"data":[{"path":"https://a.example.org:70000/1.mp3"}]})j", "", ""},
        {R"j({"data":[{"path":"https://"}]})j", "", ""},
        {R"j({"data":[{"path":"https:///1.mp3"}]})j", "", ""},
        {R"j({"data":[{"path":"https://a.example.org/1.mp3?token=x&e=2"}]})j", "https://a.example.org/1.mp3?token=x&e=2",
         ""},
        {R"j({"data":[{"path":"http://cdn.example.org:8080/%20a.mp3"}]})j", "http://cdn.example.org:8080/%20a.mp3", ""},
        {R"j({"error":{"message":"Fileset not available"}})j", "", "Fileset not available"},
        {R"j({"error":{}})j", "", "Download error"},
        {R"j({"error":{"message":3}})j", "", "Download error"},
        {R"j([{"data":[{"path":"https://a.example.org/1.mp3"}]}])j", "", ""},
        {"not json", "", ""},
        {R"j({"data":[{"path":"https://a.example.org/1.mp3"}])j", "", ""},  // cut short
        {std::string(100, '[') + std::string(100, ']'), "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.substr(0, 60));
        const auto lookup = DBTWrapper::readAnswer(c.body);
        // A null address is written as "" so that the table can hold plain strings.
        EXPECT_EQ(lookup.url.isNull() ? std::string() : lookup.url.toUtf8(), c.url);
        EXPECT_EQ(lookup.error.toUtf8(), c.error);
    }
}

/// Against the stand-in of the service: its paths, its three headers, its JSON answers.
class DBTServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!server.running()) GTEST_SKIP() << "python3 cannot start the stand-in service";
    }
    common::String base() const { return common::String::fromUtf8(server.url("/service")); }
    // The book is always MAT, and the defaults make the plain request short. Note the order: the
    // key comes last here but first in getAudioPath.
    DBTWrapper::Lookup ask(const common::String& fileset, int chapter = 1, bool streaming = false,
                           const common::String& key = u"test-key") {
        return DBTWrapper::getAudioPath(key, base(), fileset, u"MAT", chapter, streaming);
    }
    // A function-local static starts the server at the first test that needs it and keeps that one
    // process for the tests after it.
    static DownloadServer& host() {
        static DownloadServer shared{fixtures()};
        return shared;
    }
    DownloadServer& server = host();
};

TEST_F(DBTServiceTest, TheFixturesAreJson) {
    for (const auto& entry : std::filesystem::directory_iterator(fixtures())) {
        if (entry.path().extension() != ".json") continue;
        // jq exits with a status other than 0 when a file does not parse, and -e also makes a lone
        // null or false fail. The quotes keep a path with spaces in one piece.
        const std::string command = "jq -e . '" + entry.path().string() + "' > /dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << entry.path();
    }
}

TEST_F(DBTServiceTest, AnswersGiveAnAddressOrOneReason) {
    const auto download = ask(u"XYZ123", 5);
    EXPECT_EQ(download.url.toUtf8(), server.url("/blob?size=5000"));
    EXPECT_EQ(download.error, u"");
    const auto streaming = ask(u"XYZ123", 5, true);
    // The query with its token stays in the address handed to the caller, which needs it to fetch
    // the file; loggable is what cuts it for the log.
    EXPECT_EQ(streaming.url, u"https://cdn.example.org/a.mp3?token=secret");
    // Ids holding "/" or "?" reach the service as one encoded segment each.
    EXPECT_EQ(ask(u"AB/C?D", 5).url.toUtf8(), server.url("/blob?size=100"));
    struct Case {
        const char16_t* fileset;
        std::string error;
    };
    for (const Case& c : {Case{u"EMPTY", ""}, Case{u"ERR", "Fileset not available"}, Case{u"ERRBARE", "Download error"},
                          Case{u"FILE", ""}, Case{u"ARRAY", ""}, Case{u"NOTJSON", ""},
                          Case{u"FORBIDDEN", "Permission denied for FORBIDDEN:MAT 1 from Bible Brain"},
                          Case{u"MISSING", "Error retrieving url for MISSING:MAT 1 from Bible Brain"}}) {
        SCOPED_TRACE(common::String(c.fileset).toUtf8());
        const auto lookup = ask(c.fileset);
        // The address must be null here, not merely empty, when there is nothing to play.
        EXPECT_TRUE(lookup.url.isNull());
        EXPECT_EQ(lookup.error.toUtf8(), c.error);
    }
    // A wrong key is answered 401 by the service: the retrieval text.
    EXPECT_EQ(ask(u"XYZ123", 5, false, u"wrong").error, u"Error retrieving url for XYZ123:MAT 5 from Bible Brain");
}

TEST_F(DBTServiceTest, RequestsCarryTheThreeHeadersAndNoQuery) {
    ask(u"XYZ123", 5);
    std::string log;
    if (FILE* pipe = ::popen(("curl -s '" + server.url("/_requests") + "'").c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) log += buffer;
        ::pclose(pipe);
    }
    // The closing quote right after the 5 is part of the search, so a query added to the path
    // would make it fail.
    EXPECT_NE(log.find("\"path\": \"/service/api/download/XYZ123/MAT/5\""), std::string::npos) << log;
    EXPECT_NE(log.find("\"Accept\": \"application/json\""), std::string::npos);
    EXPECT_NE(log.find("\"v\": \"4\""), std::string::npos);
    EXPECT_NE(log.find("\"key\": \"test-key\""), std::string::npos);
}

TEST_F(DBTServiceTest, TheKeyIsNeverSentInTheClearToAnotherHost) {
    const auto answer = DBTWrapper::restGet(u"http://localhost:" + common::String::number(server.port()) +
                                                u"/service/api/download/XYZ123/MAT/5",
                                            u"test-key");
    EXPECT_EQ(answer.status, -1);
}

}  // namespace
