// The YouVersion client against the platform stand-in on 127.0.0.1: what is sent (paths, query
// items as parse_qsl reads them, the app-key header), how statuses become errors, paging, and
// the transport's limits (deadline, cut bodies, redirects, TLS).
#include "PlatformStandIn.h"
#include "YouVersion/YouVersionClient.h"
#include "YouVersion/YouVersionError.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace {

using app::YouVersionClient;
using app::YouVersionError;
using common::String;
using nlohmann::json;
using namespace std::chrono_literals;

class YouVersionClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sStandIn = new PlatformStandIn(); }
    static void TearDownTestSuite() {
        delete sStandIn;
        sStandIn = nullptr;
    }

    YouVersionClient client(String appKey = u"key-1", std::chrono::milliseconds timeout = 10s,
                            std::function<String()> refusal = {}) {
        auto http = std::make_shared<app::CurlYouVersionHttp>(app::CurlLibrary::shared(),
                                                              app::CurlYouVersionHttp::Options{.allowLoopbackHttp = true});
        return YouVersionClient(http, {sStandIn->base(), [appKey] { return appKey; }, timeout, 20, std::move(refusal)});
    }
    static json query(const json& entry) { return entry.at("query"); }

    static PlatformStandIn* sStandIn;
};

PlatformStandIn* YouVersionClientTest::sStandIn = nullptr;

json language(const char* id, const char* ownName, const char* english, std::optional<int> population = {}) {
    json item{{"id", id}, {"display_names", {{id, ownName}, {"en", english}}}};
    if (population) item["speaking_population"] = *population;
    return item;
}

TEST_F(YouVersionClientTest, LanguagesArePagedSortedAndAskedWithTheirFields) {
    struct Case {
        const char16_t* country;
        bool summary;
        json firstQuery;
        std::vector<std::string> order;
    };
    json pages = json::array({
        {{"status", 200},
         {"json",
          {{"data", {language("fr", "français", "French", 80), language("de", "Deutsch", "German", 130)}},
           {"next_page_token", "a+b/c="}}}},
        {{"status", 200}, {"json", {{"data", {language("ar", "العربية", "Arabic", 300)}}}}},
    });
    const std::vector<Case> cases{
        {u"", true,
         json::array({{"page_size", "*"}, {"fields[]", "id"}, {"fields[]", "display_names"}}),
         {"de", "fr", "ar"}},
        {u"US", true,
         json::array({{"page_size", "*"}, {"fields[]", "id"}, {"fields[]", "display_names"},
                      {"fields[]", "speaking_population"}, {"country", "US"}}),
         {"ar", "de", "fr"}},
        {u"US", false,
         json::array({{"page_size", "*"}, {"fields[]", "id"}, {"fields[]", "display_names"}, {"country", "US"}}),
         {"ar", "de", "fr"}},
        // Blank, so sorted by names, yet sent as given.
        {u"  ", true,
         json::array({{"page_size", "*"}, {"fields[]", "id"}, {"fields[]", "display_names"},
                      {"fields[]", "speaking_population"}, {"country", "  "}}),
         {"de", "fr", "ar"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.country).toUtf8());
        sStandIn->script({{"/v1/languages", pages}});
        app::YVLanguageItems languages = client().requestLanguagePage(c.country, c.summary);
        std::vector<std::string> ids;
        for (const auto& item : languages.getItems()) ids.push_back(item.id.toUtf8());
        EXPECT_EQ(ids, c.order);
        json log = sStandIn->log();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(query(log[0]), c.firstQuery);
        // The second page repeats the items with the token after the fields, before the country.
        json second = c.firstQuery;
        auto at = second.begin() + (c.country[0] ? second.size() - 1 : second.size());
        second.insert(at, json::array({"page_token", "a+b/c="}));
        EXPECT_EQ(query(log[1]), second);
        EXPECT_EQ(log[0]["headers"]["x-yvp-app-key"], "key-1");
        EXPECT_EQ(log[0]["path"], "/v1/languages");
    }
}

/// The stand-in's catalogue of a territory from CLDR, and the order its populations give.
json cldrCatalogue(const char* territory) {
    const std::string source = testenv::sourceDir().string();
    std::string command = std::string("python3 ") + source +
                          "/app/tests/YouVersion/cldr_catalogue.py " + territory + " 7";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    EXPECT_EQ(::pclose(pipe), 0);
    return json::parse(out);
}

TEST_F(YouVersionClientTest, ACountrysLanguagesComeInOrderOfTheirCldrSpeakers) {
    for (const char* territory : {"IN", "NG", "CH"}) {
        SCOPED_TRACE(territory);
        json catalogue = cldrCatalogue(territory);
        json answers = json::array();
        const json& pages = catalogue["pages"];
        for (std::size_t i = 0; i < pages.size(); ++i) {
            json body = {{"data", pages[i]}};
            if (i + 1 < pages.size()) body["next_page_token"] = "page/" + std::to_string(i + 1);
            answers.push_back({{"status", 200}, {"json", body}});
        }
        sStandIn->script({{"/v1/languages", answers}});
        std::vector<std::string> ids;
        for (const auto& language : client().requestLanguagePage(String::fromUtf8(territory), true).getItems())
            ids.push_back(language.id.toUtf8());
        EXPECT_EQ(ids, catalogue["by_population"].get<std::vector<std::string>>());
        json log = sStandIn->log();
        ASSERT_EQ(log.size(), pages.size());
        EXPECT_EQ(query(log.back()).at(query(log.back()).size() - 2),
                  json::array({"page_token", "page/" + std::to_string(pages.size() - 1)}));
    }
}

TEST_F(YouVersionClientTest, BiblesLeaveOutTheOmittedOnesAndSortByLabel) {
    json data = json::array({{{"id", 12}, {"abbreviation", "ZED"}},
                             {{"id", 1849}, {"abbreviation", "AAA"}},
                             {{"abbreviation", "MID"}, {"title", "No id"}},
                             {{"id", 0}, {"abbreviation", "BEE"}},
                             {{"id", -3}, {"abbreviation", "ant"}}});
    sStandIn->script({{"/v1/bibles",
                       {{{"status", 200}, {"json", {{"data", data}, {"next_page_token", "p2"}}}},
                        {{"status", 200}, {"json", {{"data", {{{"id", 7}, {"abbreviation", "cat"}}}}}}}}}});
    app::YVBibleItems bibles = client().requestBibles(u"eng");
    std::vector<std::string> labels;
    for (const auto& bible : bibles.getItems()) labels.push_back(bible.getBibleLabel().toUtf8());
    EXPECT_EQ(labels, (std::vector<std::string>{"ant", "BEE", "cat", "MID No id", "ZED"}));
    json log = sStandIn->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(query(log[0]), json::array({{"language_ranges[]", "eng"}, {"all_available", "false"}}));
    EXPECT_EQ(query(log[1]),
              json::array({{"language_ranges[]", "eng"}, {"all_available", "false"}, {"page_token", "p2"}}));
}

TEST_F(YouVersionClientTest, PagingEndsOnNoContentAnEmptyOrARepeatedToken) {
    json one = {{"data", {{{"id", 5}, {"abbreviation", "ONE"}}}}};
    struct Case {
        const char* name;
        json answers;
        std::size_t requests;
        std::size_t bibles;
    };
    json withToken = one;
    withToken["next_page_token"] = "same";
    json emptyToken = one;
    emptyToken["next_page_token"] = "";
    json nullToken = one;
    nullToken["next_page_token"] = nullptr;
    const std::vector<Case> cases{
        {"204 first", {{{"status", 204}}}, 1, 0},
        {"empty token", {{{"status", 200}, {"json", emptyToken}}}, 1, 1},
        {"null token", {{{"status", 200}, {"json", nullToken}}}, 1, 1},
        // The same token again would ask for the same page for ever.
        {"repeated token", {{{"status", 200}, {"json", withToken}}}, 2, 2},
        {"204 after a page", {{{"status", 200}, {"json", withToken}}, {{"status", 204}}}, 2, 1},
        {"list instead of object", {{{"status", 200}, {"body", "[1,2]"}}}, 1, 0},
        {"a bad record empties its page only",
         {{{"status", 200}, {"json", {{"data", {{{"id", "12"}}}}, {"next_page_token", "b"}}}},
          {{"status", 200}, {"json", one}}},
         2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sStandIn->script({{"/v1/bibles", c.answers}});
        EXPECT_EQ(client().requestBibles(u"eng").size(), c.bibles);
        EXPECT_EQ(sStandIn->log().size(), c.requests);
    }
}

TEST_F(YouVersionClientTest, EndlessPagesStopAtTheCapWithAnError) {
    // Every page hands out a new token.
    json answers = json::array();
    for (int i = 0; i < 25; ++i)
        answers.push_back({{"status", 200}, {"json", {{"data", json::array()}, {"next_page_token", std::to_string(i)}}}});
    sStandIn->script({{"/v1/languages", answers}});
    EXPECT_THROW(client().requestLanguagePage(u"", true), YouVersionError);
    EXPECT_EQ(sStandIn->log().size(), 20u);
}

TEST_F(YouVersionClientTest, StatusesBecomeTheFixedErrors) {
    struct Case {
        json answer;
        long code;
        const char16_t* description;
    };
    const std::vector<Case> cases{
        {{{"status", 404}, {"json", {{"message", "Bible not found"}}}}, 404, u"Bible not found"},
        // A refusal without the platform's words says so in a sentence with its status, also
        // when its body is a web server's error page rather than JSON.
        {{{"status", 404}, {"body", ""}}, 404, u"The Bible platform refused the request (404 Not Found)."},
        {{{"status", 404}, {"json", {{"other", 1}}}}, 404, u"The Bible platform refused the request (404 Not Found)."},
        {{{"status", 451}, {"headers", {{"Content-Type", "text/html"}}},
          {"body", "<!DOCTYPE html><html><body><h1>451 Unavailable For Legal Reasons</h1></body></html>"}},
         451,
         u"The Bible platform refused the request (451 Unavailable For Legal Reasons)."},
        {{{"status", 403}, {"json", json::array({"message"})}}, 403, u"The Bible platform refused the request (403 Forbidden)."},
        {{{"status", 403}, {"json", {{"message", "Key <b>revoked</b> "}}}}, 403, u"Key <b>revoked</b> "},
        {{{"status", 503}, {"json", {{"message", "ignored"}}}}, 503, u"Server error with status code 503"},
        {{{"status", 500}, {"body", "oops"}}, 500, u"Server error with status code 500"},
        {{{"status", 201}, {"json", json::object()}}, 201, u"Unexpected response with status code 201"},
        // A redirect is an answer, never followed: the key must not travel to another host.
        {{{"status", 302}, {"headers", {{"Location", "http://127.0.0.2:1/v1/bibles"}}}, {"body", ""}},
         302,
         u"Unexpected response with status code 302"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        for (const char* path : {"/v1/bibles", "/v1/languages", "/v1/bibles/111/passages/MAT.5"}) {
            SCOPED_TRACE(path);
            sStandIn->script({{path, {c.answer}}});
            try {
                if (std::string(path) == "/v1/bibles") client().requestBibles(u"eng");
                else if (std::string(path) == "/v1/languages") client().requestLanguagePage(u"US", true);
                else client().requestPassage(111, u"MAT", 5);
                ADD_FAILURE() << "no error";
            } catch (const YouVersionError& error) {
                EXPECT_EQ(error.code(), c.code);
                EXPECT_EQ(error.localizedDescription(), String(c.description));
                EXPECT_EQ(error.domain(), String(u"YouVersionAPIError"));
            }
            EXPECT_EQ(sStandIn->log().size(), 1u);
        }
    }
}

// The sentence of a refusal is the publication's, in the interface language of the failure, its
// "%status" the status in words; a sentence without the placeholder would lose the status, so the
// English one stands in.
TEST_F(YouVersionClientTest, ARefusalIsSaidInThePublicationsSentence) {
    const std::string page = "<html><body>Unavailable For Legal Reasons</body></html>";
    struct Case {
        const char16_t* sentence;
        const char16_t* told;
    };
    const std::vector<Case> cases{
        {u"La plateforme biblique a refus\u00e9 la demande (%status).",
         u"La plateforme biblique a refus\u00e9 la demande (451 Unavailable For Legal Reasons)."},
        {u"Refused.", u"The Bible platform refused the request (451 Unavailable For Legal Reasons)."},
        {u"", u"The Bible platform refused the request (451 Unavailable For Legal Reasons)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.sentence).toUtf8());
        sStandIn->script({{"/v1/languages", {{{"status", 451}, {"body", page}}}}});
        const String sentence(c.sentence);
        try {
            client(u"key-1", 10s, [sentence] { return sentence; }).requestLanguagePage(u"", true);
            ADD_FAILURE() << "no error";
        } catch (const YouVersionError& error) {
            EXPECT_EQ(error.code(), 451);
            EXPECT_EQ(error.localizedDescription(), String(c.told));
        }
    }
}

TEST_F(YouVersionClientTest, AServerErrorOnALaterPageDropsTheEarlierOnes) {
    json first = {{"status", 200},
                  {"json", {{"data", json::array({language("de", "Deutsch", "German")})}, {"next_page_token", "2"}}}};
    json failing = {{"status", 500}, {"body", ""}};
    sStandIn->script({{"/v1/languages", json::array({first, failing})}});
    try {
        client().requestLanguagePage(u"", true);
        ADD_FAILURE() << "no error";
    } catch (const YouVersionError& error) {
        EXPECT_EQ(error.localizedDescription(), String(u"Server error with status code 500"));
    }
}

TEST_F(YouVersionClientTest, PassagesAreAskedByIdWithTheirFormat) {
    struct Case {
        const char16_t* book;
        int chapter;
        const char* path;
    };
    const std::vector<Case> cases{{u"MAT", 5, "/v1/bibles/206/passages/MAT.5"},
                                  {u"MAT", 0, "/v1/bibles/206/passages/MAT.INTRO"},
                                  {u"1JN", -2, "/v1/bibles/206/passages/1JN.INTRO"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        sStandIn->script({{c.path, {{{"status", 200}, {"json", {{"id", "x"}, {"content", "<div>é</div>"}}}}}}});
        auto passage = client(u"").requestPassage(206, c.book, c.chapter);
        ASSERT_TRUE(passage);
        EXPECT_EQ(passage->content, String(u"<div>é</div>"));
        json log = sStandIn->log();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(query(log[0]),
                  json::array({{"format", "html"}, {"include_headings", "true"}, {"include_notes", "true"}}));
        // Sent even when the publication has no key.
        EXPECT_EQ(log[0]["headers"]["x-yvp-app-key"], "");
    }
    sStandIn->script({{"/v1/bibles/206/passages/MAT.1", {{{"status", 204}}}}});
    EXPECT_FALSE(client().requestPassage(206, u"MAT", 1));
    sStandIn->script({{"/v1/bibles/206/passages/MAT.1", {{{"status", 200}, {"body", "<html>"}}}}});
    EXPECT_FALSE(client().requestPassage(206, u"MAT", 1));
}

TEST_F(YouVersionClientTest, BookIdsThatCannotStandInAnAddressAreRefusedBeforeSending) {
    sStandIn->script({{"/v1/bibles", {{{"status", 200}}}}});
    for (const char16_t* book : {u"../X", u"MA", u"MAT/1", u"mat", u"MAT?", u"MATT", u""}) {
        SCOPED_TRACE(String(book).toUtf8());
        EXPECT_THROW(client().requestPassage(206, book, 1), YouVersionError);
    }
    EXPECT_TRUE(sStandIn->log().empty());
}

TEST_F(YouVersionClientTest, TheDeadlineEndsSlowStalledAndCutAnswers) {
    json body = {{"data", json::array()}};
    const std::vector<std::pair<const char*, json>> cases{
        {"slow", {{"status", 200}, {"json", body}, {"delay", 5}}},
        {"stalled", {{"status", 200}, {"json", body}, {"stall", true}}},
    };
    for (const auto& [name, answer] : cases) {
        SCOPED_TRACE(name);
        sStandIn->script({{"/v1/bibles", {answer}}});
        auto started = std::chrono::steady_clock::now();
        EXPECT_THROW(client(u"k", 300ms).requestBibles(u"eng"), app::YouVersionTransportError);
        // Bounded by the deadline, not by the server (a generous margin for a loaded machine).
        EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
    }
    sStandIn->script({{"/v1/bibles", {{{"status", 200}, {"json", body}, {"cut", 5}}}}});
    EXPECT_THROW(client().requestBibles(u"eng"), app::YouVersionTransportError);
}

TEST(YouVersionTransportTest, PlainHttpAndOversizedBodiesAreRefused) {
    PlatformStandIn standIn;
    standIn.script({{"/big", {{{"status", 200}, {"body", std::string(5000, 'x')}}}}});
    app::CurlYouVersionHttp strict(app::CurlLibrary::shared());
    app::YouVersionHttpRequest request;
    request.url = standIn.base() + "/big";
    EXPECT_THROW(strict.send(request), app::YouVersionTransportError);
    app::CurlYouVersionHttp small(app::CurlLibrary::shared(), {.allowLoopbackHttp = true, .maxBodyBytes = 1000});
    EXPECT_THROW(small.send(request), app::YouVersionTransportError);
    // Loopback only: a user part must not carry the request to another host.
    for (const std::string& other : std::vector<std::string>{"http://127.0.0.1:1@198.51.100.7/x", "http://127.0.0.1.example.invalid/",
                                    "http://127.0.0.1:80x/", "http://localhost:" + std::to_string(standIn.port())}) {
        app::YouVersionHttpRequest away;
        away.url = other;
        EXPECT_THROW(small.send(away), app::YouVersionTransportError) << other;
    }
    // Only the small client's request reached the server.
    EXPECT_EQ(standIn.log().size(), 1u);
}

TEST(YouVersionTransportTest, ASelfSignedServerIsRefused) {
    auto folder = std::filesystem::temp_directory_path() / ("yv-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -keyout " + key +
                       " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl cannot make a certificate";
    PlatformStandIn standIn({"--tls", cert, key});
    app::CurlYouVersionHttp http(app::CurlLibrary::shared());
    app::YouVersionHttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(standIn.port()) + "/v1/bibles";
    request.timeout = 5s;
    EXPECT_THROW(http.send(request), app::YouVersionTransportError);
    // Trusted, the same server answers: the refusal was the certificate's.
    app::CurlYouVersionHttp trusting(app::CurlLibrary::shared(), {.caFile = cert});
    EXPECT_EQ(trusting.send(request).status, 404);
    std::filesystem::remove_all(folder);
}

}  // namespace
