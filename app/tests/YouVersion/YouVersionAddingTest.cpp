// The network phase of adding a Bible against the stand-in: the Bible, a token, the
// connection of the publication's key and the books, in this order and with these headers;
// the adding's own errors (codes 5 and 6) and those of the token and the connection.
#include "PlatformStandIn.h"
#include "YouVersion/YouVersionClient.h"
#include "YouVersion/YouVersionError.h"

#include <gtest/gtest.h>

namespace {

using app::YouVersionClient;
using app::YouVersionError;
using common::String;
using nlohmann::json;

class YouVersionAddingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { sStandIn = new PlatformStandIn(); }
    static void TearDownTestSuite() {
        delete sStandIn;
        sStandIn = nullptr;
    }
    static YouVersionClient client() {
        auto http = std::make_shared<app::CurlYouVersionHttp>(platform::CurlLibrary::shared(),
                                                              app::CurlYouVersionHttp::Options{.allowLoopbackHttp = true});
        return YouVersionClient(http, {sStandIn->base(), [] { return String(u"pub-key"); }});
    }
    static app::YVBibleItem chosen(std::int64_t id) {
        app::YVBibleItem bible;
        bible.id = id;
        bible.abbreviation = u"WEB";
        return bible;
    }
    /// A platform that answers every step of adding Bible 206.
    static json answers() {
        return {
            {"/v1/bibles/206", {{{"status", 200}, {"json", {{"id", 206}, {"abbreviation", "WEB"}}}}}},
            // A standard token endpoint: the lifetime is a number.
            {"/auth/token",
             {{{"status", 200}, {"json", {{"access_token", "tok-1"}, {"token_type", "Bearer"}, {"expires_in", 3600}}}}}},
            {"/admin/developers/dev%20one/apps:connect", {{{"status", 201}, {"body", ""}}}},
            {"/v1/bibles/206/books",
             {{{"status", 200},
               {"json", {{"data", {{{"id", "GEN"}, {"chapters", {{{"id", "1"}, {"passage_id", "GEN.1"}}}}}}}}}}}},
        };
    }
    static constexpr const char16_t* kPackage = u"org.example.reader";
    inline static const YouVersionClient::AdminCredentials kAdmin{u"admin-key", u"dev one", u"s3cret"};

    static PlatformStandIn* sStandIn;
};

PlatformStandIn* YouVersionAddingTest::sStandIn = nullptr;

TEST_F(YouVersionAddingTest, TheStepsGoOutInOrderWithTheirHeadersAndBodies) {
    sStandIn->script(answers());
    auto added = client().fetchBibleForAdding(chosen(206), kAdmin, kPackage);
    EXPECT_EQ(added.bible.id, 206);
    ASSERT_EQ(added.books.size(), 1u);
    EXPECT_EQ(added.books.getItems()[0].getChapters().getItems()[0].passageId, String(u"GEN.1"));

    json log = sStandIn->log();
    std::vector<std::string> paths;
    for (const auto& entry : log) paths.push_back(entry["path"]);
    EXPECT_EQ(paths, (std::vector<std::string>{"/v1/bibles/206", "/auth/token", "/admin/developers/dev%20one/apps:connect",
                                               "/v1/bibles/206/books"}));
    const json& token = log[1];
    EXPECT_EQ(token["method"], "POST");
    // base64("admin-key:s3cret")
    EXPECT_EQ(token["headers"]["authorization"], "Basic YWRtaW4ta2V5OnMzY3JldA==");
    EXPECT_EQ(token["headers"]["content-type"], "application/x-www-form-urlencoded");
    EXPECT_FALSE(token["headers"].contains("x-yvp-app-key"));
    EXPECT_EQ(token["body"], "grant_type=client_credentials");
    const json& connect = log[2];
    EXPECT_EQ(connect["headers"]["authorization"], "Bearer tok-1");
    EXPECT_EQ(connect["headers"]["x-yvp-app-key"], "admin-key");
    EXPECT_EQ(connect["headers"]["content-type"], "application/json");
    EXPECT_EQ(json::parse(connect["body"].get<std::string>()),
              (json{{"child_app_key", "pub-key"}, {"package_name", "org.example.reader"}}));
    EXPECT_EQ(log[3]["headers"]["x-yvp-app-key"], "pub-key");
}

TEST_F(YouVersionAddingTest, FailuresCarryTheirCodesAndStopTheLaterSteps) {
    struct Case {
        const char* name;
        std::int64_t id;
        json changes;
        long code;
        const char16_t* description;
        std::size_t requests;
    };
    const std::vector<Case> cases{
        {"id 0", 0, json::object(), 5, u"Error YouVersion Bible ID is not valid: 0 ", 0},
        {"id beyond the stored range", 1'000'000, json::object(), 5,
         u"Error YouVersion Bible ID is not valid: 1000000 ", 0},
        {"no Bible", 206, {{"/v1/bibles/206", {{{"status", 204}}}}}, 6,
         u"Error Could not retrieve this YouVersion Bible ID: 206 ", 4},
        {"no books", 206, {{"/v1/bibles/206/books", {{{"status", 200}, {"json", {{"data", json::array()}}}}}}}, 6,
         u"Error No books were returned for this YouVersion Bible ID: 206 ", 4},
        {"Bible not found", 206, {{"/v1/bibles/206", {{{"status", 404}, {"json", {{"message", "Not found"}}}}}}}, 404,
         u"Not found", 1},
        {"token 201", 206, {{"/auth/token", {{{"status", 201}, {"json", {{"access_token", "x"}}}}}}}, 201,
         u"Unexpected response with status code 201", 2},
        {"token refused", 206, {{"/auth/token", {{{"status", 401}, {"json", {{"message", "Bad client"}}}}}}}, 401,
         u"Bad client", 2},
        {"connect conflict", 206,
         {{"/admin/developers/dev%20one/apps:connect", {{{"status", 409}, {"json", {{"message", "ignored"}}}}}}}, 409,
         u"The Bible platform refused the request (409 Conflict).", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json script = answers();
        for (const auto& [path, answer] : c.changes.items()) script[path] = answer;
        sStandIn->script(script);
        try {
            client().fetchBibleForAdding(chosen(c.id), kAdmin, kPackage);
            ADD_FAILURE() << "no error";
        } catch (const YouVersionError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(error.localizedDescription(), String(c.description));
        }
        EXPECT_EQ(sStandIn->log().size(), c.requests);
    }
}

/// The books are the Bible that is stored: a list in pages is read to its end, and a page that
/// does not decode fails the add, so that no Bible is kept without some of its books.
TEST_F(YouVersionAddingTest, TheBooksAreReadOverEveryPageOrNotAtAll) {
    const json genesis = {{"id", "GEN"}, {"chapters", {{{"id", "1"}}}}};
    const json exodus = {{"id", "EXO"}, {"chapters", {{{"id", "1"}}}}};
    const json firstPage = {{"status", 200}, {"json", {{"data", json::array({genesis})}, {"next_page_token", "p/2="}}}};
    struct Case {
        const char* name;
        json secondPage;
        std::vector<std::string> books;
    };
    const std::vector<Case> cases{
        {"second page", {{"status", 200}, {"json", {{"data", json::array({exodus})}}}}, {"GEN", "EXO"}},
        {"second page with a book of the wrong type",
         {{"status", 200}, {"json", {{"data", json::array({exodus, {{"id", 12}}})}}}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json script = answers();
        script["/v1/bibles/206/books"] = json::array({firstPage, c.secondPage});
        sStandIn->script(script);
        std::vector<std::string> ids;
        try {
            for (const auto& book : client().fetchBibleForAdding(chosen(206), kAdmin, kPackage).books.getItems())
                ids.push_back(book.id.toUtf8());
            EXPECT_FALSE(c.books.empty()) << "added without an error";
        } catch (const YouVersionError& error) {
            EXPECT_TRUE(c.books.empty()) << error.what();
            EXPECT_EQ(error.code(), 6);
        }
        EXPECT_EQ(ids, c.books);
        json log = sStandIn->log();
        EXPECT_EQ(log.size(), 5u);
        if (log.size() > 4) {
            EXPECT_EQ(log[4]["query"], json::array({json::array({"page_token", "p/2="})}));
        }
    }
}

TEST_F(YouVersionAddingTest, CredentialsOutsideLatin1SendNoAuthorization) {
    sStandIn->script(answers());
    client().connectApp({u"admin-key", u"dev one", u"s\u20acret"}, u"pub-key", kPackage);
    json log = sStandIn->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_FALSE(log[0]["headers"].contains("authorization"));
    EXPECT_EQ(log[1]["headers"]["authorization"], "Bearer tok-1");
}

TEST_F(YouVersionAddingTest, ATokenWithALineBreakAddsNoHeader) {
    json script = answers();
    script["/auth/token"] = {{{"status", 200}, {"json", {{"access_token", "tok\r\nX-Injected: 1"}}}}};
    sStandIn->script(script);
    EXPECT_THROW(client().connectApp(kAdmin, u"pub-key", kPackage), app::YouVersionTransportError);
    // The token request went out; the connection with the forged header did not.
    EXPECT_EQ(sStandIn->log().size(), 1u);
}

}  // namespace
